// Part of Tarnwick, under the MIT licence (see LICENSE).
// Fish hooked, fought, landed, kept and let go through the real program on a
// fixed seed, by a replay script checked at its marked points: the counts of
// the cell, the clocks, the livewell, the pictures of the fight, the livewell
// panel and its printout.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "shell/headless_game.h"
#include "test_helpers.h"
#include "test_temp.h"
#include "tournament/tournament_rig.h"

namespace tw::testing {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr Point kLanding{456, 40};  // over cell (62, 1)
constexpr int kColumn = 62, kRow = 1;

// A game directory of this process's own, so that the run's printout and
// any record file it writes stay out of the shared one; the screenshots go
// beside it. Removed at the end.
struct Scratch {
  fs::path path = TestTempRoot() / ("tarnwick-fishing-" + std::to_string(::getpid()));
  fs::path game = path / "game";
  Scratch() {
    fs::create_directories(path);
    fs::copy(TARNWICK_GAME_DIR, game, fs::copy_options::recursive);
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};
const Scratch& Dir() {
  static const Scratch scratch;
  return scratch;
}

// The script up to (not including) its "# check: NAME" line, its way into
// the game the one every whole-run test shares, its screenshots going to
// the scratch directory.
std::string ScriptTo(const std::string& name) {
  return ScriptUpTo(ReplayScript("fish_and_livewell.script"), name,
                    {.intoFirstDay = kIntoFirstDay, .shotDirectory = Dir().path.string()});
}

fs::path PrinterFile() { return Dir().game / "LPT1.TXT"; }

struct Checked {
  std::unique_ptr<HeadlessGame> run;
  json state;
  const json& main() const { return state["anglers"][0]; }
  int fishLeft() const { return state["cellFishCount"][kColumn][kRow]; }
};

// The whole program up to the check point, printing into the scratch
// directory.
Checked RunTo(const std::string& name) {
  fs::remove(PrinterFile());
  auto run = std::make_unique<HeadlessGame>();
  auto script = ParseScript(ScriptTo(name));
  EXPECT_TRUE(script.ok()) << "line " << script.reason().line << ": " << script.reason().reason;
  HeadlessOptions options;
  if (script) options.script = std::move(*script);
  run->backend = std::make_unique<HeadlessBackend>(std::move(options));
  run->platform = std::make_unique<Platform>(*run->backend);
  run->platform->files.setDirectory(Dir().game.string());
  run->platform->setFixedSeed(7);
  run->platform->printer.setDestination(PrinterFile().string());
  run->game = std::make_unique<Game>(*run->platform);
  try {
    run->exitCode = RunProgram(*run->game);
  } catch (const RunFinished&) {
    run->finished = true;
  }
  EXPECT_TRUE(run->finished) << name;
  Checked c{std::move(run), {}};
  c.state = json::parse(c.run->state());
  return c;
}

// A screenshot of the run, by its name.
Picture Shot(const std::string& name) { return ReadPicture((Dir().path / name).string()); }

constexpr uint32_t kRed = 0xAA0000, kCyan = 0x00AAAA, kWhite = 0xFFFFFF;

TEST(FishReplay, TheCellsFishAreHookedOneByOne) {
  Checked rigged = RunTo("rigged");
  EXPECT_EQ(rigged.main()["rodInHand"], 3);
  EXPECT_TRUE(rigged.state["boat"]["aeratorOn"].get<bool>());
  EXPECT_EQ(rigged.main()["secondsUsed"], 0);
  EXPECT_EQ(rigged.fishLeft(), 3);
  EXPECT_EQ(rigged.state["currentFishWeight"], 0.0);  // the morning's stocking

  Checked first = RunTo("first cast");
  EXPECT_EQ(first.main()["castsMade"], 1);
  EXPECT_EQ(first.main()["secondsUsed"], 30);
  EXPECT_EQ(first.fishLeft(), 3);

  // Every strike takes a fish off the cell, landed or not.
  Checked noted = RunTo("landing note");
  EXPECT_EQ(noted.fishLeft(), 2);
  EXPECT_TRUE(noted.main()["strikeFlag"].get<bool>());  // the fight is still on
  EXPECT_EQ(noted.main()["fishLanded"], 0);
  EXPECT_DOUBLE_EQ(noted.state["currentFishWeight"].get<double>(), 1.5);

  Checked landed = RunTo("landed");
  const json& m = landed.main();
  EXPECT_FALSE(m["strikeFlag"].get<bool>());
  EXPECT_EQ(m["fishLanded"], 1);
  EXPECT_EQ(m["fishCount"], 1);
  EXPECT_EQ(m["livewell"], json::array({0.0, 0.0, 0.0, 0.0, 1.5}));
  EXPECT_DOUBLE_EQ(m["livewellTotal"].get<double>(), 1.5);
  EXPECT_EQ(m["secondsUsed"], 30 + 30 + 60 + 20);  // two casts, the landing, the livewell
  EXPECT_EQ(landed.state["aeratorSeconds"], 140);  // the aerator ran for all of it

  Checked lost = RunTo("lost");
  EXPECT_EQ(lost.fishLeft(), 1);
  EXPECT_EQ(lost.main()["fishLanded"], 1);
  EXPECT_EQ(lost.main()["secondsUsed"], 140 + 30 + 30);

  // The undersized bass is landed and counted, then goes back.
  Checked released = RunTo("released");
  const json& r = released.main();
  EXPECT_EQ(released.fishLeft(), 0);
  EXPECT_EQ(r["castsMade"], 5);
  EXPECT_EQ(r["fishLanded"], 2);
  EXPECT_DOUBLE_EQ(r["weightLanded"].get<double>(), 2.075);
  EXPECT_DOUBLE_EQ(released.state["currentFishWeight"].get<double>(), 0.575);
  EXPECT_EQ(r["fishCount"], 1);
  EXPECT_EQ(r["livewell"], json::array({0.0, 0.0, 0.0, 0.0, 1.5}));
  EXPECT_EQ(r["secondsUsed"], 200 + 30 + 30 + 60 + 15);
}

TEST(FishReplay, TheSplashTheBigNoteAndTheLandingNote) {
  RunTo("landing note");
  const Picture splash = Shot("splash.png");
  const Picture fishOn = Shot("fish-on.png");
  const Picture note = Shot("landing-note.png");
  // The splash lies over the water at the lure, and is gone again when the
  // big note shows; the mouse pointer, hidden meanwhile, is back.
  int splashed = 0;
  for (int y = 16; y <= 335; ++y)
    for (int x = 112; x <= 527; ++x) {
      if (splash.at(x, y) == fishOn.at(x, y)) continue;
      ++splashed;
      EXPECT_LE(std::abs(x - kLanding.x), 24) << x << "," << y;
      EXPECT_LE(std::abs(y - kLanding.y - 8), 24) << x << "," << y;
    }
  EXPECT_GT(splashed, 20);
  // "FISH ON !" in white on the main player's red notes panel; the partner's
  // is untouched.
  EXPECT_GT(fishOn.count(8, 229, 104, 331, kRed), 8000);
  EXPECT_GT(fishOn.count(11, 255, 104, 282, kWhite), 60);
  EXPECT_EQ(fishOn.count(535, 229, 631, 331, kRed), 0);
  // The landing note in small white letters on cyan.
  EXPECT_GT(note.count(8, 229, 104, 331, kCyan), 7000);
  EXPECT_GT(note.count(9, 230, 104, 270, kWhite), 100);
  EXPECT_EQ(note.count(8, 229, 104, 331, kRed), 0);
}

TEST(FishReplay, TheLivewellPanelAndItsPrintout) {
  Checked panel = RunTo("livewell panel");
  const Page& page = panel.run->platform->fb.visible();
  ExpectText(page, 20, 15, 15, " PLAYER #1");
  ExpectText(page, 20, 35, 1, "1 Fish");
  ExpectText(page, 20, 45, 1, "Live well aerator is ON");
  ExpectText(page, 20, 55, 4, "Fish #1 1.50 lbs.");
  ExpectText(page, 20, 105, 1, "Total Weight: 1.50 lbs.");
  ExpectText(page, 20, 120, 1, "Click Mouse Button to resume...");
  // The click that opened the panel has been let go, and it still waits.
  EXPECT_EQ(panel.main()["secondsUsed"], 335);
  // One program on the printer file at a time: on Windows a file still open
  // in the first cannot be made again by the second.
  panel.run.reset();

  Checked printed = RunTo("printed");
  std::stringstream bytes;
  {
    // Closed before the next run replaces the file (Windows would refuse).
    std::ifstream in(PrinterFile(), std::ios::binary);
    bytes << in.rdbuf();
  }
  EXPECT_EQ(bytes.str(),
            " PLAYER #1....your Livewell Contains: 1 Fish\r\n"
            "Fish #5 1.50 lbs.\r\n"
            "Total Weight: 1.50 lbs.\r\n"
            " \r\n"
            "\f\r\n");
  EXPECT_EQ(printed.main()["secondsUsed"], 335 + 15);
  // The panel is gone: what it covered is as before the look (the clocks
  // above it and the mouse pointer below it aside).
  Checked before = RunTo("released");
  int changed = 0;
  for (int y = 16; y <= 135; ++y)
    for (int x = 10; x <= 274; ++x) changed += printed.run->pixel(x, y) != before.run->pixel(x, y);
  EXPECT_EQ(changed, 0);
}

}  // namespace
}  // namespace tw::testing
