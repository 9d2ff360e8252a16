// Part of Tarnwick, under the MIT licence (see LICENSE).
// A whole three-day tournament through the real program: the replay script
// tests/replays/three_day_tournament.script, run up to each of its marked
// points, with the screen and the state checked there.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "shell/headless_game.h"
#include "test_helpers.h"
#include "tournament/tournament_rig.h"

namespace tw::testing {
namespace {

using nlohmann::json;

// The way into the first day, then the script up to its "# check: NAME"
// line. The run ends there, while the game waits for the next key.
std::string ScriptTo(const std::string& name) {
  return ScriptUpTo(ReplayScript("three_day_tournament.script"), name, {.before = kIntoFirstDay});
}

struct Checked {
  std::unique_ptr<HeadlessGame> run;
  json state;
  const Page& page() const { return run->platform->fb.visible(); }
};

Checked RunTo(const std::string& name) {
  Checked c{RunHeadless(ScriptTo(name)), {}};
  EXPECT_TRUE(c.run->finished) << name;
  c.state = json::parse(c.run->state());
  return c;
}

double FieldSum(const json& s) {
  double sum = 0;
  for (const json& entry : s["field"]) sum += entry["total"].get<double>();
  return sum;
}

TEST(TournamentReplay, DayOneWeighsInAtOnceAndTheFieldFishes) {
  Checked results = RunTo("day 1 results");
  ExpectText(results.page(), 10, 5, 1, "Your Fishing Results For Today:  Day: 1");
  ExpectText(results.page(), 220, 25, 15, results.state["anglers"][0]["name"]);
  EXPECT_EQ(results.state["day"], 1);
  EXPECT_EQ(FieldSum(results.state), 0.0);  // the standings come after the results

  Checked standings = RunTo("day 1 standings");
  ExpectDotText(standings.page(), 10, 14, 1, "Tournament Standings:  DAY 1 Skill: Novice");
  ExpectDotText(standings.page(), 10, 185, 4, "P to print, any key to continue tournament... ");
  const json& field = standings.state["field"];
  for (size_t i = 0; i < field.size(); ++i) {
    const double total = field[i]["total"];
    EXPECT_LE(total, 22.0);
    if (i > 0) {
      EXPECT_GE(field[i - 1]["total"].get<double>(), total) << "sorted";
    }
  }
  EXPECT_GT(FieldSum(standings.state), 29 * 5.0);
}

TEST(TournamentReplay, TheNextDayStartsFreshWithTheTotalsKept) {
  const Checked standings = RunTo("day 1 standings");
  const Checked day2 = RunTo("day 2 start");
  EXPECT_EQ(day2.state["day"], 2);
  EXPECT_FALSE(day2.state["weighedIn"].get<bool>());
  EXPECT_TRUE(day2.state["clockStopped"].get<bool>());
  EXPECT_EQ(day2.state["field"], standings.state["field"]);
  ExpectText(day2.page(), 300, 340, 8, "DAY: 2");  // the status line

  // Time runs on day 2 with the aerator off: the dead-fish lines are shown.
  const Checked results = RunTo("day 2 results");
  EXPECT_GT(results.state["anglers"][0]["secondsUsed"].get<int>(), 0);
  ExpectText(results.page(), 10, 5, 1, "Your Fishing Results For Today:  Day: 2");
  ExpectDotText(results.page(), 10, 150, 1, "You lose 1 lb. for each dead fish:");
}

TEST(TournamentReplay, ADeclinedWeighInLeavesTheDayRunning) {
  const Checked c = RunTo("day 3 declined");
  EXPECT_EQ(c.state["day"], 3);
  EXPECT_FALSE(c.state["weighedIn"].get<bool>());
  EXPECT_FALSE(c.state["dayOver"].get<bool>());
  EXPECT_NE(c.page()[5][5], 3);                                 // no message box
  EXPECT_NE(ReadText(c.page(), 10, 5, 12, 1), "Your Fishing");  // no results panel
}

TEST(TournamentReplay, TheFinalStandingsCarryTheWinnings) {
  const Checked c = RunTo("final standings");
  ExpectDotText(c.page(), 10, 14, 1, "Tournament Standings:  FINAL  Skill: Novice");
  ExpectDotText(c.page(), 50, 22, 1, "ANGLER           TOT. WGT.     WINNINGS");
  EXPECT_EQ(ReadDotText(c.page(), 236, 35, 1, 1), "$");
  EXPECT_EQ(ReadDotText(c.page(), 236, 125, 1, 1), "$");
  ExpectDotText(c.page(), 10, 185, 4, "Press P to print, any key to END... ");
  // Three days of up to 22 lb each.
  const json& field = c.state["field"];
  EXPECT_LE(field[0]["total"].get<double>(), 66.0);
  EXPECT_GT(field[0]["total"].get<double>(), 22.0);
}

TEST(TournamentReplay, TheEndOffersTheFieldStandingsAndAnotherTournament) {
  const Checked question = RunTo("field standings question");
  ExpectText(question.page(), 20, 20, 1, "Would you like to see the entire field standings? ");

  const Checked field = RunTo("field standings");
  ExpectDotText(field.page(), 10, 10, 1, "Field Standings:");
  const json& first = field.state["field"][0];
  ExpectDotText(field.page(), 10, 33, 1, "1 " + Upper(first["name"].get<std::string>()));

  const Checked again = RunTo("fish again");
  ExpectText(again.page(), 20, 20, 1, "Would you like to fish again? ");
  EXPECT_GT(FieldSum(again.state), 0.0);  // cleared only once the answer is given
}

}  // namespace
}  // namespace tw::testing
