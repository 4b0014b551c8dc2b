#!/usr/bin/env python3
"""The browser build played in headless Chromium: the main menu, a rewarded video watched for
credits, a Time Attack game with one move made by a real mouse drag on the canvas, its music
playing from that first press on (and fetched only after the first frame), the progress kept
over a reload, a console without errors, the effects' audio opened only after the first press,
and, while the game is at rest (the main menu with reduced motion, a paused game), no frame
drawn and few run (the music's check).

    tests/web/browser_check.py WEB_FOLDER
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.mouse_button import MouseButton
from selenium.webdriver.chrome.service import Service as ChromeService

HERE = os.path.dirname(os.path.abspath(__file__))
SERVE = os.path.join(HERE, "..", "..", "scripts", "web-serve.py")
# Seconds of real time any one wait may take on a loaded machine.
PATIENCE = 120
# A whole Time Attack game: 120 s on the clock, and the patience above.
GAME_PATIENCE = 240
# Seconds over which a game at rest is watched for frames drawn and frames run.
REST_WATCH = 10
# Frames a second the game at rest may still run, undrawn, as on the desktop: the music's check
# every 0.5 s while the music is on (the game's other polls wake no resting game), and room for
# one more.
REST_STEPS_PER_SECOND = 2 + 1
# Counts the page's AudioContexts, which the game should make only once it may sound.
COUNT_AUDIO_CONTEXTS = """
window.vantrelAudioContexts = 0;
const PageAudioContext = window.AudioContext;
window.AudioContext = class extends PageAudioContext {
  constructor(...options) { super(...options); window.vantrelAudioContexts += 1; }
};
"""


class CheckFailed(Exception):
    pass


def start_server(folder):
    server = subprocess.Popen([sys.executable, SERVE, folder, "8124"], stdout=subprocess.PIPE,
                              text=True)
    line = server.stdout.readline()
    if "http://127.0.0.1:" not in line:
        server.kill()
        raise CheckFailed("the server did not start: " + line)
    return server, line.split(" at ", 1)[1].strip()


def open_browser(profile, extra_flags=()):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--disable-gpu", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--no-first-run",
                 "--window-size=540,960", "--user-data-dir=" + profile, *extra_flags):
        options.add_argument(flag)
    # Chromium's sandbox refuses to start as root (CI runs as root); a person's run keeps it.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    service = ChromeService(executable_path="/usr/bin/chromedriver")
    return webdriver.Chrome(options=options, service=service)


def dump(browser):
    text = browser.execute_script("return window.vantrelDump ? window.vantrelDump() : null;")
    return json.loads(text) if text else None


def wait_for(browser, what, test, patience=PATIENCE):
    deadline = time.monotonic() + patience
    while time.monotonic() < deadline:
        state = dump(browser)
        if state is not None and test(state):
            return state
        time.sleep(0.1)
    raise CheckFailed("timed out waiting for " + what + "; last state: " + json.dumps(dump(browser)))


def script(browser, line):
    """Runs one driver command in the page; returns once it has completed."""
    error = browser.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "window.vantrelScript(arguments[0]).then(() => done(null), (e) => done(String(e)));",
        line)
    if error:
        raise CheckFailed(error)


def click_when_still(browser, name):
    """Clicks a button as a person would: once it is there and its panel has come to rest."""
    script(browser, "wait-until " + name)
    script(browser, "wait 1")
    script(browser, "click " + name)


def drag_on_canvas(browser, start, end):
    """A real mouse drag through Chromium's input, from one canvas point to another (CSS px)."""
    canvas = browser.find_element("id", "canvas")
    size = canvas.size
    actions = ActionBuilder(browser, duration=16)
    mouse = actions.pointer_action
    # Offsets from the canvas's centre, as Selenium measures them.
    mouse.move_to(canvas, int(start[0] - size["width"] / 2), int(start[1] - size["height"] / 2))
    mouse.pointer_down(MouseButton.LEFT)
    steps = 12
    for i in range(1, steps + 1):
        x = start[0] + (end[0] - start[0]) * i / steps
        y = start[1] + (end[1] - start[1]) * i / steps
        mouse.move_to(canvas, int(x - size["width"] / 2), int(y - size["height"] / 2))
    mouse.pointer_up(MouseButton.LEFT)
    actions.perform()


