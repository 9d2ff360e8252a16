// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "shell/side_panels.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "core/fatal.h"
#include "ui/draw_kit.h"
#include "ui/input.h"
#include "ui/number_text.h"
#include "ui/pointers.h"

namespace tw {

namespace {

constexpr int kStatusLineFill = 7, kStatusLineInk = 8, kStatusLineLakeInk = 4;

constexpr int kBlack = 0, kCyan = 3, kRed = 4, kLightGrey = 7, kDarkGrey = 8, kLightGreen = 10,
              kYellow = 14, kWhite = 15;

constexpr size_t kNameCut = 13;           // characters kept of a name
constexpr size_t kNameRoom = 12;          // characters that fit beside the panel's edge
constexpr size_t kBezelMaxBytes = 32000;  // the most the bezel's buffer holds

constexpr const char* kNoPartnerName = "NO PARTNER";

// Top to bottom; the about button reads ABOUT "Wick", quotes included.
constexpr std::array<const char*, 20> kMainLabels = {
    "Life Jacket", "ANchor",       "Outboard",     " 1 2 3 4 5",     "Troll Motor",
    "Paddle",      "Fish Formula", "Select Rod",   "Tackle Box",     "Weather",
    "Aerator",     " ON    OFF ",  "Chk Livewell", "LCD Graph",      "Sound ON OFF",
    "Status",      "Contour Map",  "Save Game",    "ABOUT \"Wick\"", "QUIT"};
constexpr std::array<const char*, 6> kPartnerLabels = {"Life Jacket", "Fish Formula", "Select Rod",
                                                       "Tackle Box",  "Chk Livewell", "Status"};

constexpr int kFirstLabelY = 15, kLabelStep = 10;

struct Rect {
  int x1, y1, x2, y2;
};

// Everything in one panel, in screen pixels.
struct PanelLayout {
  Rect panel;
  Rect notesFrame;
  int notesTitleX;
  Rect notesBox;
  int textX;  // the name and the button labels
};

PanelLayout MainPanel(int bottom) {
  return {{0, 0, 112, bottom - 12}, {4, 226, 108, bottom - 15}, 9, {8, 229, 104, bottom - 18}, 10};
}

PanelLayout PartnerPanel(int right, int bottom) {
  return {{right - 112, 0, right, bottom - 12},
          {right - 108, 226, right - 4, bottom - 15},
          right - 103,
          {right - 104, 229, right - 8, bottom - 18},
          right - 102};
}

void FillBar(Graphics& gfx, const Rect& r, int colour) {
  gfx.setFillStyle(kSolidFill, colour);
  gfx.bar(r.x1, r.y1, r.x2, r.y2);
}

template <size_t N>
void DrawPanel(Game& g, const PanelLayout& p, std::string_view name,
               const std::array<const char*, N>& labels) {
  Graphics& gfx = g.gfx;
  FramedBox(g, p.panel.x1, p.panel.y1, p.panel.x2, p.panel.y2, kLightGrey, kBlack);
  FramedBox(g, p.notesFrame.x1, p.notesFrame.y1, p.notesFrame.x2, p.notesFrame.y2, kLightGrey,
            kBlack);
  WriteAt(gfx, p.notesTitleX, 217, kWhite, "NOTES:");
  FillBar(gfx, p.notesBox, kCyan);
  WriteAt(gfx, p.textX, 5, kRed, PanelName(name));
  for (size_t i = 0; i < N; ++i)
    WriteAt(gfx, p.textX, kFirstLabelY + kLabelStep * int(i), kBlack, labels[i]);
}

// The bezel file as the buffer receives it: cut at the buffer's size, and a
// block that claims more rows than the file holds is a failed read.
Block ReadBezel(Game& g, const std::string& bytes) {
  Block block(bytes.begin(), bytes.begin() + std::min(bytes.size(), kBezelMaxBytes));
  if (block.size() < 4) RunTimeIoError(g, kDiskReadError, kBezelFile);
  const int width = (block[0] | block[1] << 8) + 1, height = (block[2] | block[3] << 8) + 1;
  if (block.size() < Graphics::imageSize(0, 0, width - 1, height - 1) - 2)
    RunTimeIoError(g, kDiskReadError, kBezelFile);
  return block;
}

void DrawLcdButton(Game& g, int x1, int x2, std::string_view label) {
  constexpr int y1 = 180, y2 = 200;
  DrawButton(g, x1, y1, x2, y2, kLightGrey, 2, 3, kWhite, kDarkGrey);
  ButtonLabel(g, x1, y1, x2, y2, kBlack, label);
}

// ---- indicators ----

constexpr Rect kJacketBar{8, 14, 100, 22};
constexpr Rect kAnchorBar{8, 24, 58, 32};
constexpr Rect kTrollBar{8, 54, 100, 62};
constexpr Rect kPaddleBar{8, 64, 100, 72};
constexpr Rect kSpeedRow{16, 44, 88, 52};
constexpr std::array<Rect, 5> kSpeedBoxes = {
    {{16, 44, 24, 52}, {32, 44, 40, 52}, {48, 44, 56, 52}, {64, 44, 73, 52}, {80, 44, 88, 52}}};
constexpr Rect kAeratorRow{14, 124, 91, 132};
constexpr Rect kAeratorOnBar{14, 124, 35, 132};
constexpr Rect kAeratorOffBar{61, 124, 91, 132};

// The indicators' labels as they are written over their bars.
struct Indicator {
  int y;
  const char* label;
};
constexpr Indicator kJacket{15, "Life Jacket"};
constexpr Indicator kAnchor{25, "ANchor"};
constexpr Indicator kSpeeds{45, " 1 2 3 4 5"};
constexpr Indicator kTroll{55, "Troll Motor"};
constexpr Indicator kPaddle{65, "Paddle"};
constexpr Indicator kAerator{125, " ON    OFF"};
constexpr int kIndicatorX = 10;

struct TopBarLabel {
  int x;
  const char* text;
};
constexpr std::array<TopBarLabel, 4> kTopBarLabels = {
    {{112, "TIME1: "}, {210, "GAS: "}, {301, "BATT %: "}, {430, "TIME2: "}}};
constexpr int kTopBarTextY = 4;

void WriteIndicator(Graphics& gfx, const Indicator& item) {
  WriteAt(gfx, kIndicatorX, item.y, kBlack, item.label);
}

void Highlight(Graphics& gfx, const Rect& bar, const Indicator& item) {
  FillBar(gfx, bar, kYellow);
  WriteIndicator(gfx, item);
}

void ClearIndicators(Game& g) {
  Graphics& gfx = g.gfx;
  FillBar(gfx, {112, 0, g.state.screen.maxX - 112, 15}, kLightGrey);
  for (const Rect& r : {kTrollBar, kSpeedRow, kPaddleBar, kJacketBar, kAnchorBar, kAeratorRow})
    FillBar(gfx, r, kLightGrey);
}

void WritePlainIndicators(Graphics& gfx) {
  for (const Indicator* item : {&kAerator, &kAnchor, &kJacket, &kPaddle, &kSpeeds, &kTroll})
    WriteIndicator(gfx, *item);
  for (const TopBarLabel& label : kTopBarLabels)
    WriteAt(gfx, label.x, kTopBarTextY, kBlack, label.text);
}

void HighlightWhatIsOn(Game& g) {
  Graphics& gfx = g.gfx;
  const BoatState& boat = g.state.boat;
  Highlight(gfx, boat.aeratorOn ? kAeratorOnBar : kAeratorOffBar, kAerator);
  if (g.state.angler(Angler::Main).jacketOn) Highlight(gfx, kJacketBar, kJacket);
  if (boat.anchorText == "Down") Highlight(gfx, kAnchorBar, kAnchor);
  if (boat.outboardRunning)
    Highlight(gfx, kSpeedBoxes[std::clamp(boat.outboardSpeed, 1, 5) - 1], kSpeeds);
  if (boat.trollingMotorDown) Highlight(gfx, kTrollBar, kTroll);
  if (boat.paddleInUse) Highlight(gfx, kPaddleBar, kPaddle);
}

// ---- hot-key letters ----

// x is from the left edge, or back from the right edge for the partner's.
struct HotKey {
  int x, y;
  const char* text;
};

// Keys that work whoever holds the keyboard.
constexpr std::array<HotKey, 7> kPlainKeysAlways = {{{18, 25, "N"},
                                                     {10, 35, "O"},
                                                     {10, 55, "T"},
                                                     {10, 65, "P"},
                                                     {42, 145, "G"},
                                                     {74, 175, "M"},
                                                     {34, 195, "U"}}};
// ALT and function keys, in green.
constexpr std::array<HotKey, 3> kAltKeys = {{{75, 105, "<F4>"}, {10, 185, "S"}, {10, 205, "Q"}}};
// The commands that act for whoever owns the keyboard, on that player's panel.
constexpr std::array<HotKey, 7> kMainKeyboardKeys = {{{50, 15, "J"},
                                                      {50, 75, "F"},
                                                      {42, 135, "L"},
                                                      {66, 85, "R"},
                                                      {66, 95, "B"},
                                                      {10, 165, "S"},
                                                      {82, 115, "(K)"}}};
constexpr std::array<HotKey, 6> kPartnerKeyboardKeys = {
    {{62, 15, "J"}, {102, 25, "F"}, {46, 35, "R"}, {46, 45, "B"}, {70, 55, "L"}, {102, 65, "S"}}};

template <size_t N>
void WriteHotKeys(Graphics& gfx, const std::array<HotKey, N>& keys, int colour, int right = -1) {
  for (const HotKey& k : keys) WriteAt(gfx, right < 0 ? k.x : right - k.x, k.y, colour, k.text);
}

// The keyboard is the partner's when the partner plays on it, the main
// player's otherwise. When both play on it (no mouse), its keys run the main
// player's form as well, so both sets of letters are shown.
void WriteHotKeyLetters(Game& g) {
  Graphics& gfx = g.gfx;
  const SetupState& setup = g.state.setup;
  WriteHotKeys(gfx, kPlainKeysAlways, kRed);
  if (setup.mainUsesKeyboard || !setup.partnerUsesKeyboard)
    WriteHotKeys(gfx, kMainKeyboardKeys, kRed);
  if (setup.partnerUsesKeyboard) WriteHotKeys(gfx, kPartnerKeyboardKeys, kRed, g.state.screen.maxX);
  WriteHotKeys(gfx, kAltKeys, kLightGreen);
}

}  // namespace

bool DrawBezel(Game& g) {
  const GameFiles& files = g.platform.files;
  if (!files.exists(kBezelFile)) return false;
  FileBytes bytes = files.read(kBezelFile, kBezelFileLimit);
  if (!bytes) RunTimeIoError(g, kDiskReadError, kBezelFile);
  g.gfx.putImage(kBezelX, kBezelY, ReadBezel(g, *bytes), kCopyPut);
  DrawLcdButton(g, 549, 577, "ON");
  DrawLcdButton(g, 588, 616, "OFF");
  return true;
}

std::string PanelName(std::string_view name) {
  std::string shown(name.substr(0, kNameCut));
  if (shown.size() > kNameRoom) {
    const size_t space = shown.find(' ');
    if (space != std::string::npos) shown.resize(space);
  }
  return shown;
}

void DrawSidePanels(Game& g) {
  GameState& s = g.state;
  Graphics& gfx = g.gfx;
  if (s.screen.mouse.spriteDrawn) HideSprite(g);
  gfx.setTextStyle(kDefaultFont, 0, 1);
  gfx.setTextJustify(kLeftText, kTopText);

  const int right = s.screen.maxX, bottom = s.screen.maxY;
  DrawPanel(g, MainPanel(bottom), s.angler(Angler::Main).name, kMainLabels);
  if (s.setup.noPartner) s.angler(Angler::Partner).name = kNoPartnerName;
  DrawPanel(g, PartnerPanel(right, bottom), s.angler(Angler::Partner).name, kPartnerLabels);
  WriteAt(gfx, right - 102, 80, kLightGreen, "  Tarnwick");
  WriteAt(gfx, right - 102, 90, kLightGreen, "Version 1.1");

  // Without the bezel the panel is left as it is, and the sprite waits for
  // the mouse's next move to be drawn again.
  if (!DrawBezel(g)) return;
  gfx.setTextJustify(kLeftText, kTopText);
  if (s.setup.mainUsesMouse && !s.screen.mouse.spriteDrawn)
    DrawSprite(g, s.screen.mouse.sprite.x, s.screen.mouse.sprite.y, s.screen.mouse.shape);
}

void DrawPanelIndicators(Game& g) {
  g.gfx.setTextStyle(kDefaultFont, 0, 1);
  g.gfx.setTextJustify(kLeftText, kTopText);
  ClearIndicators(g);
  WritePlainIndicators(g.gfx);
  HighlightWhatIsOn(g);
  WriteHotKeyLetters(g);
}

// The skill, the lake and the day on their grey bar along the bottom.
void DrawStatusLine(Game& g) {
  const GameState& s = g.state;
  Graphics& gfx = g.gfx;
  const int bottom = s.screen.maxY;
  gfx.setFillStyle(kSolidFill, kStatusLineFill);
  gfx.bar(0, bottom - 13, s.screen.maxX, bottom);
  gfx.setTextStyle(kDefaultFont, 0, 1);
  gfx.setTextJustify(kLeftText, kTopText);
  const std::string_view skill = s.setup.practice ? "PRAC" : SkillLetters(s.setup.skill);
  const int y = bottom - 9;
  gfx.setColor(kStatusLineInk);
  gfx.outTextXY(2, y, "SKILL: " + std::string(skill));
  gfx.setColor(kStatusLineLakeInk);
  gfx.outTextXY(100, y, s.lake.lakeName);
  gfx.setColor(kStatusLineInk);
  gfx.outTextXY(300, y, "DAY: " + IntToText(s.tournament.dayNumber));
}

}  // namespace tw
