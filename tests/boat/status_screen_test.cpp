// Part of Tarnwick, under the MIT licence (see LICENSE).
// The equipment status panel, the depth recorder and the sound switch,
// checked on the framebuffer of a game on a small lake.
#include "boat/status_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "lake/lake_fixture.h"
#include "shell/headless_game.h"
#include "test_helpers.h"
#include "ui/dot_text.h"
#include "ui/input.h"
#include "ui/lcd_digits.h"
#include "ui/pointers.h"
#include "ui/scripted_game.h"
#include "ui/tune_player.h"

namespace tw::testing {
namespace {

constexpr int kCyan = 3, kRed = 4, kGrey = 7, kDarkGrey = 8, kLightBlue = 9, kYellow = 14;
// The recorder's window on the screen.
constexpr int kWinX = 547, kWinY = 109, kWinX2 = 618, kWinY2 = 171;

// A boat in the middle of a lake of open water 12 feet deep with no fish,
// the clock running. Every pause of the game keeps a copy of the screen.
struct Boat {
  explicit Boat(const std::string& script = "") : lake(script) {
    lake.load(MapSketch('R'));
    GameState& s = state();
    s.screen.viewColumn = 20;
    s.screen.viewRow = 5;
    s.boat.column = 30;
    s.boat.row = 12;
    s.boat.heading = Heading::North;
    s.boat.lcdOn = false;
    s.tournament.clockStopped = false;
    for (auto& column : s.lake.depthGrid) column.fill(12);
    for (auto& column : s.lake.cellFishCount) column.fill(0);
    lake.backend.onWait = [this] { seen.push_back(std::make_unique<Page>(page())); };
  }

  Game& g() { return lake.game; }
  GameState& state() { return lake.game.state; }
  const Page& page() const { return lake.platform.fb.visible(); }
  int pixel(int x, int y) const { return page()[y][x]; }
  // A pixel of the recorder's window, in its own coordinates.
  int window(int x, int y) const { return pixel(kWinX + x, kWinY + y); }
  int secondsUsed(Angler who) { return state().angler(who).secondsUsed; }

  void setCell(int column, int row, int depth, int fish) {
    state().lake.depthGrid[column][row] = static_cast<uint8_t>(depth);
    state().lake.cellFishCount[column][row] = static_cast<uint8_t>(fish);
  }
  void showGraph() {
    state().boat.lcdOn = true;
    DrawDepthGraph(g());
  }
  // The window's x coordinates that hold red (fish) pixels.
  std::vector<int> redColumns() const {
    std::vector<int> xs;
    for (int x = 0; x <= kWinX2 - kWinX; ++x)
      for (int y = 0; y <= kWinY2 - kWinY; ++y)
        if (window(x, y) == kRed) {
          xs.push_back(x);
          break;
        }
    return xs;
  }

