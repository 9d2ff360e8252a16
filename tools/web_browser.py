#!/usr/bin/env python3
# Part of Tarnwick, under the MIT licence (see LICENSE).
"""Headless Chromium driven over its DevTools pipe, for the browser build's
test (tests/web/browser_check.py) and benchmarks (bench/web_page.py): a
page opened, keys and clicks given as a player gives them, and the canvas
read back in game pixels."""
import base64
import json
import os
import socket
import subprocess
import time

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

    def open_page(self, url, before_load=()):
        """A new tab on url; each of before_load runs in the page before its
        own scripts, on this load and every reload."""
        target = self.send("Target.createTarget", {"url": "about:blank"}, session=False)
        attached = self.send("Target.attachToTarget",
                             {"targetId": target["targetId"], "flatten": True}, session=False)
        self.session = attached["sessionId"]
        self.send("Runtime.enable")
        self.send("Page.enable")
        for source in before_load:
            self.send("Page.addScriptToEvaluateOnNewDocument", {"source": source})
        self.send("Page.navigate", {"url": url})

    def evaluate(self, expression, wait=False):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": wait})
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

    def on_canvas(self, x, y):
        """Where game pixel (x, y) is in the page: the canvas shows the game's
        page over its whole 4:3 shape."""
        rect = self.canvas_rect()
        return rect[0] + (x + 0.5) * rect[2] / PAGE_W, rect[1] + (y + 0.5) * rect[3] / PAGE_H

    def click(self, x, y):
        """A left click on game pixel (x, y)."""
        self.click_at(*self.on_canvas(x, y))

    def move(self, x, y):
        """The mouse moved onto game pixel (x, y)."""
        px, py = self.on_canvas(x, y)
        self.send("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": px, "y": py})

    def click_button(self, element_id):
        """A left click in the middle of one of the page's own controls."""
        r = self.evaluate(f"(() => {{ const r = document.getElementById('{element_id}')"
                          ".getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })()")
        self.click_at(r[0] + r[2] / 2, r[1] + r[3] / 2)

    def click_at(self, px, py):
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


def wait_for_port(port):
    deadline = time.time() + 10
    while time.time() < deadline:
        with socket.socket() as s:
            if s.connect_ex(("127.0.0.1", port)) == 0:
                return
        time.sleep(0.1)
    raise RuntimeError("tools/web.sh serve did not start")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]
