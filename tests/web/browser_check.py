#!/usr/bin/env python3
# Part of Tarnwick, under the MIT licence (see LICENSE).
"""The browser build played in headless Chromium through the DevTools
protocol, step by step, each step's canvas held to a headless desktop run of
the same input.

  browser_check.py TARNWICK GAME_DIR

TARNWICK is the desktop program and GAME_DIR the game directory its build
made; the page is the one tools/web.sh built into build-web/.

Serves the page with `tools/web.sh serve` on a free loopback port, opens it
with a fixed seed, and after each step waits until the canvas, scaled back
to 640 x 350 by its game pixels' centres, equals the headless run's
screenshot. On the way it mutes the sound with the page's button, saves,
reloads the page and restores the save. Then it checks that the game kept
the keys the browser would have taken, that the sound plays once the player
has pressed keys, that the mute outlived the reload, and that the page,
with its server gone, still loads from what the browser kept. A console error or an uncaught exception fails the run.
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from web_browser import PAGE_H, PAGE_W, Browser, free_port, rgb_of, wait_for_port  # noqa: E402

SEED = 5


def headless_picture(tarnwick, game, script_lines, work, name):
    """The page a headless desktop run of the lines shows at their end, in
    the game directory game (made by the caller)."""
    script = os.path.join(work, name + ".script")
    with open(script, "w") as f:
        f.write("".join(line + "\n" for line in script_lines) + "wait 3000\n")
    png = os.path.join(work, name + ".png")
    subprocess.run([tarnwick, "--headless", "--dir", game, "--seed", str(SEED),
                    "--script", script, "--screenshot", png],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    w, h, raw = rgb_of(png)
    assert (w, h) == (PAGE_W, PAGE_H), png
    return raw


def differences(a, b):
    return sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])


def keys_left_to_the_browser(browser):
    """The keys seen since the last look that the browser would have acted
    on: function keys, arrows, Alt and Ctrl and their combinations."""
    seen = browser.evaluate("window.keysSeen ? window.keysSeen.splice(0) : []") or []
    browser_keys = [k for k in seen if k[1] or k[2] or k[0] in ("Alt", "Control")
                    or k[0].startswith("Arrow") or (k[0][:1] == "F" and k[0][1:].isdigit())]
    return [k[0] for k in browser_keys if not k[3]]


def key(name, code, key_code, text="", modifiers=0):
    return ("key", (name, code, key_code, text, modifiers))


def click(x, y):
    return ("click", (x, y))


def move(x, y):
    return ("move", (x, y))


def button(element_id):
    return ("button", (element_id,))


RELOAD = ("reload", ())
ENTER = key("Enter", "Enter", 13, "\r")

# Each step: a name, what the browser is given, and the script lines the
# headless run is given. A reload starts the program again: the headless
# side then starts a new run in the game directory the runs before it left.
STEPS = [
    ("title", [], []),
    ("setup", [ENTER], ["key Enter"]),
    ("entry form", [key("o", "KeyO", 79, "o")], ["key O"]),
    ("day one", [ENTER] * 3, ["key Enter"] * 3),
    ("life jacket", [click(50, 20)], ["click 50 20"]),
    ("trolling motor", [key("t", "KeyT", 84, "t")], ["key t"]),
    ("moved north", [key("w", "KeyW", 87, "w")], ["key w"]),
    ("tackle box", [key("b", "KeyB", 66, "b")], ["key b"]),
    ("tackle box closed", [key("Escape", "Escape", 27)], ["key Esc"]),
    ("the keys", [key("F1", "F1", 112)], ["key F1"]),
    # The card closes on the press; a key typed before the lake is drawn
    # again is not the lake's, and the browser's steps come slower.
    ("the keys closed", [click(400, 330)], ["click 400 330", "wait 500"]),
    # Out to the page's button and back: the game's pointer ends where the
    # mouse came back in.
    ("muted", [button("mute"), move(400, 330)], []),
    ("saved", [key("s", "KeyS", 83, "", 1)], ["key Alt-S"]),
    ("playing on", [key("c", "KeyC", 67, "c")], ["key c"]),
    ("title again", [RELOAD], None),
    ("setup with the save", [ENTER], ["key Enter"]),
    ("restored", [click(379, 268), key("o", "KeyO", 79, "o")], ["click 379 268", "key O"]),
]


def check_sound_started(browser):
    """After the player's first keys and clicks the browser lets the sound
    play: the page's audio runs."""
    state = browser.evaluate("Module.SDL2 && Module.SDL2.audioContext ?"
                             " Module.SDL2.audioContext.state : 'none'")
    if state == "running":
        print("ok: the sound plays")
        return 0
    print(f"FAILED: the sound does not play (audio: {state})")
    return 1


