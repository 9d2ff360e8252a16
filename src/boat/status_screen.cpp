// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "boat/status_screen.h"

#include <array>
#include <string>

#include "fishing/tackle.h"
#include "lake/lake_files.h"
#include "tournament/clock.h"
#include "ui/dot_text.h"
#include "ui/draw_kit.h"
#include "ui/input.h"
#include "ui/lcd_digits.h"
#include "ui/number_text.h"
#include "ui/pointers.h"
#include "ui/tune_player.h"

namespace tw {

namespace {

constexpr int kBlue = 1, kCyan = 3, kRed = 4, kLightGrey = 7, kDarkGrey = 8, kLightBlue = 9,
              kWhite = 15;

// ---- the equipment status panel ----

constexpr int kStatusX1 = 1, kStatusY1 = 5, kStatusX2 = 318, kStatusY2 = 180;
constexpr int kLabelX = 10;
constexpr char kDegreeSign = '\xF8';  // the PC character set's degree sign

struct StatusRow {
  int y;
  const char* label;
  int valueX;  // where the value starts
  std::string value;
};

// The rod in hand by name; with none in hand the rod text says so, and the
// bait and colour read "None" from now on.
std::string RodShown(AnglerState& a) {
  if (a.rodInHand >= 1 && a.rodInHand <= kRodsPerAngler) return std::string(RodName(a.rodInHand));
  a.baitName = "None";
  a.colourName = "None";
  return a.rodLine.str();
}

// The rows of the panel. The anchor, battery, gasoline and aerator are the
// boat's, shared by both anglers; the rest is the angler's own.
std::array<StatusRow, 11> StatusRows(GameState& s, Angler who) {
  AnglerState& a = s.angler(who);
  const BoatState& b = s.boat;
  const ConditionsState& c = s.conditions;
  std::string rod = RodShown(a);
  return {{
      {30, "Live Well aerator: ", 210, b.aeratorText.str()},
      {40, "Rod: ", 45, rod},
      {50, "Bait: ", 70, a.baitName.str()},
      {60, "Bait Color: ", 130, a.colourName.str()},
      {80, "Water Surface Temp: ", 210, c.waterTemperatureText.str() + " " + kDegreeSign + "F"},
      {90, "Live Well Contents: ", 210, IntToText(a.fishCount) + " FISH"},
      {100, "Fishing Time Remaining: ", 207,
       IntToText(a.hoursLeft) + " Hrs. " + IntToText(a.minutesLeft) + " Min."},
      {110, "Anchor is: ", 210, b.anchorText.str()},
      {120, "Trolling Motor Battery: ", 210, RealToText(b.batteryPercent, 2, 1) + " %"},
      {130, "Gasoline Remaining: ", 210, RealToText(b.gasoline, 2, 1) + " gallons"},
      {140, "Water Clarity: ", 210, c.clarityText.str()},
  }};
}

// ---- the depth recorder ----

constexpr int kWindowX1 = 547, kWindowY1 = 109, kWindowX2 = 618, kWindowY2 = 171;
constexpr int kGraphRight = 71, kGraphBottom = 64;
constexpr int kScaleClearance = 12;  // the lake bed's fill stays right of the scale
constexpr int kWeedStrokes = 10;

constexpr int kOnX1 = 549, kOnX2 = 577, kOffX1 = 588, kOffX2 = 616;
constexpr int kButtonY1 = 180, kButtonY2 = 200, kButtonDepth = 3;
constexpr int kSelfTestMs = 2000;
constexpr int kSwitchSeconds = 10;

struct CellOffset {
  int column, row;
};
struct SideCells {
  CellOffset first, second;
};

// The two cells the recorder looks at beside the boat, for each heading
// from north clockwise: the neighbours across the heading, both one row
// further north. South-east reads its second cell at (+1, 0), as it always
// has.
constexpr std::array<SideCells, 8> kSideCells = {{
    {{-1, -1}, {+1, -1}},
    {{-1, -2}, {+1, 0}},
    {{0, -2}, {0, 0}},
    {{+1, -2}, {+1, 0}},
    {{+1, -1}, {-1, -1}},
    {{+1, 0}, {-1, -2}},
    {{0, 0}, {0, -2}},
    {{-1, 0}, {+1, -2}},
}};

// What the recorder reads of a cell: off the map it sees dry bottom and no
// fish.
struct SoundedCell {
  int depth = 0;
  int fish = 0;
};

SoundedCell Sound(const LakeState& lake, int column, int row) {
  if (!OnMap(column, row)) return {};
  return {lake.depthGrid[column][row], lake.cellFishCount[column][row]};
}

struct Soundings {
  SoundedCell boat, first, second;
};

Soundings TakeSoundings(const GameState& s) {
  const BoatState& b = s.boat;
  const SideCells& side = kSideCells[HeadingIndex(b.heading)];
  return {Sound(s.lake, b.column, b.row),
          Sound(s.lake, b.column + side.first.column, b.row + side.first.row),
          Sound(s.lake, b.column + side.second.column, b.row + side.second.row)};
}

// One fish echo: two upper half-ellipses, one inside the other.
void DrawFishMark(Graphics& gfx, int x, int y) {
  gfx.ellipse(x, y, 0, 180, 4, 5);
  gfx.ellipse(x, y, 0, 180, 4, 4);
}

// The echoes of every fish in the three cells. A fish's height is drawn
// above the boat cell's bottom; one in the outer part of a side third lies
// on that side's bottom.
void DrawFishMarks(Game& g, const Soundings& cells, int boatBottom, int leftBottom,
                   int rightBottom) {
  Graphics& gfx = g.gfx;
  gfx.setLineStyle(kSolidLine, 0, 1);
  gfx.setColor(kRed);
  auto height = [&] {
    int y = g.Random(boatBottom) + 4;
    return y > boatBottom ? y - 5 : y;
  };
  for (int n = 0; n < cells.boat.fish; ++n) {
    const int y = height();
    DrawFishMark(gfx, g.Random(17) + 23, y);
  }
  for (int n = 0; n < cells.first.fish; ++n) {
    int y = height();
    const int x = g.Random(23) + 4;
    if (x <= 11) y = leftBottom;  // the outer half of the third
    DrawFishMark(gfx, x, y);
  }
  for (int n = 0; n < cells.second.fish; ++n) {
    int y = height();
    const int x = g.Random(23) + 46;
    if (x > 55) y = rightBottom;
    DrawFishMark(gfx, x, y);
  }
}

// The feet per ten pixels for the depth under the boat.
int ScaleFor(int depth) {
  if (depth > 20) return 10;
  if (depth > 10) return 5;
  return 2;
}

void DrawScale(Game& g, int scale) {
  Graphics& gfx = g.gfx;
  gfx.setColor(kDarkGrey);
  for (int k = 1; k <= 5; ++k) {
    DrawDotText(g, 1, 10 * k, kDarkGrey, IntToText(scale * k));
    gfx.line(0, 10 * k, 3, 10 * k);
  }
}

void FillLakeBed(Graphics& gfx, int boatBottom) {
  gfx.setFillStyle(kCloseDotFill, kLightBlue);
  gfx.setViewport(kWindowX1 + kScaleClearance, kWindowY1, kWindowX2, kWindowY2, true);
  gfx.floodFill(35 - kScaleClearance, boatBottom + 7, kLightBlue);
  gfx.setViewport(kWindowX1, kWindowY1, kWindowX2, kWindowY2, true);
  gfx.setFillStyle(kSolidFill, kLightBlue);
}

void FillWindow(Graphics& gfx, int colour) {
  gfx.setFillStyle(kSolidFill, colour);
  gfx.bar(kWindowX1, kWindowY1, kWindowX2, kWindowY2);
}

void PressLcdButton(Game& g, int x1, int x2) {
  PressButton(g, x1, kButtonY1, x2, kButtonY2, 2, kButtonDepth, kLightGrey);
}

// ---- the sound row ----

constexpr int kSoundRowX1 = 8, kSoundRowY1 = 154, kSoundRowX2 = 105, kSoundRowY2 = 162;
constexpr int kSoundOnX1 = 56, kSoundOnX2 = 73, kSoundOffX1 = 80, kSoundOffX2 = 104;

}  // namespace

void ShowStatus(Game& g, Angler who) {
  GameState& s = g.state;
  Graphics& gfx = g.gfx;
  HideAllPointers(g);
  const Block under = gfx.getImage(kStatusX1, kStatusY1, kStatusX2, kStatusY2);
  FramedBox(g, kStatusX1, kStatusY1, kStatusX2, kStatusY2, kLightGrey, kBlue);
  gfx.setTextStyle(kDefaultFont, 0, 1);
  gfx.setTextJustify(kLeftText, kTopText);

  WriteAt(gfx, kLabelX, 10, kWhite, s.angler(who).name.view());
  WriteAt(gfx, kLabelX, 20, kBlue, "YOUR EQUIPMENT STATUS:");
  for (const StatusRow& row : StatusRows(s, who)) {
    WriteAt(gfx, kLabelX, row.y, kBlue, row.label);
    WriteAt(gfx, row.valueX, row.y, kBlue, row.value);
  }
  WriteAt(gfx, kLabelX, 160, kRed,
          who == Angler::Main ? "Press any key to resume...."
                              : "Press any button or key to resume....");

  AwaitPointerRelease(g);
  WaitForInput(g);
  s.screen.lastKey = 0;
  gfx.putImage(kStatusX1, kStatusY1, under, kCopyPut);
  DrawAllPointers(g);
}

void ToggleLcd(Game& g) {
  BoatState& b = g.state.boat;
  if (b.lcdOn || b.batteryCharge <= 0) {
    SwitchLcdOff(g);
    b.lcdOn = false;
  } else {
    SwitchLcdOn(g);
  }
  if (b.batteryCharge <= 0) b.lcdOn = false;
}

void SwitchLcdOn(Game& g) {
  BoatState& b = g.state.boat;
  if (b.lcdOn || b.batteryCharge <= 0) return;
  Graphics& gfx = g.gfx;
  b.lcdOn = true;
  const HiddenPointers hidden = HideDevicePointers(g);
  PressLcdButton(g, kOnX1, kOnX2);
  PlayTune(g, kSelfTestTune, 1);

  FillWindow(gfx, kCyan);
  gfx.setTextStyle(kDefaultFont, 0, 1);
  gfx.setTextJustify(kLeftText, kTopText);
  WriteAt(gfx, 569, 115, kLightBlue, "SELF");
  WriteAt(gfx, 569, 130, kLightBlue, "TEST");
  g.platform.delay(kSelfTestMs);
  FillWindow(gfx, kCyan);
  DrawDepthGraph(g);

  ChargeBothAnglers(g, kSwitchSeconds);
  RestoreDevicePointers(g, hidden);
}

void SwitchLcdOff(Game& g) {
  BoatState& b = g.state.boat;
  if (!b.lcdOn) return;
  b.lcdOn = false;
  const HiddenPointers hidden = HideDevicePointers(g);
  PressLcdButton(g, kOffX1, kOffX2);
  FillWindow(g.gfx, kDarkGrey);
  ChargeBothAnglers(g, kSwitchSeconds);
  RestoreDevicePointers(g, hidden);
}

void ToggleSound(Game& g) {
  ScreenState& sc = g.state.screen;
  sc.soundOn = !sc.soundOn;
  SetTunePlayerEnabled(g, sc.soundOn);
  if (!sc.soundOn) {
    if (g.state.boat.outboardRunning) PlayTune(g, kStopTune, 1);
    g.platform.speaker.silence();
  }
  DrawSoundIndicator(g);
}

// A game that comes back with the sound off (a restored one) must stay
// quiet, the depth finder's self-test beep included, so the tune player is
// switched off with the row.
void DrawSoundIndicator(Game& g) {
  Graphics& gfx = g.gfx;
  const bool on = g.state.screen.soundOn;
  if (!on) SetTunePlayerEnabled(g, false);
  const HiddenPointers hidden = HideDevicePointers(g);
  DrawChoiceRow(gfx,
                {kSoundRowX1, kSoundRowY1, kSoundRowX2, kSoundRowY2, kSoundOnX1, kSoundOnX2,
                 kSoundOffX1, kSoundOffX2, 10, 155, "Sound ON OFF"},
                on);
  // No hot-key letter sits on this row, so none needs drawing again.
  RestoreDevicePointers(g, hidden);
}

void DrawDepthGraph(Game& g) {
  GameState& s = g.state;
  if (!s.boat.lcdOn) return;
  Graphics& gfx = g.gfx;
  const HiddenPointers hidden = HideDevicePointers(g);
  gfx.setViewport(kWindowX1, kWindowY1, kWindowX2, kWindowY2, true);

  gfx.setFillStyle(kSolidFill, kCyan);
  gfx.bar(0, 0, kGraphRight, kGraphBottom);
  gfx.setColor(kLightBlue);
  gfx.setLineStyle(kDashedLine, 0, 1);
  gfx.line(0, 2, kGraphRight, 2);  // the water's surface
  gfx.setLineStyle(kSolidLine, 0, 1);

  const Soundings cells = TakeSoundings(s);
  const int depth = cells.boat.depth;
  const int scale = ScaleFor(depth);
  s.boat.lcdScale = scale;
  DrawScale(g, scale);

  const int boatBottom = depth * 10 / scale;
  const int leftBottom = cells.first.depth * 10 / scale;
  const int rightBottom = cells.second.depth * 10 / scale;
  DrawFishMarks(g, cells, boatBottom, leftBottom, rightBottom);

  gfx.setColor(kLightBlue);
  gfx.line(0, leftBottom, 23, boatBottom);
  gfx.line(23, boatBottom, 46, boatBottom);
  gfx.line(46, boatBottom, kGraphRight, rightBottom);
  FillLakeBed(gfx, boatBottom);

  gfx.setColor(kLightBlue);
  for (int n = 0; n < kWeedStrokes; ++n) {
    const int x = g.Random(23) + 23;
    const int h = g.Random(10);
    gfx.line(x, boatBottom, x, boatBottom - h);
  }

  gfx.setFillStyle(kSolidFill, kCyan);
  gfx.bar(44, 48, kGraphRight, kGraphBottom);
  DrawLcdDigits(g, 46, 62, kLightBlue, IntToText(depth));

  gfx.setViewport(0, 0, gfx.getMaxX(), gfx.getMaxY(), true);
  RestoreDevicePointers(g, hidden);
}

}  // namespace tw
