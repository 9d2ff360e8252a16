// Part of Tarnwick, under the MIT licence (see LICENSE).
// make_title: draws the title picture from its drawing script and writes it
// as a 640 x 350 sixteen-colour PCX file (four bit planes, run-length
// encoded), the format the game's title reader takes.
//
//   make_title <source dir> <output .pic> [preview .png]
//
// The script, <source dir>/title.txt, is one command a line; # starts a
// comment. Coordinates are screen pixels, both ends included. Colours are
// palette indices 0..15.
//
//   palette I RR GG BB        colour-map entry I; each component 00, 55, AA or FF
//   gradient X1 X2 Y:C Y:C... vertical blend through the stops, dithered
//   paint A [B LEVEL]         fill paint: A, or B dithered over A at LEVEL/16;
//                             A = - leaves the picture under B's gaps as it is
//   colour C                  colour of lines, arcs, pixels and text
//   thick 1|3                 line thickness
//   bar X1 Y1 X2 Y2           filled rectangle in the paint
//   poly X Y X Y X Y ...      filled polygon in the paint
//   disc CX CY RX RY          filled ellipse in the paint
//   flood X Y BORDER          fill the area around (X, Y) up to BORDER
//   line X1 Y1 X2 Y2          line in the colour
//   edge X Y X Y X Y ...      closed outline in the colour
//   arc CX CY FROM TO RX RY   elliptical arc (degrees, counter-clockwise)
//   pixel X Y                 one pixel in the colour
//   pine X BASE HEIGHT HALF   a conifer standing on BASE, in the paint
//   reflect X1 X2 Y1 Y2 AXIS A>B...
//                             mirror rows Y1..Y2 of columns X1..X2 about row
//                             AXIS, copying only pixels of the listed colours,
//                             each as the colour it maps to
//   glitter CX Y1 Y2 HALF1 HALF2 C COUNT SEED
//                             COUNT short dashes of colour C in the trapezoid
//                             of half widths HALF1 (row Y1) to HALF2 (row Y2)
//                             around CX, longer towards Y2
//   frame X Y ANGLE SCALE     from here on, poly, disc, line, edge, arc and pixel
//                             take coordinates in a frame turned ANGLE degrees
//                             counter-clockwise about (X, Y), whose units look
//                             square on the 4:3 screen; "frame off" ends it
//   text X Y SIZE WEIGHT left|centre|right TEXT
//                             triplex text, top at Y, drawn WEIGHT x WEIGHT
//                             times one pixel apart to make it heavier
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/png.h"
#include "platform/portable_math.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

constexpr int kBayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

constexpr int kKeep = -1;  // a paint colour that leaves the pixel alone
// Screen pixels are this much taller than wide on the 4:3 display.
constexpr double kPixelAspect = 1.37;

struct Paint {
  int a = 15, b = 15, level = 0;  // b over a at level / 16
  int at(int x, int y) const { return kBayer4[y & 3][x & 3] < level ? b : a; }
};

struct Point {
  double x, y;
};

// A turned frame for drawing a figure in its own coordinates.
struct Frame {
  bool on = false;
  double ox = 0, oy = 0, cosA = 1, sinA = 0, scale = 1;
  Point map(Point p) const {
    if (!on) return p;
    return {ox + (p.x * cosA + p.y * sinA) * scale,
            oy + (-p.x * sinA + p.y * cosA) * scale / kPixelAspect};
  }
};

struct Canvas {
  Framebuffer fb;
  Graphics gfx{fb};
  std::array<uint8_t, 48> colourMap{};
  Paint paint;
  Frame frame;

  Canvas() { gfx.graphDefaults(); }
  void put(int x, int y, int colour) {
    if (colour == kKeep) return;
    if (x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight) gfx.putPixel(x, y, colour);
  }
  void span(int y, int x1, int x2) {
    for (int x = std::max(0, x1); x <= std::min(kScreenWidth - 1, x2); ++x)
      put(x, y, paint.at(x, y));
  }
};

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// ---- Shapes ----

