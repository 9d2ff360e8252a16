// Part of Tarnwick, under the MIT licence (see LICENSE).
// The day sequence: the day end, the tournament's end and the change of lake.
#include "shell/day.h"

#include <gtest/gtest.h>

#include "lake/lake_files.h"
#include "shell/headless_game.h"

namespace tw::testing {
namespace {

struct ScriptedGame {
  explicit ScriptedGame(const std::string& script) {
    HeadlessOptions options;
    options.script = ParseScript(script).valueOr(Script{});
    backend = std::make_unique<HeadlessBackend>(std::move(options));
    platform = std::make_unique<Platform>(*backend);
    directory = FreshGameDirectory();
    platform->files.setDirectory(directory);
    game = std::make_unique<Game>(*platform);
  }
  ~ScriptedGame() { std::filesystem::remove_all(directory); }
  std::string directory;
  std::unique_ptr<HeadlessBackend> backend;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Game> game;
};

TEST(DayEnd, TheDaysAdvanceAndEachStartsFresh) {
  ScriptedGame g("");
  GameState& s = g.game->state;
  s.tournament.dayNumber = 1;
  s.angler(Angler::Main).tournamentTotal = 8.25;
  s.angler(Angler::Main).secondsUsed = 21600;
  s.tournament.dayOver = true;
  s.tournament.clockStopped = false;
  DayEnd(*g.game);
  EXPECT_EQ(s.tournament.dayNumber, 2);
  EXPECT_FALSE(s.tournament.dayOver);
  EXPECT_TRUE(s.tournament.clockStopped);
  EXPECT_EQ(s.angler(Angler::Main).secondsUsed, 0);
  EXPECT_EQ(s.angler(Angler::Main).tournamentTotal, 8.25);  // the tournament runs on
}

TEST(DayEnd, FishingAgainAfterTheThirdDayStartsANewTournament) {
  // No to the field standings, yes to fishing again.
  ScriptedGame g("key n\nkey Y\n");
  GameState& s = g.game->state;
  s.tournament.dayNumber = 3;
  s.angler(Angler::Main).tournamentTotal = 20.5;
  s.angler(Angler::Partner).tournamentTotal = 12.0;
  s.field.totals[4] = 18.0;
  s.angler(Angler::Main).deadFish = 2;
  DayEnd(*g.game);
  EXPECT_EQ(s.tournament.dayNumber, 1);
  EXPECT_EQ(s.angler(Angler::Main).tournamentTotal, 0.0);
  EXPECT_EQ(s.angler(Angler::Partner).tournamentTotal, 0.0);
  EXPECT_EQ(s.field.totals[4], 0.0);
  EXPECT_EQ(s.angler(Angler::Main).deadFish, 2);  // dead fish run on across tournaments
}

TEST(ChangeOfLake, StartsANewTournamentAtDayOne) {
  ScriptedGame g("key O\n");  // the setup screen's OK keeps the first lake
  GameState& s = g.game->state;
  ScanLakeList(*g.game);  // as the first showing of the setup screen did
  s.tournament.dayNumber = 2;
  s.angler(Angler::Main).tournamentTotal = 6.5;
  s.field.totals[0] = 9.0;
  s.tournament.clockStopped = false;
  ChangeOfLake(*g.game);
  EXPECT_EQ(s.tournament.dayNumber, 1);
  EXPECT_EQ(s.angler(Angler::Main).tournamentTotal, 0.0);
  EXPECT_EQ(s.field.totals[0], 0.0);
  EXPECT_TRUE(s.tournament.clockStopped);
}

}  // namespace
}  // namespace tw::testing