def check_mute_kept(browser):
    """The mute pressed before the reload holds after it, in the page and
    in the program."""
    state = browser.evaluate("[document.getElementById('mute').getAttribute('aria-pressed'),"
                             " Module._tarnwick_muted ? Module._tarnwick_muted() : -1]")
    if state == ["true", 1]:
        print("ok: still muted after the reload")
        return 0
    print(f"FAILED: the mute did not outlive the reload (button, program: {state})")
    return 1


def check_offline(browser, server, title, work):
    """With its server gone, the page loads again from what the browser
    kept and shows the title."""
    if not browser.evaluate("navigator.serviceWorker.ready.then(() => true)", wait=True):
        print("FAILED: the page's service worker did not start")
        return 1
    server.terminate()
    server.wait()
    browser.reload()
    shown = b""
    deadline = time.time() + 20
    while time.time() < deadline and shown != title:
        time.sleep(0.5)
        shown = browser.canvas_pixels(work)
    if shown == title:
        print("ok: offline")
        return 0
    print(f"FAILED: offline: {differences(shown, title)} pixels differ from the title")
    return 1


# Every key press the page sees, and whether something in the page kept it
# from the browser, as the event leaves the page.
RECORD_KEYS = """
    window.keysSeen = [];
    window.addEventListener("keydown", (e) => window.keysSeen.push(
        [e.key, e.altKey, e.ctrlKey, e.defaultPrevented]));"""

# A gamepad as the browser's Gamepad API shows one, centred; the test works
# its buttons through window.testPad (a new reading gets a new timestamp).
FAKE_PAD = """
    window.testPad = { id: "Test pad (STANDARD GAMEPAD)", index: 0, connected: true,
        mapping: "standard", timestamp: 1, axes: [0, 0, 0, 0],
        buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
    navigator.getGamepads = () => [window.testPad, null, null, null];"""


def pad_button(number, pressed):
    """A button of the standard mapping (0 A, 12..15 the d-pad) pressed or let go."""
    value = 1 if pressed else 0
    return ("js", f"testPad.buttons[{number}] = {{ pressed: {str(pressed).lower()}, "
                  f"touched: {str(pressed).lower()}, value: {value} }}; testPad.timestamp++;")


def tap(number, name):
    """A button pressed and let go (held 0.3 s, before a held one repeats),
    and the script lines that play the same."""
    return [pad_button(number, True), pad_button(number, False)], \
        [f"pad 1 press {name}", f"pad 1 release {name}"]


# With the shipped choices (the main player on the mouse, no partner) the
# gamepad plays the main player: A leaves the title, the d-pad moves through
# the setup screen's choices.
PAD_STEPS = [
    ("title with a gamepad", [], []),
    ("setup by the gamepad's A", *tap(0, "a")),
    ("the d-pad's down", *tap(13, "dpdown")),
    ("the d-pad's right", *tap(15, "dpright")),
]


