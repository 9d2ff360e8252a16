#!/usr/bin/env python3
# Part of Tarnwick, under the MIT licence (see LICENSE).
"""The game's window seen through the X server, in game pixels.

By default (the "letterbox" layout) the window shows the 640 x 350 page in
the largest 4:3 rectangle centred in it (black bars fill the rest). A game
pixel (x, y) covers the window pixels from x * w / 640 to (x + 1) * w / 640
of that rectangle (likewise in y); the window pixel that holds the centre
of that span shows the game pixel's own colour: with a whole-number scale
every pixel of the span does, and at the sizes between, from twice the
page's size up, the window enlarges the page by whole numbers and smooths it
down, which at that pixel mixes only copies of the same game pixel. A
pointer on a window pixel points at the game pixel whose span holds the
window pixel's centre.

With integer scaling the rectangle is k * 350 rows high, k the largest
whole number that fits, and as wide as the nearest 4:3 width of that
("integer") or k * 640 ("integer-square"). The page is drawn without
smoothing, so there every window pixel of the rectangle shows the colour of
the game pixel its centre lies in: each game row is exactly k window rows,
each game column k window columns with square pixels and, at 4:3, the floor
or the ceiling of w / 640. `match` then checks every window pixel.

  window_screen.py at WINDOW X Y first|last [LAYOUT]
      the first or the last window pixel (relative to the window, in both
      directions) that points at game pixel (X, Y)
  window_screen.py match WINDOW EXPECTED.png TIMEOUT_S SAVE.png [LAYOUT]
      waits until the window shows exactly EXPECTED.png (a 640 x 350
      screenshot of a headless run); on a timeout writes what it showed last
      to SAVE.png, says how it differs and exits 1
  LAYOUT: letterbox (the default), integer or integer-square
"""
import subprocess
import sys
import time

PAGE_W, PAGE_H = 640, 350
ASPECT_W, ASPECT_H = 4, 3