def cell_point(browser, x, y):
    point = browser.execute_script("return window.vantrelCellPoint(arguments[0], arguments[1]);",
                                   x, y)
    if point is None:
        raise CheckFailed("no board cell (%s, %s) on the canvas" % (x, y))
    return point


def wait_for_music(browser, prefix):
    """The track the page plays once it is under way, and when its file was fetched."""
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        heard = browser.execute_script(
            "const file = Module.vantrelMusic.playing();"
            "const fetched = performance.getEntriesByType('resource')"
            "  .filter((entry) => entry.name.includes('/music/'))"
            "  .map((entry) => entry.startTime);"
            "return [file, Math.min(...fetched), Module.vantrelFirstFrameTime];")
        if heard[0] and os.path.basename(heard[0]).startswith(prefix):
            return heard
        time.sleep(0.1)
    raise CheckFailed("no %s track playing; the page plays %r" % (prefix, heard[0]))


def console_errors(browser):
    return [entry for entry in browser.get_log("browser") if entry["level"] == "SEVERE"]


def earn_credits(browser):
    """Watches the menu's rewarded video to its end, so that the progress kept over the reload
    is credits the player earned and not the zero of a new player."""
    before = dump(browser)["balance"]
    click_when_still(browser, "WatchRewardedVideoBtn")
    wait_for(browser, "the rewarded video", lambda s: s["rewarded_shown"])
    paid = wait_for(browser, "the video's reward",
                    lambda s: not s["rewarded_shown"] and s["balance"] > before)
    return paid["balance"]


def audio_contexts(browser):
    return browser.execute_script("return window.vantrelAudioContexts;")


def play(browser, address):
    browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": COUNT_AUDIO_CONTEXTS})
    browser.get(address)
    wait_for(browser, "the main menu",
             lambda s: s["scene"] == "Menu" and "TimeAttackBtn" in s["buttons"])
    # Nobody has pressed anything yet: the effects' audio is not opened on the way to the menu.
    if audio_contexts(browser) != 0:
        raise CheckFailed("the page made an AudioContext before the first press")
    credits_before = earn_credits(browser)
    click_when_still(browser, "TimeAttackBtn")
    start = wait_for(browser, "the board", lambda s: s["mode"] == "time-attack" and s["ready"])
    # The hint names a move that scores; the drag is a person's, through the mouse.
    state = wait_for(browser, "the hint", lambda s: s["hint"] is not None)
    hint = state["hint"]
    # The board wraps round: a long way up is a short way down. From the middle cell, so that
    # the pointer stays on the board.
    distance = hint["distance"] if hint["distance"] <= 3 else hint["distance"] - 7
    if "column" in hint:
        start_cell, end_cell = (hint["column"], 3), (hint["column"], 3 + distance)
    else:
        start_cell, end_cell = (3, hint["row"]), (3 + distance, hint["row"])
    drag_on_canvas(browser, cell_point(browser, *start_cell), cell_point(browser, *end_cell))
    scored = wait_for(browser, "a score for the move",
                      lambda s: s["score"] > start["score"] and not s["cascade"])
    # The move's effects, after the first press: now they sound.
    if audio_contexts(browser) < 1:
        raise CheckFailed("no audio opened for the effects of the move after the first press")
    # The drag was the page's first press: the browser lets the game's music start with it.
    track, first_fetch, first_frame = wait_for_music(browser, "GameBGM")
    if not first_fetch >= first_frame:
        raise CheckFailed("music was fetched at %.0f ms, before the first frame at %.0f ms"
                          % (first_fetch, first_frame))
    print("music: %s, first fetched %.0f ms after the first frame" % (track, first_fetch - first_frame))
    # The clock runs out (a game given up scores nothing): the score is posted, the credits
    # paid, and both kept.
    over = wait_for(browser, "the end of the game", lambda s: s["finale_done"], GAME_PATIENCE)
    browser.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "(function poll() { if (Module.vantrelSavesPending) setTimeout(poll, 50); else done(); })();")
    return credits_before, scored["score"], over