def keep_pictures(number, shown, expected):
    keep = os.environ.get("BROWSER_CHECK_KEEP")
    if keep:
        for label, picture in (("shown", shown), ("expected", expected)):
            subprocess.run(["convert", "-size", f"{PAGE_W}x{PAGE_H}", "-depth", "8", "rgb:-",
                            os.path.join(keep, f"{label}-{number}.png")], input=picture, check=True)


def play(browser, steps, tarnwick, game, work, prefix):
    """Gives the browser each step's actions and holds its canvas to the
    headless run of the steps' script lines so far, starting in the game
    directory game. Returns the failures and the first step's picture."""
    failures, first, lines = 0, None, []
    for number, (name, actions, script) in enumerate(steps):
        for kind, args in actions:
            if kind == "key":
                browser.key(*args)
            elif kind == "click":
                browser.click(*args)
            elif kind == "button":
                browser.click_button(*args)
            elif kind == "move":
                browser.move(*args)
            elif kind == "js":
                browser.evaluate(args)
            else:
                browser.reload()
            time.sleep(0.3)
        if script is None:  # the program starts again on what it left
            run_script = os.path.join(work, "run.script")
            with open(run_script, "w") as f:
                f.write("".join(line + "\n" for line in lines) + "wait 3000\n")
            subprocess.run([tarnwick, "--headless", "--dir", game, "--seed", str(SEED),
                            "--script", run_script],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            lines = []
        else:
            lines += script
        # Each picture from a fresh copy of the directory as this run found it.
        step_game = os.path.join(work, f"{prefix}-{number}")
        subprocess.run(["cp", "-r", game, step_game], check=True)
        expected = headless_picture(tarnwick, step_game, lines, work, f"{prefix}-{number}")
        shown = b""
        deadline = time.time() + 20
        while time.time() < deadline:
            shown = browser.canvas_pixels(work)
            if shown == expected:
                break
            time.sleep(0.5)
        if first is None:
            first = expected
        if shown == expected:
            print(f"ok: {name}")
        else:
            print(f"FAILED: {name}: {differences(shown, expected)} pixels differ")
            failures += 1
            keep_pictures(f"{prefix}-{number}", shown, expected)
        left = keys_left_to_the_browser(browser)
        if left:
            print(f"FAILED: {name}: the browser was left {left}")
            failures += 1
    return failures, first


def check_gamepad(url, tarnwick, game_dir, work):
    """A browser of its own, so the page starts with nothing stored."""
    browser = Browser(os.path.join(work, "pad-profile"))
    try:
        browser.open_page(url, [RECORD_KEYS, FAKE_PAD])
        game = os.path.join(work, "pad-game")
        subprocess.run(["cp", "-r", game_dir, game], check=True)
        failures, _ = play(browser, PAD_STEPS, tarnwick, game, work, "pad")
        for problem in browser.problems:
            print("FAILED: " + problem)
            failures += 1
        return failures
    finally:
        browser.close()


def main():
    tarnwick, game_dir = sys.argv[1:3]
    web_sh = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web.sh")
    failures = 0
    # A helper process of the browser may still be leaving its profile when
    # the run ends: what it leaves behind is no finding.
    with tempfile.TemporaryDirectory(ignore_cleanup_errors=True) as work:
        port = free_port()
        url = f"http://127.0.0.1:{port}/?seed={SEED}"
        server = subprocess.Popen([web_sh, "serve", str(port)],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        browser = Browser(os.path.join(work, "profile"))
        try:
            wait_for_port(port)
            browser.open_page(url, [RECORD_KEYS])
            game = os.path.join(work, "headless-game")
            subprocess.run(["cp", "-r", game_dir, game], check=True)
            failures, title = play(browser, STEPS, tarnwick, game, work, "step")
            failures += check_sound_started(browser)
            failures += check_mute_kept(browser)
            failures += check_gamepad(url, tarnwick, game_dir, work)
            failures += check_offline(browser, server, title, work)
            for problem in browser.problems:
                print("FAILED: " + problem)
                failures += 1
        finally:
            browser.close()
            server.kill()
    print(f"{failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
