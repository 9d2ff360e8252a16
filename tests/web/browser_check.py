#!/usr/bin/env python3
"""The browser build played in headless Chromium through the DevTools
protocol, step by step, each step's canvas held to a headless desktop run of
the same input.

  browser_check.py BUILD_WEB TARNWICK GAME_DIR

Serves BUILD_WEB on a free loopback port, opens the page with a fixed seed,
and after each step waits until the canvas, scaled back to 640 x 350 by its
game pixels' centres, equals the headless run's screenshot. Then saves,
reloads the page and checks that the save is still there. A console error or
an uncaught exception fails the run.
"""
import json
import os
import socket
import subprocess
import sys
import tempfile
import time
import base64

SEED = 5
PAGE_W, PAGE_H = 640, 350


class Browser:
    """Chromium over --remote-debugging-pipe: JSON messages ended by NUL on
    the fds 3 (to the browser) and 4 (from it)."""

    def __init__(self, profile):
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        os.set_inheritable(to_browser_r, True)
        os.set_inheritable(from_browser_w, True)

        def fds():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        self.proc = subprocess.Popen(
            ["chromium", "--headless=new", "--no-sandbox", "--disable-gpu",
             "--remote-debugging-pipe", "--user-data-dir=" + profile,
             "--window-size=1400,1100", "--no-first-run", "about:blank"],
            preexec_fn=fds, close_fds=False,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.buffer = b""
        self.next_id = 0
        self.session = None
        self.problems = []

    def _read_message(self):
        while b"\0" not in self.buffer:
            chunk = os.read(self.from_browser, 1 << 16)
            if not chunk:
                raise RuntimeError("the browser ended")
            self.buffer += chunk
        raw, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(raw)

    def send(self, method, params=None, session=True):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        while True:
            reply = self._read_message()
            self._note(reply)
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})

    def _note(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Runtime.exceptionThrown":
            self.problems.append("exception: " + json.dumps(params["exceptionDetails"])[:400])
        elif method == "Runtime.consoleAPICalled" and params.get("type") == "error":
            self.problems.append("console error: " +
                                 " ".join(str(a.get("value", a.get("description")))
                                          for a in params.get("args", [])))

    def open_page(self, url):
        target = self.send("Target.createTarget", {"url": "about:blank"}, session=False)
        attached = self.send("Target.attachToTarget",
                             {"targetId": target["targetId"], "flatten": True}, session=False)
        self.session = attached["sessionId"]
        self.send("Runtime.enable")
        self.send("Page.enable")
        self.send("Page.navigate", {"url": url})

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        return result.get("result", {}).get("value")

    def key(self, key, code, key_code, text="", modifiers=0):
        if modifiers & 1:  # Alt held around the key, as a player holds it
            self.send("Input.dispatchKeyEvent", {"type": "rawKeyDown", "key": "Alt",
                                                 "code": "AltLeft", "windowsVirtualKeyCode": 18,
                                                 "modifiers": 1})
        self._press(key, code, key_code, text, modifiers)
        if modifiers & 1:
            self.send("Input.dispatchKeyEvent", {"type": "keyUp", "key": "Alt", "code": "AltLeft",
                                                 "windowsVirtualKeyCode": 18})

    def _press(self, key, code, key_code, text, modifiers):
        self.send("Input.dispatchKeyEvent", {"type": "keyDown", "key": key, "code": code,
                                             "windowsVirtualKeyCode": key_code, "text": text,
                                             "modifiers": modifiers})
        self.send("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code,
                                             "windowsVirtualKeyCode": key_code,
                                             "modifiers": modifiers})

    def canvas_rect(self):
        return self.evaluate("(() => { const r = document.getElementById('canvas')"
                             ".getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })()")

    def click(self, x, y):
        """A left click on game pixel (x, y): the canvas shows the page over
        its whole 4:3 shape."""
        rect = self.canvas_rect()
        px = rect[0] + (x + 0.5) * rect[2] / PAGE_W
        py = rect[1] + (y + 0.5) * rect[3] / PAGE_H
        self.send("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": px, "y": py})
        time.sleep(0.2)
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", {"type": kind, "x": px, "y": py,
                                                   "button": "left", "clickCount": 1})
            time.sleep(0.15)

    def reload(self):
        self.send("Page.reload")

    def canvas_pixels(self, work):
        """The canvas in game pixels: 640 x 350 RGB triples, read at each game
        pixel's centre."""
        rect = self.canvas_rect()
        shot = self.send("Page.captureScreenshot", {"format": "png", "clip": {
            "x": rect[0], "y": rect[1], "width": rect[2], "height": rect[3], "scale": 1}})
        png = os.path.join(work, "canvas.png")
        with open(png, "wb") as f:
            f.write(base64.b64decode(shot["data"]))
        return png_in_game_pixels(png)

    def close(self):
        # Asked to close, the browser ends its helper processes itself; only
        # one that does not is killed.
        try:
            os.write(self.to_browser, json.dumps({"id": self.next_id + 1,
                                                  "method": "Browser.close"}).encode() + b"\0")
            self.proc.wait(timeout=10)
        except (OSError, subprocess.TimeoutExpired):
            self.proc.kill()
            self.proc.wait()