def letterbox(out_w, out_h):
    """The page's rectangle (x, y, w, h) in an output of out_w x out_h."""
    if out_w * ASPECT_H > out_h * ASPECT_W:
        h = out_h
        w = (out_h * ASPECT_W + ASPECT_H // 2) // ASPECT_H
    else:
        w = out_w
        h = (out_w * ASPECT_H + ASPECT_W // 2) // ASPECT_W
    return (out_w - w) // 2, (out_h - h) // 2, w, h


def integer_scaled(out_w, out_h, square):
    """The integer-scaled page's rectangle, or the letterbox fill when not
    even k = 1 fits."""
    for k in range(out_h // PAGE_H, 0, -1):
        h = k * PAGE_H
        w = k * PAGE_W if square else (2 * ASPECT_W * h + ASPECT_H) // (2 * ASPECT_H)
        if w <= out_w:
            return (out_w - w) // 2, (out_h - h) // 2, w, h
    return letterbox(out_w, out_h)


LAYOUTS = {
    "letterbox": letterbox,
    "integer": lambda w, h: integer_scaled(w, h, False),
    "integer-square": lambda w, h: integer_scaled(w, h, True),
}


def span_centre(n, length, page_length):
    """The output index holding the centre of page pixel n's span."""
    return ((2 * n + 1) * length) // (2 * page_length)


def span_ends(n, length, page_length):
    """The first and last output index whose centre lies in page pixel n's
    span, the span being [n, n + 1) * length / page_length."""
    def first_from(m):  # the smallest w with (w + 0.5) * page_length >= m * length
        return -(-(2 * m * length - page_length) // (2 * page_length))
    return first_from(n), first_from(n + 1) - 1


def window_size(window):
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                         check=True, capture_output=True, text=True).stdout
    values = dict(line.split("=", 1) for line in out.split())
    return int(values["WIDTH"]), int(values["HEIGHT"])


def window_point(window, x, y, end, layout):
    rx, ry, rw, rh = layout(*window_size(window))
    pick = 0 if end == "first" else 1
    return rx + span_ends(x, rw, PAGE_W)[pick], ry + span_ends(y, rh, PAGE_H)[pick]


def read_ppm(data):
    """(width, height, rgb bytes) of a binary PPM with maxval 255."""
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError("not an 8-bit binary PPM")
    return int(fields[1]), int(fields[2]), data[pos + 1:]


def to_ppm(path_or_dash, stdin=None):
    return read_ppm(subprocess.run(["convert", path_or_dash, "-depth", "8", "ppm:-"],
                                   input=stdin, check=True, capture_output=True).stdout)


def capture(window):
    shot = subprocess.run(["xwd", "-id", window, "-silent"], check=True,
                          capture_output=True).stdout
    return to_ppm("xwd:-", stdin=shot)


def page_of(width, height, rgb, layout):
    """The 640 x 350 page read back from a window capture."""
    rx, ry, rw, rh = layout(width, height)
    columns = [3 * (rx + span_centre(x, rw, PAGE_W)) + k for x in range(PAGE_W) for k in range(3)]
    rows = []
    for y in range(PAGE_H):
        start = 3 * width * (ry + span_centre(y, rh, PAGE_H))
        row = rgb[start:start + 3 * width]
        rows.append(bytes(map(row.__getitem__, columns)))
    return b"".join(rows)


def blocks(width, height, rgb, page, layout):
    """How the page's rectangle shows the page pixel by pixel: (window pixels
    unlike their game pixel, the widths, the heights) of the blocks that the
    game pixels are drawn as.

    Every window pixel must show the game pixel its centre lies in, or, where
    a column's centre lies exactly on the border of two game columns (the
    renderer may take either), one of the two, the same all down the column.
    """
    rx, ry, rw, rh = layout(width, height)
    # The game column whose span holds each window column's centre; in the
    # tie columns the centre lies exactly on a border, and the game column
    # on its left may be shown instead.
    right = [((2 * x + 1) * PAGE_W) // (2 * rw) for x in range(rw)]
    ties = [x for x in range(rw) if ((2 * x + 1) * PAGE_W) % (2 * rw) == 0 and right[x] > 0]
    tie_set = set(ties)
    seen_left, seen_right = set(), set()
    sources = [3 * right[x] + k for x in range(rw) for k in range(3)]
    blown_up = {}
    wrong = 0
    for y in range(rh):
        n = ((2 * y + 1) * PAGE_H) // (2 * rh)
        row = page[3 * PAGE_W * n:3 * PAGE_W * (n + 1)]
        if n not in blown_up:
            blown_up[n] = bytes(map(row.__getitem__, sources))
        start = 3 * (width * (ry + y) + rx)
        shown = rgb[start:start + 3 * rw]
        for x in ties:
            pixel = shown[3 * x:3 * x + 3]
            on_left = row[3 * (right[x] - 1):3 * right[x]]
            on_right = row[3 * right[x]:3 * right[x] + 3]
            if on_left != on_right:
                if pixel == on_left:
                    seen_left.add(x)
                elif pixel == on_right:
                    seen_right.add(x)
        if shown != blown_up[n]:
            for x in range(rw):
                pixel = shown[3 * x:3 * x + 3]
                if pixel == blown_up[n][3 * x:3 * x + 3]:
                    continue
                if x in tie_set and pixel == row[3 * (right[x] - 1):3 * right[x]]:
                    continue
                wrong += 1
    # A tie column showing the left game column in one row and the right one
    # in another is no block.
    wrong += len(seen_left & seen_right) * rh
    for x in seen_left:
        right[x] -= 1
    columns = [right.count(c) for c in range(PAGE_W)]
    rows = [0] * PAGE_H
    for y in range(rh):
        rows[((2 * y + 1) * PAGE_H) // (2 * rh)] += 1
    return wrong, sorted(set(columns)), sorted(set(rows))


def bars_lit(width, height, rgb, layout):
    """Window pixels outside the page's rectangle that are not black."""
    rx, ry, rw, rh = layout(width, height)
    lit = 0
    for y in range(height):
        row = rgb[3 * width * y:3 * width * (y + 1)]
        if y < ry or y >= ry + rh:
            lit += len(row) - row.count(0)
        else:
            lit += 3 * rx - row[:3 * rx].count(0)
            lit += len(row) - 3 * (rx + rw) - row[3 * (rx + rw):].count(0)
    return lit


def describe_difference(got, want):
    wrong = [i // 3 for i in range(0, len(want), 3) if got[i:i + 3] != want[i:i + 3]]
    if not wrong:
        return "the page matches"
    xs = [i % PAGE_W for i in wrong]
    ys = [i // PAGE_W for i in wrong]
    return (f"{len(wrong)} pixels differ, within x {min(xs)}..{max(xs)}, "
            f"y {min(ys)}..{max(ys)}")


def save_page(page, path):
    header = f"P6\n{PAGE_W} {PAGE_H}\n255\n".encode()
    subprocess.run(["convert", "ppm:-", path], input=header + page, check=True)


def match(window, expected, timeout_s, save, layout_name):
    layout = LAYOUTS[layout_name]
    width, height, want = to_ppm(expected)
    if (width, height) != (PAGE_W, PAGE_H):
        print(f"{expected} is {width} x {height}, not a screenshot of the page")
        return 1
    deadline = time.monotonic() + timeout_s
    while True:
        width, height, rgb = capture(window)
        page = page_of(width, height, rgb, layout)
        if page == want:
            lit = bars_lit(width, height, rgb, layout)
            if lit != 0:
                print(f"the page matches, but {lit} colour values beside it are not black")
                return 1
            if layout_name == "letterbox":
                return 0
            wrong, wide, tall = blocks(width, height, rgb, want, layout)
            rx, ry, rw, rh = layout(width, height)
            if wrong != 0:
                print(f"the page matches at the centres, but {wrong} window pixels of its "
                      f"{rw} x {rh} rectangle differ from their game pixel")
                return 1
            whole = (rw // PAGE_W, -(-rw // PAGE_W))
            if len(tall) != 1 or tall[0] * PAGE_H != rh or not set(wide) <= set(whole):
                print(f"the game pixels are {wide} window pixels wide and {tall} high in the "
                      f"{rw} x {rh} rectangle")
                return 1
            print(f"{width} x {height}: the page at {rw} x {rh} from ({rx}, {ry}), every game "
                  f"pixel a block {'/'.join(map(str, wide))} window pixels wide and {tall[0]} "
                  f"high")
            return 0
        if time.monotonic() >= deadline:
            save_page(page, save)
            print(f"after {timeout_s} s the window ({width} x {height}) still differs from "
                  f"{expected}: {describe_difference(page, want)}; it showed {save}")
            return 1
        time.sleep(0.05)


def main(argv):
    layout = argv[5] if len(argv) == 6 else "letterbox"
    if len(argv) in (5, 6) and argv[0] == "at" and argv[4] in ("first", "last") and \
            layout in LAYOUTS:
        print(*window_point(argv[1], int(argv[2]), int(argv[3]), argv[4], LAYOUTS[layout]))
        return 0
    if len(argv) in (5, 6) and argv[0] == "match" and layout in LAYOUTS:
        return match(argv[1], argv[2], float(argv[3]), argv[4], layout)
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
