// Part of Tarnwick, under the MIT licence (see LICENSE).
// The saved game through the real program: tests/replays/save_and_quit.script
// fishes part of a day, saves and quits; a second run picks the restore entry
// on the setup screen, resumes the day through the start-up's restore path and
// weighs in to the standings.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "shell/day.h"
#include "shell/headless_game.h"
#include "shell/main_loop.h"
#include "shell/side_panels.h"
#include "test_helpers.h"
#include "tournament/clock.h"
#include "tournament/records_rig.h"
#include "tournament/saved_game.h"
#include "ui/dot_text.h"

namespace tw::testing {
namespace {

using nlohmann::json;

constexpr uint64_t kSeed = 5;

// The way into the first day, then the script up to its "# check: NAME"
// line, or all of it.
std::string ScriptTo(const std::string& name = "") {
  return ScriptUpTo(ReplayScript("save_and_quit.script"), name, {.before = kIntoFirstDay});
}

json Dump(const GameState& s) { return json::parse(StateDumpJson(s)); }

// The second run's keys: the title's key, Up from the first lake to the
// restore entry below the list, OK; then the resumed day is weighed in.
const std::string kRestoreAndWeighIn = "key Enter\nkey Up\nkey O\nkey Alt-W\nkey Y\nkey Space\n";

// The second run of the program, in the same game directory: start-up with
// the title, the restore, and the resumption of the restored day.
struct SecondRun {
  SecondRun(const GameDirectory& dir, const std::string& script) {
    HeadlessOptions options;
    options.script = ParseScript(script).value();
    backend = std::make_unique<HeadlessBackend>(std::move(options));
    platform = std::make_unique<Platform>(*backend);
    platform->files.setDirectory(dir.path.string());
    platform->setFixedSeed(kSeed + 1);
    game = std::make_unique<Game>(*platform);
  }
  // Start-up through the setup screen, which restores the save when its
  // restore entry is chosen, then the first day's start, which resumes.
  bool startRestored() {
    StartUp(*game);
    if (!game->state.setup.restoredGame) return false;
    StartFirstDay(*game);
    return true;
  }
  // Play on until the script is used up; true when it was.
  bool playOn() {
    try {
      RunMainLoop(*game);
      return false;
    } catch (const RunFinished&) {
      return true;
    }
  }
  const Page& page() const { return platform->fb.visible(); }

