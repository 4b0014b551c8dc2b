#!/usr/bin/python3
"""The browser build beside the desktop program, in one run: download size per file (raw and
gzipped), start to the first frame (headless Chromium from navigation; the native program
under a virtual display on SDL's software renderer), and frames drawn over 10 s at rest.

    bench/web/web_vs_native.py WEB_FOLDER NATIVE_PROGRAM      (RUNS=5 by default)

Prints each figure and the ratios browser / native as min / median / max.
"""
import gzip
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
import browser_check  # noqa: E402  (the check's server and browser set-up)
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

RUNS = int(os.environ.get("RUNS", "5"))
# Needed before the first frame; anything else comes later.
FIRST_FRAME_FILES = ["index.html", "vantrel-page.js", "vantrel.js", "vantrel.wasm", "vantrel.data"]


def sizes(folder):
    total_raw = total_gz = 0
    print("file                raw bytes   gzipped")
    for name in FIRST_FRAME_FILES:
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, 9))
        total_raw += len(data)
        total_gz += packed
        print("%-18s %10d %9d" % (name, len(data), packed))
    print("%-18s %10d %9d  (before the first frame)" % ("total", total_raw, total_gz))


def native_first_frame(program):
    data = tempfile.mkdtemp(prefix="vantrel-native-")
    env = dict(os.environ, SDL_RENDER_DRIVER="software", SDL_FRAMEBUFFER_ACCELERATION="0",
               SDL_AUDIODRIVER="dummy", VANTREL_TIMING="1")
    run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1080x1920x24", "timeout", "-s", "TERM",
                          "4", program, "--play", "time-attack", "--data-dir", data],
                         env=env, capture_output=True, text=True)
    found = re.search(r"first_frame_ms=([0-9.]+)", run.stderr)
    if not found:
        sys.exit("the native program reported no first frame: " + run.stderr[-2000:])
    return float(found.group(1))


def browser_first_frame(address):
    profile = tempfile.mkdtemp(prefix="vantrel-chromium-")
    browser = browser_check.open_browser(profile)
    try:
        browser.get(address + "?play=time-attack")
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            shown = browser.execute_script("return window.Module && Module.vantrelFirstFrameTime;")
            if shown:
                return float(shown)
            time.sleep(0.02)
        sys.exit("the browser showed no first frame")
    finally:
        browser.quit()


def frames_at_rest(address, reduced_motion, pause_game):
    profile = tempfile.mkdtemp(prefix="vantrel-chromium-")
    extra = ["--force-prefers-reduced-motion"] if reduced_motion else []
    browser = browser_check.open_browser(profile, extra)
    try:
        if pause_game:
            browser.get(address + "?play=time-attack")
            browser_check.wait_for(browser, "the board", lambda s: s["ready"])
            # A person's Esc: the in-game menu pauses the game.
            ActionChains(browser).send_keys(Keys.ESCAPE).perform()
            browser_check.wait_for(browser, "the in-game menu", lambda s: "RestartBtn" in s["buttons"])
        else:
            browser.get(address)
            browser_check.wait_for(browser, "the main menu", lambda s: s["scene"] == "Menu")
        time.sleep(3)  # whatever was moving comes to rest
        before = browser.execute_script("return vantrelFrames();")
        time.sleep(10)
        return browser.execute_script("return vantrelFrames();") - before
    finally:
        browser.quit()


def ratios(name, browser_values, native_values):
    values = [b / n for b, n in zip(browser_values, native_values)]
    print("%s ratio browser / native: min %.2f median %.2f max %.2f" %
          (name, min(values), statistics.median(values), max(values)))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip())
    folder, program = sys.argv[1], sys.argv[2]
    sizes(folder)
    server, address = browser_check.start_server(folder)
    try:
        natives, browsers = [], []
        for _ in range(RUNS):
            natives.append(native_first_frame(program))
            browsers.append(browser_first_frame(address))
            print("first frame ms: native %.1f browser %.1f" % (natives[-1], browsers[-1]))
        ratios("first frame", browsers, natives)
        print("frames drawn in 10 s, main menu with reduced motion:",
              frames_at_rest(address, True, False))
        print("frames drawn in 10 s, paused game:", frames_at_rest(address, False, True))
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