  LakeGame lake;
  std::vector<std::unique_ptr<Page>> seen;
};

// ---- the depth graph ----

struct ScaleCase {
  const char* what;
  int depth;
  std::vector<std::string> labels;
};

class DepthGraphScale : public ::testing::TestWithParam<ScaleCase> {};

// Depths whose bottom line misses the labels' rows, so each label can be
// compared whole.
INSTANTIATE_TEST_SUITE_P(
    Depths, DepthGraphScale,
    ::testing::Values(ScaleCase{"four_feet", 4, {"2", "4", "6", "8", "10"}},
                      ScaleCase{"ten_feet", 10, {"2", "4", "6", "8", "10"}},
                      ScaleCase{"eleven_feet", 11, {"5", "10", "15", "20", "25"}},
                      ScaleCase{"twenty_feet", 20, {"5", "10", "15", "20", "25"}}),
    CaseName());

TEST_P(DepthGraphScale, LabelsTheDepthsInDarkGrey) {
  const ScaleCase& c = GetParam();
  Boat boat;
  for (auto& column : boat.state().lake.depthGrid) column.fill(static_cast<uint8_t>(c.depth));
  boat.showGraph();

  ScriptedUi ref;
  ref.g().gfx.setViewport(kWinX, kWinY, kWinX2, kWinY2, true);
  for (int k = 1; k <= 5; ++k) DrawDotText(ref.g(), 1, 10 * k, kDarkGrey, c.labels[k - 1]);
  for (int k = 1; k <= 5; ++k)
    for (int y = 10 * k - 5; y < 10 * k; ++y)
      for (int x = 0; x < 12; ++x)
        ASSERT_EQ(boat.window(x, y) == kDarkGrey, ref.pixel(kWinX + x, kWinY + y) == kDarkGrey)
            << "label " << k << " at (" << x << ", " << y << ")";
  EXPECT_EQ(boat.window(2, 10), kDarkGrey);  // a tick
}

struct FishCase {
  const char* what;
  int boatFish, firstFish, secondFish;
  int lowestX, highestX;  // where in the window red may show
};

class DepthGraphFish : public ::testing::TestWithParam<FishCase> {};

// Heading north, the side cells are the north-west and north-east
// neighbours. A mark is a half-ellipse 4 pixels either side of its centre.
INSTANTIATE_TEST_SUITE_P(Cells, DepthGraphFish,
                         ::testing::Values(FishCase{"boat_cell", 20, 0, 0, 19, 43},
                                           FishCase{"first_side", 0, 20, 0, 0, 30},
                                           FishCase{"second_side", 0, 0, 20, 42, 71},
                                           FishCase{"none", 0, 0, 0, 0, -1}),
                         CaseName());

TEST_P(DepthGraphFish, MarksOnlyTheThirdsOfCellsWithFish) {
  const FishCase& c = GetParam();
  Boat boat;
  boat.setCell(30, 12, 12, c.boatFish);
  boat.setCell(29, 11, 12, c.firstFish);
  boat.setCell(31, 11, 12, c.secondFish);
  boat.showGraph();
  const std::vector<int> red = boat.redColumns();
  if (c.highestX < 0) {
    EXPECT_TRUE(red.empty());
    return;
  }
  ASSERT_FALSE(red.empty());
  EXPECT_GE(red.front(), c.lowestX);
  EXPECT_LE(red.back(), c.highestX);
}

TEST(DepthGraph, MarksInTheOuterPartOfASideRestOnItsBottom) {
  Boat boat;
  // Boat 12 feet (scale 5: bottom at 24), sides 16 and 8 feet (32 and 16).
  boat.setCell(29, 11, 16, 30);
  boat.setCell(31, 11, 8, 30);
  boat.showGraph();
  // Only marks centred in the outer part reach x 0..7 and 60..71; they sit
  // on their side's bottom, reaching 5 rows above it.
  int outer = 0;
  for (int y = 0; y <= kWinY2 - kWinY; ++y)
    for (int x = 0; x <= kWinX2 - kWinX; ++x) {
      if (boat.window(x, y) != kRed || (x > 7 && x < 60)) continue;
      ++outer;
      const int bottom = x <= 7 ? 32 : 16;
      EXPECT_TRUE(y >= bottom - 5 && y <= bottom) << "(" << x << ", " << y << ")";
    }
  EXPECT_GT(outer, 0);
}

// The depth finder's readout read back from the window, glyph by glyph: the
// digit font's characters from x 46, in the 14 rows ending at row 62 ("?"
// for a cell that is no character, " " for an empty one).
std::string ReadoutOf(Boat& boat, int characters) {
  std::string text;
  for (int k = 0; k < characters; ++k) {
    std::array<uint16_t, kLcdRows> rows{};
    for (int r = 0; r < kLcdRows; ++r)
      for (int c = 0; c < 10; ++c)
        if (boat.window(46 + 14 * k + c, 62 - 13 + r) == kLightBlue) rows[r] |= 1 << (9 - c);
    char read = rows == std::array<uint16_t, kLcdRows>{} ? ' ' : '?';
    for (char ch : std::string("0123456789-.:"))
      if (LcdGlyph(ch) == rows) read = ch;
    text += read;
  }
  return text;
}

TEST(DepthGraph, DrawsTheProfileTheBedAndTheDepth) {
  Boat boat;
  boat.setCell(29, 11, 6, 0);  // 12 feet under the boat: scale 5, bottoms at 12 and 24
  boat.showGraph();
  EXPECT_EQ(boat.window(30, 24), kLightBlue);  // the boat cell's bottom
  EXPECT_EQ(boat.window(0, 12), kLightBlue);   // the line starts at the left side's bottom
  EXPECT_EQ(boat.window(5, 10), kCyan);        // water left of the scale
  // The bed: blue dots on black below the bottom, but never over the scale.
  int dots = 0, black = 0;
  for (int y = 40; y < 46; ++y)
    for (int x = 12; x < 40; ++x) {
      dots += boat.window(x, y) == kLightBlue;
      black += boat.window(x, y) == 0;
    }
  EXPECT_GT(dots, 10);
  EXPECT_GT(black, dots);
  for (int y = 26; y < 60; ++y)
    for (int x = 0; x < 12; ++x) EXPECT_NE(boat.window(x, y), 0) << x << ", " << y;
  EXPECT_EQ(ReadoutOf(boat, 3), "12 ");   // the depth in feet
  EXPECT_EQ(boat.window(45, 48), kCyan);  // the readout's own field
}

struct EdgeCase {
  const char* what;
  int column, row;
  Heading heading;
  bool firstOff, secondOff;
};

class DepthGraphAtTheEdge : public ::testing::TestWithParam<EdgeCase> {};

INSTANTIATE_TEST_SUITE_P(
    Cells, DepthGraphAtTheEdge,
    ::testing::Values(EdgeCase{"top_row", 5, 0, Heading::North, true, true},
                      EdgeCase{"second_row_north_east", 30, 1, Heading::NorthEast, true, false},
                      EdgeCase{"first_column", 0, 15, Heading::NorthWest, true, false},
                      EdgeCase{"last_column", 74, 15, Heading::NorthEast, false, true}),
    CaseName());

// A side cell off the map reads as dry ground without fish. Row 29 stands
// just before row 0 of the next column in memory: deep and full of fish, it
// would show if a read ran off the top of the grid.
TEST_P(DepthGraphAtTheEdge, SideCellsOffTheMapAreDryAndEmpty) {
  const EdgeCase& c = GetParam();
  Boat boat;
  for (auto& column : boat.state().lake.cellFishCount) column.fill(9);
  for (int col = 0; col < kMapColumns; ++col) boat.setCell(col, kMapRows - 1, 20, 40);
  boat.setCell(c.column, c.row, 12, 0);
  GameState& s = boat.state();
  s.boat.column = c.column;
  s.boat.row = c.row;
  s.boat.heading = c.heading;
  boat.showGraph();
  // A dry side's bottom line starts at the surface's corner.
  EXPECT_EQ(boat.window(0, 0) == kLightBlue, c.firstOff);
  EXPECT_EQ(boat.window(71, 0) == kLightBlue, c.secondOff);
  bool redLeft = false, redRight = false;
  for (int x : boat.redColumns()) {
    redLeft = redLeft || x < 19;
    redRight = redRight || x > 43;
  }
  EXPECT_EQ(redLeft, !c.firstOff);
  EXPECT_EQ(redRight, !c.secondOff);
}

TEST(DepthGraph, DrawsNothingWhileSwitchedOff) {
  Boat boat;
  const Page before = boat.page();
  DrawDepthGraph(boat.g());
  EXPECT_TRUE(SamePage(boat.page(), before));
}

// ---- switching the recorder ----

struct SwitchCase {
  const char* what;
  bool onBefore;
  double battery;
  void (*command)(Game&);
  bool onAfter;
  int seconds;
};

class RecorderSwitch : public ::testing::TestWithParam<SwitchCase> {};

INSTANTIATE_TEST_SUITE_P(
    Commands, RecorderSwitch,
    ::testing::Values(SwitchCase{"toggle_on", false, 9000, ToggleLcd, true, 10},
                      SwitchCase{"toggle_off", true, 9000, ToggleLcd, false, 10},
                      SwitchCase{"on_button", false, 9000, SwitchLcdOn, true, 10},
                      SwitchCase{"off_button", true, 9000, SwitchLcdOff, false, 10},
                      SwitchCase{"on_button_when_on", true, 9000, SwitchLcdOn, true, 0},
                      SwitchCase{"off_button_when_off", false, 9000, SwitchLcdOff, false, 0},
                      SwitchCase{"toggle_on_flat_battery", false, 0, ToggleLcd, false, 0},
                      SwitchCase{"on_button_flat_battery", false, -2, SwitchLcdOn, false, 0},
                      SwitchCase{"toggle_off_flat_battery", true, 0, ToggleLcd, false, 10}),
    CaseName());

TEST_P(RecorderSwitch, CostsBothAnglersTenSecondsWhenItSwitches) {
  const SwitchCase& c = GetParam();
  Boat boat;
  BoatState& b = boat.state().boat;
  b.lcdOn = c.onBefore;
  b.batteryCharge = c.battery;
  const Page before = boat.page();
  c.command(boat.g());
  EXPECT_EQ(b.lcdOn, c.onAfter);
  EXPECT_EQ(boat.secondsUsed(Angler::Main), c.seconds);
  EXPECT_EQ(boat.secondsUsed(Angler::Partner), c.seconds);
  if (c.seconds == 0) {
    EXPECT_TRUE(SamePage(boat.page(), before)) << "a refused switch draws nothing";
  }
  if (c.onBefore && !c.onAfter) {
    for (int y = kWinY; y <= kWinY2; ++y)
      for (int x = kWinX; x <= kWinX2; ++x) ASSERT_EQ(boat.pixel(x, y), kDarkGrey);
  }
}

TEST(RecorderSwitch, SelfTestBeepsAndShowsItsWords) {
  Boat boat;
  HookTunePlayer(boat.g());
  SwitchLcdOn(boat.g());
  bool selfTest = false;
  for (const auto& page : boat.seen)
    selfTest = selfTest || (ShowsText(*page, 569, 115, kLightBlue, "SELF", kCyan) &&
                            ShowsText(*page, 569, 130, kLightBlue, "TEST", kCyan));
  EXPECT_TRUE(selfTest);
  // 800 Hz, a tick's rest, 750 Hz, once.
  std::istringstream log(boat.lake.backend.soundLog());
  std::vector<int> heard;
  uint64_t ms;
  int hz;
  while (log >> ms >> hz) heard.push_back(hz);
  EXPECT_EQ(heard, (std::vector<int>{800, 0, 750, 0}));
  EXPECT_EQ(boat.window(46, 10), kCyan);  // the graph has replaced the words
}

// ---- the status panel ----

struct StatusRowText {
  int x, y;
  std::string text;
};

TEST(StatusPanel, ShowsTheAnglersOwnValuesAndTheBoatsSharedOnes) {
  for (Angler who : {Angler::Main, Angler::Partner}) {
    SCOPED_TRACE(who == Angler::Main ? "main" : "partner");
    Boat boat("wait 50\nkey Space\n");
    GameState& s = boat.state();
    AnglerState& main = s.angler(Angler::Main);
    AnglerState& partner = s.angler(Angler::Partner);
    main.name = "Hal Gunnery";
    main.fishCount = 1;
    main.hoursLeft = 5;
    main.minutesLeft = 9;
    main.rodInHand = 3;
    main.baitName = "Grub";
    main.colourName = "Chartreuse";
    partner.name = "Ora Brisk";
    partner.fishCount = 4;
    partner.hoursLeft = 2;
    partner.minutesLeft = 7;
    partner.rodInHand = kNoRod;
    partner.rodLine = "No Rod Selected";
    partner.baitName = "Jig & Eel";
    s.boat.aeratorText = "ON";
    s.boat.anchorText = "Down";
    s.boat.batteryPercent = 87.26;
    s.boat.gasoline = 12.34;
    s.conditions.waterTemperatureText = "68";
    s.conditions.clarityText = "Murky";
    // The pointers under the panel are hidden while it shows.
    boat.lake.platform.mouseSetPosition(200, 100);
    DrawSprite(boat.g(), 200, 100, kArrowShape);
    partner.cursor = {300, 150};
    DrawPartnerMark(boat.g());
    const Page before = boat.page();

    ShowStatus(boat.g(), who);
    ASSERT_FALSE(boat.seen.empty());
    const Page& shown = *boat.seen.front();
    const bool isMain = who == Angler::Main;
    const std::vector<StatusRowText> rows = {
        {10, 20, "YOUR EQUIPMENT STATUS:"},
        {210, 30, "ON"},
        {45, 40, isMain ? "Two Hand Cast, 12 lb line, " : "No Rod Selected"},
        {70, 50, isMain ? "Grub" : "None"},
        {130, 60, isMain ? "Chartreuse" : "None"},
        {210, 80,
         "68 \xF8"
         "F"},
        {210, 90, isMain ? "1 FISH" : "4 FISH"},
        {207, 100, isMain ? "5 Hrs. 9 Min." : "2 Hrs. 7 Min."},
        {210, 110, "Down"},
        {210, 120, "87.3 %"},
        {210, 130, "12.3 gallons"},
        {210, 140, "Murky"},
        {10, 140, "Water Clarity: "},
    };
    EXPECT_TRUE(ShowsText(shown, 10, 10, 15, isMain ? "Hal Gunnery" : "Ora Brisk", kGrey));
    EXPECT_EQ(shown[150][300], kGrey);
    EXPECT_EQ(shown[101][201], kGrey);
    for (const StatusRowText& row : rows)
      EXPECT_TRUE(ShowsText(shown, row.x, row.y, 1, row.text, kGrey));
    EXPECT_TRUE(ShowsText(
        shown, 10, 160, kRed,
        isMain ? "Press any key to resume...." : "Press any button or key to resume....", kGrey));
    // It costs nothing and leaves the screen as it was.
    EXPECT_EQ(main.secondsUsed + partner.secondsUsed, 0);
    EXPECT_TRUE(SamePage(boat.page(), before));
    EXPECT_EQ(s.screen.lastKey, 0);
    // With no rod in hand, the bait and colour read "None" from now on.
    EXPECT_EQ(partner.baitName, isMain ? "Jig & Eel" : "None");
  }
}

// ---- the sound switch ----

TEST(SoundSwitch, TogglesTheSoundTheTunePlayerAndTheRow) {
  Boat boat;
  GameState& s = boat.state();
  s.screen.soundOn = true;
  s.boat.outboardRunning = true;
  HookTunePlayer(boat.g());
  PlayTune(boat.g(), MotorTune(3), kMotorTuneRepeats);
  boat.lake.platform.delay(200);
  ASSERT_NE(boat.lake.platform.speaker.frequency(), 0);

  ToggleSound(boat.g());
  EXPECT_FALSE(s.screen.soundOn);
  EXPECT_FALSE(boat.g().tunes.enabled);
  EXPECT_EQ(boat.lake.platform.speaker.frequency(), 0);
  EXPECT_EQ(boat.pixel(82, 154), kYellow);  // OFF lit
  EXPECT_EQ(boat.pixel(58, 154), kGrey);
  EXPECT_TRUE(ShowsText(boat.page(), 10, 155, 0, "Sound", kGrey));

  ToggleSound(boat.g());
  EXPECT_TRUE(s.screen.soundOn);
  EXPECT_TRUE(boat.g().tunes.enabled);
  EXPECT_EQ(boat.pixel(58, 154), kYellow);  // ON lit
  EXPECT_EQ(boat.pixel(82, 154), kGrey);
  EXPECT_EQ(s.angler(Angler::Main).secondsUsed, 0);
}

// A game restored with the sound off stays quiet, the self-test beep too.
TEST(SoundSwitch, TheRowDrawnWithTheSoundOffKeepsTheTunePlayerQuiet) {
  Boat boat;
  boat.state().screen.soundOn = false;
  HookTunePlayer(boat.g());
  DrawSoundIndicator(boat.g());
  SwitchLcdOn(boat.g());
  EXPECT_EQ(boat.lake.backend.soundLog(), "");
}

// ---- the day's start ----

TEST(RecorderAtDayStart, IsOffWithTheBatteryDownTwoUnits) {
  auto run = RunHeadless(kIntoFirstDay);
  ASSERT_TRUE(run->finished);
  const auto state = nlohmann::json::parse(run->state());
  EXPECT_FALSE(state["boat"]["lcdOn"].get<bool>());
  EXPECT_DOUBLE_EQ(state["boat"]["batteryCharge"].get<double>(), 9998.0);
  EXPECT_EQ(state["anglers"][0]["secondsUsed"].get<int>(), 0);
  EXPECT_EQ(run->countColour(kWinX, kWinY, kWinX2, kWinY2, kDarkGrey),
            (kWinX2 - kWinX + 1) * (kWinY2 - kWinY + 1));

  auto on = RunHeadless(kIntoFirstDay + "key G\n");
  const auto after = nlohmann::json::parse(on->state());
  EXPECT_TRUE(after["boat"]["lcdOn"].get<bool>());
  EXPECT_EQ(after["anglers"][0]["secondsUsed"].get<int>(), 0);  // the clock has not started
  EXPECT_GT(on->countColour(kWinX, kWinY, kWinX2, kWinY2, kCyan), 500);
}

}  // namespace
}  // namespace tw::testing