  std::unique_ptr<HeadlessBackend> backend;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Game> game;
};

// What a resumed day keeps of the saved one, whatever the resumption then
// charges or redraws.
void ExpectSameDay(const json& resumed, const json& saved) {
  for (const char* key :
       {"day", "skill", "practice", "noPartner", "lakeName", "mapFileName", "flag", "clockStopped",
        "weather", "field", "honorRolls", "cellFishCount", "aeratorSeconds"})
    EXPECT_EQ(resumed[key], saved[key]) << key;
  for (const char* key : {"column", "row", "heading", "anchorText", "outboardRunning"})
    EXPECT_EQ(resumed["boat"][key], saved["boat"][key]) << key;
  for (int a = 0; a < 2; ++a)
    for (const char* key :
         {"name", "livewell", "fishCount", "tournamentTotal", "castsMade", "fishLanded",
          "weightLanded", "rodInHand", "drawer", "baitNumber", "colourNumber", "timeLost", "cash"})
      EXPECT_EQ(resumed["anglers"][a][key], saved["anglers"][a][key]) << a << " " << key;
}

double LivewellSum(const json& angler) {
  double sum = 0;
  for (const json& fish : angler["livewell"]) sum += fish.get<double>();
  return sum;
}

double FieldTotal(const json& state, const std::string& name) {
  for (const json& entry : state["field"])
    if (entry["name"] == name) return entry["total"];
  ADD_FAILURE() << name << " is not in the field";
  return -1;
}

TEST(SavedGameReplay, ADaySavedAndLeftIsResumedAndWeighedIn) {
  GameDirectory dir;
  const auto dayTwo = RunHeadless(ScriptTo("day 2 start"), kSeed, dir.path.string());
  const json flagView = json::parse(dayTwo->state())["view"];
  std::filesystem::remove(dir.path / "BIGF.TXT");  // each run starts as the first
  std::filesystem::remove(dir.path / "BIGS.TXT");

  const auto first = RunHeadless(ScriptTo(), kSeed, dir.path.string());
  EXPECT_FALSE(first->finished);
  EXPECT_EQ(first->exitCode, 0);  // quit after the save
  auto decoded = std::make_unique<GameState>();
  ASSERT_EQ(DecodeSavedGame(dir.read("Tarnwick.SAV"), *decoded).reasonOr(""), "");
  const json saved = Dump(*decoded);
  EXPECT_EQ(json::parse(first->state()), saved);  // the quit changed nothing more
  EXPECT_EQ(saved["day"], 2);
  EXPECT_FALSE(saved["clockStopped"].get<bool>());  // the partner's cast started it
  EXPECT_GE(saved["anglers"][1]["castsMade"].get<int>(), 1);
  EXPECT_NE(saved["view"], flagView);

  SecondRun second(dir, kRestoreAndWeighIn);
  ASSERT_TRUE(second.startRestored());
  const json resumed = Dump(second.game->state);
  ExpectSameDay(resumed, saved);
  EXPECT_EQ(resumed["view"], flagView);                 // at start-up the view opens on the flag
  EXPECT_FALSE(second.game->state.setup.restoredGame);  // taken up by the resumption

  // The weigh-in adds the saved livewells to the saved totals, and the
  // field's totals grow from the saved ones.
  ASSERT_TRUE(second.playOn());
  ExpectDotText(second.page(), 10, 14, 1, "Tournament Standings:  DAY 2");
  const json standings = Dump(second.game->state);
  for (int a = 0; a < 2; ++a) {
    const json& was = saved["anglers"][a];
    const json& now = standings["anglers"][a];
    EXPECT_NEAR(
        now["tournamentTotal"].get<double>(),
        was["tournamentTotal"].get<double>() + LivewellSum(was) - now["deadFish"].get<int>(), 1e-9)
        << a;
    EXPECT_NEAR(FieldTotal(standings, now["name"]), now["tournamentTotal"].get<double>(), 1e-9);
  }
  for (const json& entry : saved["field"]) {
    const std::string name = entry["name"];
    if (name == saved["anglers"][0]["name"] || name == saved["anglers"][1]["name"]) continue;
    EXPECT_GE(FieldTotal(standings, name), entry["total"].get<double>()) << name;
  }
}

TEST(SavedGameReplay, TheSaveIsAnnouncedAndOffersTheQuit) {
  GameDirectory dir;
  const auto saved = RunHeadless(ScriptTo("saved"), kSeed, dir.path.string());
  ASSERT_TRUE(saved->finished);
  const Page& page = saved->platform->fb.visible();
  ExpectText(page, 20, 20, 1, "The game has been saved. Press Q to QUIT");
  ExpectText(page, 20, 30, 1, "or any other key to continue playing.");
  const auto asked = RunHeadless(ScriptTo("quit question"), kSeed, dir.path.string());
  ExpectText(asked->platform->fb.visible(), 20, 20, 1, "Are you sure you want to QUIT? <Y/N>");
}

TEST(SavedGameReplay, ThroughTheLakeChangeTheSavedViewStays) {
  GameDirectory dir;
  RunHeadless(ScriptTo(), kSeed, dir.path.string());
  auto decoded = std::make_unique<GameState>();
  ASSERT_EQ(DecodeSavedGame(dir.read("Tarnwick.SAV"), *decoded).reasonOr(""), "");

  // A day in play on a fresh start; then the lake change restores the save
  // and resumes it as it was left, view and all.
  SecondRun second(dir, kIntoFirstDay);
  StartUp(*second.game);
  StartFirstDay(*second.game);
  ASSERT_TRUE(RestoreGame(*second.game));
  ShowDayTitle(*second.game);
  DrawSidePanels(*second.game);
  ResumeRestoredGame(*second.game);
  const json resumed = Dump(second.game->state);
  ExpectSameDay(resumed, Dump(*decoded));
  EXPECT_EQ(resumed["view"], Dump(*decoded)["view"]);
}

// The restore runs the boat's arrival in its cell once more. A game saved
// paddling with the anchor down and the clock running is charged the
// paddle's two minutes again and the anchor's five minutes on top, as if
// the last stroke had been made twice.
TEST(SavedGameReplay, TheRestoredBoatArrivesInItsCellAgain) {
  GameDirectory dir;
  // Into the day; the save's "continue" key; the anchor's message.
  SecondRun run(dir, kIntoFirstDay + "key x\nkey Space\n");
  StartUp(*run.game);
  StartFirstDay(*run.game);
  GameState& s = run.game->state;
  s.boat.outboardRunning = s.boat.trollingMotorDown = false;
  s.boat.paddleInUse = true;
  s.boat.anchorText = "Down";
  s.tournament.clockStopped = false;
  s.tournament.pendingCharge = 120;  // the last paddle stroke
  AnglerState& main = s.angler(Angler::Main);
  main.secondsUsed = 1000;
  main.hoursLeft = 5;  // the 1000 seconds gone from the clock
  main.minutesLeft = 43;
  main.secondsLeft = 20;
  main.timeLost = 0;
  SaveGame(*run.game);

  ASSERT_TRUE(RestoreGame(*run.game));
  ResumeRestoredGame(*run.game);
  EXPECT_TRUE(run.backend->scriptUsedUp());  // the anchor's message was shown
  EXPECT_EQ(main.secondsUsed, 1000 + 120 + 300);
  EXPECT_EQ(main.timeLost, 300);
  EXPECT_EQ(s.boat.anchorText, "Down");
}

// A game saved with the boat far from the flag, the view scrolled down to
// it, and restored at start-up: the view opens on the flag, moved just far
// enough to show the boat, which is drawn where it was left.
TEST(SavedGameReplay, ARestoredBoatFarFromTheFlagIsInView) {
  GameDirectory dir;
  {
    SecondRun run(dir, kIntoFirstDay + "key x\n");
    StartUp(*run.game);
    StartFirstDay(*run.game);
    GameState& s = run.game->state;
    // Open water in the lake's bottom rows, below the flag's view.
    const int viewBottom = s.screen.viewRow + kViewRows - 1;
    bool placed = false;
    for (int r = kMapRows - 1; r > viewBottom && !placed; --r)
      for (int c = 0; c < kMapColumns && !placed; ++c)
        if (s.lake.mapLines[r][c] == 'R') {
          s.boat.column = c;
          s.boat.row = r;
          placed = true;
        }
    ASSERT_TRUE(placed);
    s.screen.viewRow = kMapRows - kViewRows;
    SaveGame(*run.game);
  }
  SecondRun second(dir, "key Enter\nkey Up\nkey O\nwait 500\n");
  ASSERT_TRUE(second.startRestored());
  const GameState& s = second.game->state;
  EXPECT_GE(s.boat.row, s.screen.viewRow);
  EXPECT_LT(s.boat.row, s.screen.viewRow + kViewRows);
  EXPECT_GE(s.boat.column, s.screen.viewColumn);
  EXPECT_LT(s.boat.column, s.screen.viewColumn + kViewColumns);
}

}  // namespace
}  // namespace tw::testing
