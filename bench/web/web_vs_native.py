#!/usr/bin/python3
"""The browser build beside the desktop program, in one run: download size per file (raw and
gzipped), start to the first frame (headless Chromium from navigation; the native program
under a virtual display on SDL's software renderer), the cost of a frame drawn during a
cascade (the bot playing Time Attack with one seed, the native program in a 540 x 960 window
on the software renderer, the browser in a 540 x 960 viewport), and frames drawn and frames
run over 10 s at rest.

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


# Seconds the bot plays for the cascade frames.
CASCADE_PLAY = 12
CASCADE_FRAME = re.compile(r"cascade_frame_ms=([0-9.]+)")


def native_cascade_frames(program):
    data = tempfile.mkdtemp(prefix="vantrel-native-")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", VANTREL_TIMING="1")
    run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1080x1920x24", "timeout", "-s", "TERM",
                          str(CASCADE_PLAY), program, "--renderer", "software", "--window",
                          "540x960", "--play", "time-attack", "--autoplay", "--seed", "1",
                          "--data-dir", data], env=env, capture_output=True, text=True)
    frames = [float(ms) for ms in CASCADE_FRAME.findall(run.stderr)]
    if not frames:
        sys.exit("the native program reported no cascade frame: " + run.stderr[-2000:])
    return frames


def browser_cascade_frames(address):
    profile = tempfile.mkdtemp(prefix="vantrel-chromium-")
    browser = browser_check.open_browser(profile)
    try:
        browser.get(address + "?play=time-attack&autoplay&seed=1&timing")
        time.sleep(CASCADE_PLAY)
        frames = [float(ms) for entry in browser.get_log("browser")
                  for ms in CASCADE_FRAME.findall(entry["message"])]
        if not frames:
            sys.exit("the browser reported no cascade frame")
        return frames
    finally:
        browser.quit()


def frames_at_rest(address, what):
    profile = tempfile.mkdtemp(prefix="vantrel-chromium-")
    flags = ["--force-prefers-reduced-motion"] if what == "menu" else []
    browser = browser_check.open_browser(profile, flags)
    try:
        browser_check.open_at_rest(browser, address, what)
        return browser_check.frames_at_rest(browser)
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
        natives, browsers = [], []
        for _ in range(RUNS):
            natives.append(statistics.median(native_cascade_frames(program)))
            browsers.append(statistics.median(browser_cascade_frames(address)))
            print("cascade frame ms (median of a run): native %.2f browser %.2f" %
                  (natives[-1], browsers[-1]))
        ratios("cascade frame", browsers, natives)
        print("frames drawn, run in 10 s, main menu with reduced motion: %d, %d" %
              frames_at_rest(address, "menu"))
        print("frames drawn, run in 10 s, paused game: %d, %d" % frames_at_rest(address, "paused"))
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
