// Part of Tarnwick, under the MIT licence (see LICENSE).
// Rods, tackle and casts through the real program, both anglers, by a replay
// script checked at its marked points: the panels on the screen, the tackle
// state, the clocks, and the line while the lure comes back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "shell/headless_game.h"
#include "test_helpers.h"
#include "test_temp.h"

namespace tw::testing {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr Point kBoatCentre{472, 72};

// Where the script's screenshots go while the tests run: a directory of
// this process's own, removed at its end.
struct ShotDirectory {
  fs::path path = TestTempRoot() / ("tarnwick-rigging-" + std::to_string(::getpid()));
  ShotDirectory() { fs::create_directories(path); }
  ~ShotDirectory() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};
const fs::path& Shots() {
  static const ShotDirectory dir;
  return dir.path;
}

// The script up to (not including) its "# check: NAME" line, its
// screenshots going to the scratch directory.
std::string ScriptTo(const std::string& name) {
  return ScriptUpTo(ReplayScript("rigging_and_casting.script"), name,
                    {.shotDirectory = Shots().string()});
}

struct Checked {
  std::unique_ptr<HeadlessGame> run;
  json state;
  const json& main() const { return state["anglers"][0]; }
  const json& partner() const { return state["anglers"][1]; }
};

Checked RunTo(const std::string& name) {
  Checked c{RunHeadless(ScriptTo(name)), {}};
  EXPECT_TRUE(c.run->finished) << name;
  c.state = json::parse(c.run->state());
  return c;
}

// The rows whose bar shows the highlight, probing (x, y0 + pitch * k).
std::vector<int> HighlightedRows(const HeadlessGame& run, int x, int y0, int pitch, int rows) {
  std::vector<int> found;
  for (int k = 1; k <= rows; ++k)
    if (run.pixel(x, y0 + pitch * k) == 5) found.push_back(k);
  return found;
}

using Rows = std::vector<int>;

void ExpectRig(const json& angler, int rod, int drawer, int bait, int colour, const char* baitName,
               const char* colourName) {
  EXPECT_EQ(angler["rodInHand"], rod);
  const json& rig = angler["rods"][rod - 1];
  EXPECT_EQ(rig["drawer"], drawer);
  EXPECT_EQ(rig["baitNumber"], bait);
  EXPECT_EQ(rig["colourNumber"], colour);
  EXPECT_EQ(rig["baitText"], baitName);
  EXPECT_EQ(angler["drawer"], drawer);
  EXPECT_EQ(angler["baitName"], baitName);
  EXPECT_EQ(angler["colourName"], colourName);
}

TEST(RiggingReplay, ThePartnersPanelsByKeyboard) {
  Checked rods = RunTo("partner rod box");
  EXPECT_EQ(HighlightedRows(*rods.run, 300, 19, 10, 9), Rows{3});
  Checked drawers = RunTo("partner drawer menu");
  EXPECT_EQ(HighlightedRows(*drawers.run, 19, 24, 10, 6), Rows{2});
  Checked baits = RunTo("partner bait list");
  EXPECT_EQ(HighlightedRows(*baits.run, 10, 16, 6, 17), Rows{3});
  Checked colours = RunTo("partner colour picker");
  EXPECT_EQ(HighlightedRows(*colours.run, 179, 16, 6, 21), Rows{5});
  EXPECT_EQ(colours.partner()["colourName"], "Black/Blue");  // follows the highlight

  // Rigged before the day's clock started: nothing charged, and the screen
  // is back as the day began.
  Checked rigged = RunTo("partner rigged");
  ExpectRig(rigged.partner(), 3, 2, 3, 5, "Spin Bait Sgl Cop Blade", "Black/Blue");
  EXPECT_EQ(rigged.partner()["secondsUsed"], 0);
  EXPECT_TRUE(rigged.state["clockStopped"].get<bool>());
  EXPECT_EQ(rigged.main()["rodInHand"], 9);
  Checked start = RunTo("day start");
  EXPECT_EQ(rigged.run->platform->fb.visible(), start.run->platform->fb.visible());
}

TEST(RiggingReplay, TheMainPlayersPanelsByMouse) {
  Checked rods = RunTo("main rod box");
  EXPECT_EQ(HighlightedRows(*rods.run, 300, 19, 10, 9), Rows{3});
  Checked drawers = RunTo("main drawer menu");
  EXPECT_EQ(HighlightedRows(*drawers.run, 19, 24, 10, 6), Rows{5});
  Checked baits = RunTo("main bait list");
  EXPECT_EQ(HighlightedRows(*baits.run, 10, 16, 6, 20), Rows{3});
  Checked colours = RunTo("main colour picker");
  EXPECT_EQ(HighlightedRows(*colours.run, 179, 16, 6, 25), Rows{2});

  // Now the clock runs: the change of rod and the tackle box are charged.
  Checked rigged = RunTo("main rigged");
  ExpectRig(rigged.main(), 3, 5, 3, 2, "Paddle Tail Worm", "Black/White");
  EXPECT_EQ(rigged.main()["secondsUsed"], 15 + 60);
  ExpectRig(rigged.partner(), 3, 2, 3, 5, "Spin Bait Sgl Cop Blade", "Black/Blue");
}

double DistanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Mid-retrieve, the map differs from the map after the cast only by the
// line, which runs from the boat centre toward the landing point.
void ExpectLineMidRetrieve(const HeadlessGame& after, const std::string& shot, Point landing) {
  const Picture mid = ReadPicture((Shots() / shot).string());
  ASSERT_EQ(mid.rgb.size(), size_t(kScreenWidth) * kScreenHeight * 3);
  std::vector<uint32_t> now(size_t(kScreenWidth) * kScreenHeight);
  VisiblePageToArgb(after.platform->fb, now.data());
  int linePixels = 0;
  for (int y = 16; y <= 335; ++y)
    for (int x = 112; x <= 527; ++x) {
      if (mid.at(x, y) == (now[size_t(y) * kScreenWidth + x] & 0xFFFFFF)) continue;
      ++linePixels;
      EXPECT_LE(DistanceToSegment({x, y}, kBoatCentre, landing), 1.0) << x << "," << y;
    }
  EXPECT_GT(linePixels, 15);
}

int MapChanges(const HeadlessGame& a, const HeadlessGame& b) {
  int n = 0;
  for (int y = 16; y <= 335; ++y)
    for (int x = 112; x <= 527; ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

TEST(RiggingReplay, CastsWithTheKeyboardPointerAndTheMouse) {
  Checked partner = RunTo("partner cast");
  const json& p = partner.partner();
  EXPECT_FALSE(partner.state["clockStopped"].get<bool>());
  EXPECT_EQ(p["castsMade"], 1);
  EXPECT_EQ(p["secondsUsed"], 30);
  EXPECT_EQ(p["landingPoint"], json::array({440, 88}));
  EXPECT_EQ(p["cursor"], json::array({440, 88}));
  EXPECT_EQ(partner.main()["secondsUsed"], 0);
  ExpectLineMidRetrieve(*partner.run, "partner-retrieve.png", {440, 88});
  EXPECT_EQ(MapChanges(*partner.run, *RunTo("partner aimed").run), 0);  // the line is gone

  Checked main = RunTo("main cast");
  const json& m = main.main();
  EXPECT_EQ(m["castsMade"], 1);
  EXPECT_EQ(m["secondsUsed"], 15 + 60 + 30);
  EXPECT_EQ(m["landingPoint"], json::array({440, 50}));
  EXPECT_EQ(main.state["boat"]["castsSinceMove"], 2);
  ExpectLineMidRetrieve(*main.run, "main-retrieve.png", {440, 50});
  EXPECT_EQ(MapChanges(*main.run, *RunTo("main aimed").run), 0);
}

}  // namespace
}  // namespace tw::testing
