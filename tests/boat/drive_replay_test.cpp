// Part of Tarnwick, under the MIT licence (see LICENSE).
// The boat driven through the real program by a replay script, checked at
// the script's marked points against the costs of each step.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "boat/boat_rig.h"
#include "shell/headless_game.h"
#include "test_helpers.h"
#include "ui/number_text.h"

namespace tw::testing {
namespace {

using nlohmann::json;

// The script up to (not including) its "# check: NAME" line.
std::string ScriptTo(const std::string& name) {
  return ScriptUpTo(ReplayScript("boat_drive.script"), name);
}

struct Expected {
  const char* checkPoint;
  int mainSeconds, partnerSeconds;  // fishing time used
  double gasoline;
  int batterySteps;      // trolling-motor units used: 40 a move, 10 a turn
  int depthFinderSteps;  // boat steps that drain the depth finder's 2 units, if on
  int column, row;
  char heading;
};

// The day starts at (63, 3) beside the flag. Outboard moves at speed 1 cost
// 30 seconds and 0.005 gallons each, at speed 3 20 seconds and 0.02; the
// trolling motor costs 30 seconds to lower and 45 a move, a turn 5; taking
// up the paddle 60, a paddle move 120; the outboard's start 60 to the main
// player alone, once the clock runs. Every step also pays the depth
// finder's 2 units while it is on, the day's arrival beside the flag
// included.
const Expected kCheckPoints[] = {
    {"outboard", 90, 90, 20 - 3 * 0.005, 0, 4, 60, 5, 'f'},
    {"faster", 130, 130, 20 - 3 * 0.005 - 2 * 0.02, 0, 6, 60, 7, 'e'},
    {"trolling", 210, 210, 20 - 3 * 0.005 - 2 * 0.02, 50, 8, 60, 8, 'f'},
    {"paddle", 450, 390, 20 - 3 * 0.005 - 2 * 0.02, 50, 9, 60, 9, 'e'},
};

TEST(DriveReplay, ClocksFuelAndBatteryFollowEveryStep) {
  for (const Expected& e : kCheckPoints) {
    SCOPED_TRACE(e.checkPoint);
    auto run = RunHeadless(ScriptTo(e.checkPoint));
    ASSERT_TRUE(run->finished);
    const json s = json::parse(run->state());
    const json& boat = s["boat"];
    const json& main = s["anglers"][0];
    const json& partner = s["anglers"][1];
    EXPECT_FALSE(s["clockStopped"].get<bool>());
    EXPECT_EQ(main["secondsUsed"], e.mainSeconds);
    EXPECT_EQ(partner["secondsUsed"], e.partnerSeconds);
    const int mainLeft = kDaySeconds - e.mainSeconds;
    EXPECT_EQ(main["hoursLeft"], mainLeft / 3600);
    EXPECT_EQ(main["minutesLeft"], mainLeft / 60 % 60);
    EXPECT_EQ(main["secondsLeft"], mainLeft % 60);
    EXPECT_NEAR(boat["gasoline"].get<double>(), e.gasoline, 1e-9);
    // The day starts with the depth finder's 2 units gone.
    const int depthFinder = boat["lcdOn"].get<bool>() ? 2 : 0;
    const double battery = kFullBattery - 2 - e.batterySteps - depthFinder * e.depthFinderSteps;
    EXPECT_NEAR(boat["batteryCharge"].get<double>(), battery, 1e-9);
    EXPECT_EQ(boat["column"], e.column);
    EXPECT_EQ(boat["row"], e.row);
    EXPECT_EQ(boat["heading"], std::string(1, e.heading));
  }
}

TEST(DriveReplay, TheTopBarShowsTheLastReadings) {
  auto run = RunHeadless(ScriptTo("paddle"));
  const Page& page = run->platform->fb.visible();
  const json s = json::parse(run->state());
  EXPECT_EQ(ReadClock(page, 159, 179), "5:52");  // 450 seconds used
  EXPECT_EQ(ReadClock(page, 478, 498), "5:53");  // 390
  EXPECT_EQ(ReadLcdText(page, 241, 4), "19.9");
  // The battery readout was last drawn on the trolling motor's turn; the
  // paddle's step after it leaves the readout as it was.
  const int depthFinder = s["boat"]["lcdOn"].get<bool>() ? 2 : 0;
  const double percent = (kFullBattery - 2 - 50 - depthFinder * 8) / 100;
  EXPECT_EQ(ReadLcdText(page, 356, 4), RealToText(percent, 2, 1));
}

}  // namespace
}  // namespace tw::testing