// Even-odd fill, sampling each row at its pixel centres.
void FillPolygon(Canvas& c, const std::vector<Point>& pts) {
  double top = pts[0].y, bottom = pts[0].y;
  for (const Point& p : pts) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  for (int y = int(std::floor(top)); y <= int(std::ceil(bottom)); ++y) {
    const double sy = y + 0.5;
    std::vector<double> xs;
    for (size_t i = 0; i < pts.size(); ++i) {
      const Point& p = pts[i];
      const Point& q = pts[(i + 1) % pts.size()];
      if ((p.y <= sy) == (q.y <= sy)) continue;
      xs.push_back(p.x + (sy - p.y) * (q.x - p.x) / (q.y - p.y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      c.span(y, int(std::ceil(xs[i] - 0.5)), int(std::floor(xs[i + 1] - 0.5)));
  }
}

// An ellipse in the frame's coordinates, as a polygon of many sides.
std::vector<Point> EllipsePoints(const Canvas& c, double cx, double cy, double rx, double ry,
                                 int from = 0, int to = 360) {
  std::vector<Point> pts;
  const int steps = std::max(8, (to - from) / 6);
  for (int i = 0; i <= steps; ++i) {
    const double a = (from + (to - from) * double(i) / steps) * std::numbers::pi / 180;
    Point p = c.frame.map({cx + rx * portable::Cos(a), cy - ry * portable::Sin(a)});
    pts.push_back({p.x + 0.5, p.y + 0.5});
  }
  return pts;
}

void FillDisc(Canvas& c, int cx, int cy, int rx, int ry) {
  if (c.frame.on) {
    FillPolygon(c, EllipsePoints(c, cx, cy, rx, ry));
    return;
  }
  for (int dy = -ry; dy <= ry; ++dy) {
    const double t = (dy + 0.0) / (ry + 0.5);
    const int half = int(std::lround((rx + 0.5) * std::sqrt(std::max(0.0, 1 - t * t)) - 0.5));
    c.span(cy + dy, cx - half, cx + half);
  }
}

void Flood(Canvas& c, int x, int y, int border) {
  Page& page = c.fb.active();
  if (page[y][x] == border) return;
  std::vector<bool> inside(size_t(kScreenWidth) * kScreenHeight, false);
  std::vector<std::pair<int, int>> pending{{x, y}};
  inside[size_t(y) * kScreenWidth + x] = true;
  while (!pending.empty()) {
    auto [px, py] = pending.back();
    pending.pop_back();
    const std::pair<int, int> next[4] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
    for (auto [nx, ny] : next) {
      if (nx < 0 || ny < 0 || nx >= kScreenWidth || ny >= kScreenHeight) continue;
      size_t i = size_t(ny) * kScreenWidth + nx;
      if (inside[i] || page[ny][nx] == border) continue;
      inside[i] = true;
      pending.push_back({nx, ny});
    }
  }
  for (int py = 0; py < kScreenHeight; ++py)
    for (int px = 0; px < kScreenWidth; ++px)
      if (inside[size_t(py) * kScreenWidth + px]) c.put(px, py, c.paint.at(px, py));
}

// A conifer: tiers of drooping branches, each wider than the one above.
void Pine(Canvas& c, int x, int base, int height, int half) {
  const int tiers = std::max(3, height / 9);
  const double top = base - height;
  const double tierHeight = (height * 0.9) / tiers;
  std::vector<Point> left, right;
  for (int j = 1; j <= tiers; ++j) {
    const double y = top + j * tierHeight;
    const double w = half * (0.25 + 0.75 * j / tiers);
    const double inner = w * 0.45;
    left.push_back({x - inner, y - tierHeight * 0.55});
    left.push_back({x - w, y});
    right.push_back({x + inner, y - tierHeight * 0.55});
    right.push_back({x + w, y});
  }
  std::vector<Point> outline{{double(x), top}};
  outline.insert(outline.end(), left.begin(), left.end());
  outline.push_back({x - 1.5, double(base)});
  outline.push_back({x + 1.5, double(base)});
  outline.insert(outline.end(), right.rbegin(), right.rend());
  FillPolygon(c, outline);
}

// Small deterministic generator, so the picture is the same on every build.
struct Lcg {
  uint32_t state;
  int below(int n) {
    state = state * 1664525u + 1013904223u;
    return int((state >> 8) % uint32_t(n));
  }
};

void Glitter(Canvas& c, int cx, int y1, int y2, int half1, int half2, int colour, int count,
             uint32_t seed) {
  Lcg rng{seed};
  for (int i = 0; i < count; ++i) {
    const int y = y1 + rng.below(y2 - y1 + 1);
    const double t = double(y - y1) / std::max(1, y2 - y1);
    const int half = int(half1 + (half2 - half1) * t);
    const int length = 2 + int(t * 14) + rng.below(3 + int(t * 10));
    const int x = cx - half + rng.below(2 * half + 1) - length / 2;
    for (int k = 0; k < length; ++k) c.put(x + k, y, colour);
  }
}

void Reflect(Canvas& c, int x1, int x2, int y1, int y2, int axis, const std::array<int, 16>& map) {
  Page& page = c.fb.active();
  for (int y = y1; y <= y2; ++y) {
    const int dy = 2 * axis - y;
    if (dy < 0 || dy >= kScreenHeight) continue;
    // The water breaks the image up: rows waver sideways a little.
    const int shift = int(std::lround(1.5 * portable::Sin(dy * 0.9)));
    for (int x = std::max(0, x1); x <= std::min(kScreenWidth - 1, x2); ++x) {
      const int sx = std::clamp(x + shift, 0, kScreenWidth - 1);
      const int to = map[page[y][sx]];
      if (to >= 0) c.put(x, dy, to);
    }
  }
}

void Gradient(Canvas& c, int x1, int x2, const std::vector<std::pair<int, int>>& stops) {
  for (size_t s = 0; s + 1 < stops.size(); ++s) {
    const auto [ya, ca] = stops[s];
    const auto [yb, cb] = stops[s + 1];
    for (int y = ya; y < yb || (s + 2 == stops.size() && y == yb); ++y) {
      Paint p{ca, cb, int(std::lround(16.0 * (y - ya) / std::max(1, yb - ya)))};
      for (int x = x1; x <= x2; ++x) c.put(x, y, p.at(x, y));
    }
  }
}

void Text(Canvas& c, int x, int y, int size, int weight, const std::string& justify,
          const std::string& text) {
  c.gfx.setTextStyle(kTriplexFont, 0, size);
  const int h = justify == "centre" ? kCenterText : justify == "right" ? kRightText : kLeftText;
  c.gfx.setTextJustify(h, kTopText);
  for (int dy = 0; dy < weight; ++dy)
    for (int dx = 0; dx < weight; ++dx) c.gfx.outTextXY(x + dx, y + dy, text);
  c.gfx.setTextJustify(kLeftText, kTopText);
}

// ---- The script ----

int ColourArg(std::istringstream& in) {
  int colour;
  if (!(in >> colour) || colour < 0 || colour > 15) throw ScriptError("colour 0..15 expected");
  return colour;
}

std::vector<int> Ints(std::istringstream& in, size_t count) {
  std::vector<int> v(count);
  for (int& n : v)
    if (!(in >> n)) throw ScriptError("number expected");
  return v;
}

uint8_t Level(const std::string& hex) {
  const int v = std::stoi(hex, nullptr, 16);
  if (v != 0x00 && v != 0x55 && v != 0xAA && v != 0xFF)
    throw ScriptError("a colour component is 00, 55, AA or FF");
  return uint8_t(v);
}

// The 6-bit palette register value the game makes of a colour-map entry.
uint8_t RegisterValue(uint8_t r, uint8_t g, uint8_t b) {
  auto bits = [](uint8_t level, int low, int high) {
    return (level & 0x55 ? low : 0) | (level & 0xAA ? high : 0);
  };
  return uint8_t(bits(r, 32, 4) | bits(g, 16, 2) | bits(b, 8, 1));
}

void RunCommand(Canvas& c, const std::string& command, std::istringstream& in) {
  if (command == "palette") {
    int index = ColourArg(in);
    std::string r, g, b;
    if (!(in >> r >> g >> b)) throw ScriptError("palette I RR GG BB");
    const uint8_t rgb[3] = {Level(r), Level(g), Level(b)};
    std::copy(rgb, rgb + 3, c.colourMap.begin() + 3 * index);
    c.gfx.setPalette(index, RegisterValue(rgb[0], rgb[1], rgb[2]));
  } else if (command == "gradient") {
    auto x = Ints(in, 2);
    std::vector<std::pair<int, int>> stops;
    std::string stop;
    while (in >> stop) {
      const size_t colon = stop.find(':');
      if (colon == std::string::npos) throw ScriptError("stops are Y:C");
      stops.push_back({std::stoi(stop.substr(0, colon)), std::stoi(stop.substr(colon + 1))});
    }
    if (stops.size() < 2) throw ScriptError("a gradient needs two stops");
    Gradient(c, x[0], x[1], stops);
  } else if (command == "paint") {
    std::string a;
    in >> a;
    c.paint.a = a == "-" ? kKeep : std::stoi(a) & 15;
    c.paint.b = c.paint.a;
    c.paint.level = 0;
    int b, level;
    if (in >> b >> level) c.paint = {c.paint.a, b & 15, std::clamp(level, 0, 16)};
  } else if (command == "colour") {
    c.gfx.setColor(ColourArg(in));
  } else if (command == "thick") {
    c.gfx.setLineStyle(kSolidLine, 0xFFFF, Ints(in, 1)[0]);
  } else if (command == "bar") {
    auto v = Ints(in, 4);
    for (int y = v[1]; y <= v[3]; ++y) c.span(y, v[0], v[2]);
  } else if (command == "frame") {
    std::string first;
    in >> first;
    if (first == "off") {
      c.frame.on = false;
      return;
    }
    double y, angle, scale;
    if (!(in >> y >> angle >> scale)) throw ScriptError("frame X Y ANGLE SCALE");
    const double a = angle * std::numbers::pi / 180;
    c.frame = {true, std::stod(first), y, portable::Cos(a), portable::Sin(a), scale};
  } else if (command == "poly") {
    std::vector<Point> pts;
    double x, y;
    while (in >> x >> y) {
      Point p = c.frame.map({x, y});
      pts.push_back({p.x + 0.5, p.y + 0.5});
    }
    if (pts.size() < 3) throw ScriptError("a polygon needs three points");
    FillPolygon(c, pts);
  } else if (command == "disc") {
    auto v = Ints(in, 4);
    FillDisc(c, v[0], v[1], v[2], v[3]);
  } else if (command == "flood") {
    auto v = Ints(in, 3);
    Flood(c, v[0], v[1], v[2]);
  } else if (command == "line") {
    auto v = Ints(in, 4);
    Point a = c.frame.map({double(v[0]), double(v[1])}),
          b = c.frame.map({double(v[2]), double(v[3])});
    c.gfx.line(int(std::lround(a.x)), int(std::lround(a.y)), int(std::lround(b.x)),
               int(std::lround(b.y)));
  } else if (command == "edge") {
    std::vector<Point> pts;
    double x, y;
    while (in >> x >> y) pts.push_back(c.frame.map({x, y}));
    if (pts.size() < 2) throw ScriptError("an outline needs two points");
    for (size_t i = 0; i < pts.size(); ++i) {
      const Point& a = pts[i];
      const Point& b = pts[(i + 1) % pts.size()];
      c.gfx.line(int(std::lround(a.x)), int(std::lround(a.y)), int(std::lround(b.x)),
                 int(std::lround(b.y)));
    }
  } else if (command == "arc") {
    auto v = Ints(in, 6);
    if (!c.frame.on) {
      c.gfx.ellipse(v[0], v[1], v[2], v[3], v[4], v[5]);
      return;
    }
    auto pts = EllipsePoints(c, v[0], v[1], v[4], v[5], v[2], v[3]);
    for (size_t i = 0; i + 1 < pts.size(); ++i)
      c.gfx.line(int(std::lround(pts[i].x)), int(std::lround(pts[i].y)),
                 int(std::lround(pts[i + 1].x)), int(std::lround(pts[i + 1].y)));
  } else if (command == "pixel") {
    auto v = Ints(in, 2);
    Point p = c.frame.map({double(v[0]), double(v[1])});
    c.put(int(std::lround(p.x)), int(std::lround(p.y)), c.gfx.getColor());
  } else if (command == "pine") {
    auto v = Ints(in, 4);
    Pine(c, v[0], v[1], v[2], v[3]);
  } else if (command == "reflect") {
    auto v = Ints(in, 5);
    std::array<int, 16> map;
    map.fill(-1);
    std::string pair;
    while (in >> pair) {
      const size_t arrow = pair.find('>');
      if (arrow == std::string::npos) throw ScriptError("mappings are A>B");
      map[std::stoi(pair.substr(0, arrow)) & 15] = std::stoi(pair.substr(arrow + 1)) & 15;
    }
    Reflect(c, v[0], v[1], v[2], v[3], v[4], map);
  } else if (command == "glitter") {
    auto v = Ints(in, 8);
    Glitter(c, v[0], v[1], v[2], v[3], v[4], v[5] & 15, v[6], uint32_t(v[7]));
  } else if (command == "text") {
    auto v = Ints(in, 4);
    std::string justify, text;
    in >> justify;
    std::getline(in >> std::ws, text);
    Text(c, v[0], v[1], v[2], v[3], justify, text);
  } else {
    throw ScriptError("unknown command \"" + command + "\"");
  }
}

void RunScript(Canvas& c, const fs::path& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::string command;
    if (!(in >> command)) continue;
    try {
      RunCommand(c, command, in);
    } catch (const std::exception& e) {
      throw std::runtime_error(path.string() + ":" + std::to_string(number) + ": " + e.what());
    }
  }
}

// ---- PCX output ----

void PutWord(std::string& out, size_t at, int value) {
  out[at] = char(value & 0xFF);
  out[at + 1] = char((value >> 8) & 0xFF);
}

std::string PcxHeader(const Canvas& c) {
  std::string h(128, '\0');
  h[0] = 10;  // manufacturer
  h[1] = 5;   // version
  h[2] = 1;   // run-length encoding
  h[3] = 1;   // bits per pixel and plane
  PutWord(h, 8, kScreenWidth - 1);
  PutWord(h, 10, kScreenHeight - 1);
  PutWord(h, 12, kScreenWidth);  // resolution
  PutWord(h, 14, kScreenHeight);
  std::copy(c.colourMap.begin(), c.colourMap.end(), h.begin() + 16);
  h[65] = 4;  // planes
  PutWord(h, 66, kScreenWidth / 8);
  PutWord(h, 68, 1);  // a colour picture
  return h;
}

// One plane row: runs of up to 63 equal bytes; a single byte of C0h or more
// must be written as a run of one.
void EncodePlaneRow(const uint8_t* bytes, int count, std::string& out) {
  for (int i = 0; i < count;) {
    int run = 1;
    while (i + run < count && bytes[i + run] == bytes[i] && run < 63) ++run;
    if (run > 1 || bytes[i] >= 0xC0) out.push_back(char(0xC0 | run));
    out.push_back(char(bytes[i]));
    i += run;
  }
}

std::string EncodePcx(const Canvas& c) {
  std::string out = PcxHeader(c);
  const Page& page = c.fb.pages[0];
  constexpr int kRowBytes = kScreenWidth / 8;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      std::array<uint8_t, kRowBytes> row{};
      for (int x = 0; x < kScreenWidth; ++x)
        if ((page[y][x] >> plane) & 1) row[x / 8] |= uint8_t(0x80 >> (x % 8));
      EncodePlaneRow(row.data(), kRowBytes, out);
    }
  }
  return out;
}

bool WriteFile(const fs::path& path, const std::string& bytes) {
  const fs::path temporary = path.string() + ".new";
  {
    std::ofstream out(temporary, std::ios::binary);
    if (!out.write(bytes.data(), std::streamsize(bytes.size()))) return false;
  }
  std::error_code ec;
  fs::rename(temporary, path, ec);
  return !ec;
}

}  // namespace
}  // namespace tw

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::cerr << "usage: make_title <source dir> <output .pic> [preview .png]\n";
    return 2;
  }
  auto canvas = std::make_unique<tw::Canvas>();
  try {
    tw::RunScript(*canvas, tw::fs::path(argv[1]) / "title.txt");
  } catch (const std::exception& e) {
    std::cerr << "make_title: " << e.what() << "\n";
    return 1;
  }
  if (!tw::WriteFile(argv[2], tw::EncodePcx(*canvas))) {
    std::cerr << "make_title: cannot write " << argv[2] << "\n";
    return 1;
  }
  if (argc == 4 && !tw::WriteScreenshotPng(argv[3], canvas->fb)) {
    std::cerr << "make_title: cannot write " << argv[3] << "\n";
    return 1;
  }
  return 0;
}