def open_at_rest(browser, address, what):
    """Brings the game to a state where nothing moves: "menu" (the main menu once its banner
    has come in), or "paused" (a Time Attack game with the in-game menu open)."""
    if what == "paused":
        browser.get(address + "?play=time-attack")
        wait_for(browser, "the board", lambda s: s["ready"])
        # A person's Esc: the in-game menu pauses the game.
        ActionChains(browser).send_keys(Keys.ESCAPE).perform()
        wait_for(browser, "the in-game menu", lambda s: "RestartBtn" in s["buttons"])
    else:
        browser.get(address)
        # The house banner comes in a few seconds after the menu; it is the last thing to move.
        wait_for(browser, "the main menu with its banner",
                 lambda s: s["scene"] == "Menu" and s["banner_shown"])
    script(browser, "wait 1")  # whatever was fading in comes to rest


def frames_at_rest(browser, seconds=REST_WATCH):
    """Frames drawn and frames the engine ran over `seconds` at rest."""
    count = "return [vantrelFrames(), vantrelSteps()];"
    drawn, steps = browser.execute_script(count)
    time.sleep(seconds)
    drawn_after, steps_after = browser.execute_script(count)
    return drawn_after - drawn, steps_after - steps


def check_rest(address):
    """Nothing moves, so nothing is drawn: the main menu with reduced motion and a paused game."""
    for what, flags in (("menu", ["--force-prefers-reduced-motion"]), ("paused", [])):
        profile = tempfile.mkdtemp(prefix="vantrel-chromium-")
        browser = open_browser(profile, flags)
        try:
            open_at_rest(browser, address, what)
            drawn, steps = frames_at_rest(browser)
            print("at rest (%s): %d frames drawn, %d run in %d s" % (what, drawn, steps, REST_WATCH))
            if drawn != 0:
                raise CheckFailed("%d frames drawn in %d s at rest (%s)" % (drawn, REST_WATCH, what))
            if steps > REST_STEPS_PER_SECOND * REST_WATCH:
                raise CheckFailed("%d frames run in %d s at rest (%s)" % (steps, REST_WATCH, what))
        finally:
            browser.quit()
            shutil.rmtree(profile, ignore_errors=True)


def check(folder):
    server, address = start_server(folder)
    profile = tempfile.mkdtemp(prefix="vantrel-chromium-")
    browser = None
    try:
        browser = open_browser(profile)
        credits_before, score, over = play(browser, address)
        print("played: score %d, credits %d -> %d" % (score, credits_before, over["balance"]))
        browser.refresh()
        menu = wait_for(browser, "the main menu after the reload",
                        lambda s: s["scene"] == "Menu" and "TimeAttackBtn" in s["buttons"])
        if over["balance"] <= 0 or menu["balance"] != over["balance"]:
            raise CheckFailed("credits after the reload: %d, before: %d" % (menu["balance"], over["balance"]))
        click_when_still(browser, "LeaderboardBtn")
        board = wait_for(browser, "the leaderboard", lambda s: "ScreenBackBtn" in s["buttons"])
        # Scores are shown with their digits in groups of three ("1 260").
        shown = re.sub(r"(?<=\d)\s(?=\d{3}\b)", "", " ".join(board["labels"].values()))
        if not re.search(r"(?<!\d)%d(?!\d)" % over["score"], shown):
            raise CheckFailed("the best score %d is not on the leaderboard after the reload: %s"
                              % (over["score"], shown))
        errors = console_errors(browser)
        if errors:
            raise CheckFailed("console errors: " + json.dumps(errors, indent=1))
        check_rest(address)
        print("browser check passed")
    finally:
        if browser is not None:
            browser.quit()
        server.terminate()
        server.wait()
        shutil.rmtree(profile, ignore_errors=True)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip())
    try:
        check(sys.argv[1])
    except CheckFailed as failure:
        sys.exit("browser check: " + str(failure))


if __name__ == "__main__":
    main()