def rgb_of(png):
    """Width, height and the RGB bytes of a PNG (through ImageMagick)."""
    size = subprocess.run(["identify", "-format", "%w %h", png], capture_output=True,
                          text=True, check=True).stdout.split()
    raw = subprocess.run(["convert", png, "-depth", "8", "rgb:-"], capture_output=True,
                         check=True).stdout
    return int(size[0]), int(size[1]), raw


def png_in_game_pixels(png):
    """The picture sampled at each game pixel's centre: the canvas is the
    page's 640 x 350 stretched to its 4:3 shape."""
    w, h, raw = rgb_of(png)
    out = bytearray()
    for y in range(PAGE_H):
        sy = min(h - 1, int((y + 0.5) * h / PAGE_H))
        for x in range(PAGE_W):
            sx = min(w - 1, int((x + 0.5) * w / PAGE_W))
            i = 3 * (sy * w + sx)
            out += raw[i:i + 3]
    return bytes(out)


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


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def key(name, code, key_code, text="", modifiers=0):
    return ("key", (name, code, key_code, text, modifiers))


def click(x, y):
    return ("click", (x, y))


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
    ("saved", [key("s", "KeyS", 83, "", 1)], ["key Alt-S"]),
    ("playing on", [key("c", "KeyC", 67, "c")], ["key c"]),
    ("title again", [RELOAD], None),
    ("setup with the save", [ENTER], ["key Enter"]),
    ("restored", [click(379, 268), key("o", "KeyO", 79, "o")], ["click 379 268", "key O"]),
]


def main():
    build_web, tarnwick, game_dir = sys.argv[1:4]
    failures = 0
    # A helper process of the browser may still be leaving its profile when
    # the run ends: what it leaves behind is no finding.
    with tempfile.TemporaryDirectory(ignore_cleanup_errors=True) as work:
        port = free_port()
        server = subprocess.Popen(["python3", "-m", "http.server", str(port), "--bind",
                                   "127.0.0.1", "--directory", build_web],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        browser = Browser(os.path.join(work, "profile"))
        try:
            time.sleep(0.5)
            browser.open_page(f"http://127.0.0.1:{port}/?seed={SEED}")
            game = os.path.join(work, "headless-game")
            subprocess.run(["cp", "-r", game_dir, game], check=True)
            lines = []
            for number, (name, actions, script) in enumerate(STEPS):
                for kind, args in actions:
                    if kind == "key":
                        browser.key(*args)
                    elif kind == "click":
                        browser.click(*args)
                    else:
                        browser.reload()
                    time.sleep(0.3)
                if script is None:  # the program starts again on what it left
                    subprocess.run([tarnwick, "--headless", "--dir", game, "--seed", str(SEED),
                                    "--script", os.path.join(work, "run.script")],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                    lines = []
                else:
                    lines += script
                with open(os.path.join(work, "run.script"), "w") as f:
                    f.write("".join(line + "\n" for line in lines) + "wait 3000\n")
                # Each picture from a fresh copy of the directory as this run found it.
                step_game = os.path.join(work, f"step-{number}")
                subprocess.run(["cp", "-r", game, step_game], check=True)
                expected = headless_picture(tarnwick, step_game, lines, work, f"step-{number}")
                shown = b""
                deadline = time.time() + 20
                while time.time() < deadline:
                    shown = browser.canvas_pixels(work)
                    if shown == expected:
                        break
                    time.sleep(0.5)
                if shown == expected:
                    print(f"ok: {name}")
                else:
                    print(f"FAILED: {name}: {differences(shown, expected)} pixels differ")
                    failures += 1
                    keep = os.environ.get("BROWSER_CHECK_KEEP")
                    if keep:
                        for label, picture in (("shown", shown), ("expected", expected)):
                            subprocess.run(["convert", "-size", f"{PAGE_W}x{PAGE_H}", "-depth", "8",
                                            "rgb:-", os.path.join(keep, f"{label}-{number}.png")],
                                           input=picture, check=True)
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
