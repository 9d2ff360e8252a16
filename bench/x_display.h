// Part of Tarnwick, under the MIT licence (see LICENSE).
// Looking at the game's window from outside, through the X server: finding
// it by its title, reading back what it shows, and typing into it as a
// keyboard would (XTest). The benchmarks that time what a person sees use
// these, so their figures include everything between the X server and the
// pixels in the window.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

// X errors (a window that went away, a read outside it) are counted, not
// fatal: the caller retries or gives up.
inline int& XErrorCount() {
  static int count = 0;
  return count;
}

inline Display* OpenDisplay() {
  Display* display = XOpenDisplay(nullptr);
  if (display)
    XSetErrorHandler([](Display*, XErrorEvent*) {
      ++XErrorCount();
      return 0;
    });
  return display;
}

inline std::string WindowName(Display* display, Window window) {
  char* name = nullptr;
  std::string out;
  if (XFetchName(display, window, &name) && name) out = name;
  if (name) XFree(name);
  return out;
}

// A mapped top-level window with this title, or 0.
inline Window FindNamedWindow(Display* display, const std::string& title) {
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) &&
        attributes.map_state == IsViewable && WindowName(display, children[i]) == title)
      found = children[i];
  }
  if (children) XFree(children);
  return found;
}

struct Region {
  int x = 0, y = 0, w = 0, h = 0;
};

inline Region WholeWindow(Display* display, Window window) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, window, &attributes)) return {};
  return {0, 0, attributes.width, attributes.height};
}

// The region's pixels as 0xRRGGBB values, row by row; empty when the
// window cannot be read.
inline std::vector<uint32_t> ReadPixels(Display* display, Window window, const Region& r) {
  std::vector<uint32_t> out;
  if (r.w <= 0 || r.h <= 0) return out;
  XImage* image = XGetImage(display, window, r.x, r.y, r.w, r.h, AllPlanes, ZPixmap);
  if (!image) return out;
  out.resize(size_t(r.w) * r.h);
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) out[size_t(y) * r.w + x] = XGetPixel(image, x, y) & 0xFFFFFF;
  XDestroyImage(image);
  return out;
}

// The smallest region holding every pixel that differs between two reads of
// the same region `r`; w == 0 when they are the same.
inline Region ChangedPart(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b,
                          const Region& r) {
  int x1 = r.w, y1 = r.h, x2 = -1, y2 = -1;
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x)
      if (a[size_t(y) * r.w + x] != b[size_t(y) * r.w + x]) {
        x1 = std::min(x1, x);
        y1 = std::min(y1, y);
        x2 = std::max(x2, x);
        y2 = std::max(y2, y);
      }
  if (x2 < 0) return {};
  return {r.x + x1, r.y + y1, x2 - x1 + 1, y2 - y1 + 1};
}

// A key going down or up, as the keyboard would send it.
inline void SendKey(Display* display, KeySym key, bool down) {
  XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), down ? True : False, CurrentTime);
  XFlush(display);
}

}  // namespace bench
