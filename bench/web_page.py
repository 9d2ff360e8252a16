#!/usr/bin/env python3
# Part of Tarnwick, under the MIT licence (see LICENSE).
"""The browser build measured in headless Chromium: the time from opening
the page to the title on its canvas, and the CPU the tab takes while the
game idles in its first day.

  bench/web_page.py load|idle [REPS|SECONDS]

It serves build-web/ with tools/web.sh serve on a free port. Loads are timed
with the browser's cache and the page's service worker bypassed, so every
load fetches the whole page from the server. Each result is one line:
"load: ..." or "idle: ...".
"""
import base64
import os
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import zlib

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, "tools"))
from web_browser import Browser, free_port, wait_for_port  # noqa: E402

# The keys from the title into the first day, as the browser test plays them.
ENTER = ("Enter", "Enter", 13, "\r")
LEAD_IN = [ENTER, ("o", "KeyO", 79, "o"), ENTER, ENTER, ENTER]


def png_rows(data):
    """The unfiltered rows of an 8-bit RGB or RGBA PNG, and its bytes per
    pixel."""
    pos, idat, width, bpp = 8, b"", 0, 3
    while pos < len(data):
        length = struct.unpack(">I", data[pos:pos + 4])[0]
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, _, _, colour = struct.unpack(">IIBB", body[:10])
            bpp = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * bpp, [], bytearray(width * bpp)
    for i in range(0, len(raw), stride + 1):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b, c = prev[x], prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return rows, bpp


def title_shown(browser, rect):
    """True once the canvas, as the browser shows it, holds more than black:
    the title is drawn in one go. (A WebGL canvas cannot be read back from
    the page once shown, so the browser's own picture of it is read.)"""
    shot = browser.send("Page.captureScreenshot", {"format": "png", "clip": {
        "x": rect[0], "y": rect[1], "width": rect[2], "height": rect[3], "scale": 0.1}})
    rows, bpp = png_rows(base64.b64decode(shot["data"]))
    return any(any(row[i] or row[i + 1] or row[i + 2] for i in range(0, len(row), bpp))
               for row in rows)


def load_to_title(browser, url):
    # From an empty page, so that nothing of the last load is read as this one's.
    browser.send("Page.navigate", {"url": "about:blank"})
    while browser.evaluate("location.href") != "about:blank":
        time.sleep(0.01)
    start = time.perf_counter()
    browser.send("Page.navigate", {"url": url})
    rect = None
    while rect is None or not title_shown(browser, rect):
        rect = browser.evaluate("document.readyState === 'complete' && (() => {"
                                " const r = document.getElementById('canvas')"
                                ".getBoundingClientRect(); return [r.x, r.y, r.width, r.height];"
                                " })()") or None
        if time.perf_counter() - start > 60:
            raise RuntimeError("the title never showed")
        time.sleep(0.005)
    return (time.perf_counter() - start) * 1000


def process_tree_cpu_seconds(pid):
    """User and system CPU of a process and all its descendants."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                parents[int(entry)] = (int(fields[1]), int(fields[11]) + int(fields[12]))
            except OSError:
                pass
    tree, grew = {pid}, True
    while grew:
        grew = False
        for p, (ppid, _) in parents.items():
            if ppid in tree and p not in tree:
                tree.add(p)
                grew = True
    ticks = sum(parents[p][1] for p in tree if p in parents)
    return ticks / os.sysconf("SC_CLK_TCK")


def main_thread_seconds(browser):
    metrics = browser.send("Performance.getMetrics")["metrics"]
    return next(m["value"] for m in metrics if m["name"] == "TaskDuration")


def run(mode, amount):
    with tempfile.TemporaryDirectory(ignore_cleanup_errors=True) as work:
        port = free_port()
        server = subprocess.Popen([os.path.join(root, "tools", "web.sh"), "serve", str(port)],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        browser = Browser(os.path.join(work, "profile"))
        try:
            wait_for_port(port)
            url = f"http://127.0.0.1:{port}/?seed=7"
            browser.open_page("about:blank")
            browser.send("Network.enable")
            browser.send("Network.setCacheDisabled", {"cacheDisabled": True})
            browser.send("Network.setBypassServiceWorker", {"bypass": True})
            if mode == "load":
                times = [load_to_title(browser, url) for _ in range(amount)]
                print(f"load: median {statistics.median(times):.0f} ms (best {min(times):.0f},"
                      f" worst {max(times):.0f}; {amount} loads)")
                return
            load_to_title(browser, url)
            for k in LEAD_IN:
                browser.key(*k)
                time.sleep(0.3)
            time.sleep(5)  # the stocking pause, then the day is drawn
            browser.send("Performance.enable")
            tab, whole = [], []
            for _ in range(3):
                main0, all0 = main_thread_seconds(browser), process_tree_cpu_seconds(browser.proc.pid)
                time.sleep(amount)
                main1, all1 = main_thread_seconds(browser), process_tree_cpu_seconds(browser.proc.pid)
                tab.append(100 * (main1 - main0) / amount)
                whole.append(100 * (all1 - all0) / amount)
            print(f"idle: {statistics.median(tab):.1f} % of one core on the page's main thread,"
                  f" {statistics.median(whole):.1f} % for the whole browser"
                  f" (median of 3 x {amount} s)")
        finally:
            browser.close()
            server.terminate()
            server.wait()


if __name__ == "__main__":
    mode = sys.argv[1] if len(sys.argv) > 1 else ""
    if mode not in ("load", "idle"):
        sys.exit(__doc__)
    run(mode, int(sys.argv[2]) if len(sys.argv) > 2 else (10 if mode == "load" else 5))
