// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "shell/setup_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "boat/boat_rig.h"
#include "lake/lake_files.h"
#include "shell/headless_game.h"
#include "test_helpers.h"
#include "test_temp.h"
#include "tournament/tournament_rig.h"
#include "ui/scripted_game.h"

namespace tw::testing {
namespace {

// A game directory with three lakes (and the saved game when asked), the
// lake list scanned as the screen's first showing does.
struct SetupRig {
  explicit SetupRig(const std::string& script = "", bool savedGame = false) : ui(script) {
    namespace fs = std::filesystem;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = TestTempRoot() / (std::string("tarnwick_setup_") + test->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    ui.platform->files.setDirectory(dir.string());
    for (const char* name : {"amber.map", "birch.map", "cobble.map"}) write(name, "Some Lake\n");
    if (savedGame) write("Tarnwick.SAV", "x");
    ScanLakeList(ui.g());
  }
  ~SetupRig() { std::filesystem::remove_all(dir); }
  void write(const std::string& name, const std::string& text) {
    ASSERT_TRUE(ui.platform->files.write(name, text));
  }
  std::vector<std::string> lines(const std::string& name) {
    return ui.platform->files.readLines(name, kManualFileLimit).valueOr(std::vector<std::string>{});
  }
  SetupState& setup() { return ui.state().setup; }

  ScriptedUi ui;
  std::filesystem::path dir;
};

TEST(SetupScreen, UpAndDownWrapThroughTheLakesAndTheRestoreEntry) {
  struct Case {
    bool savedGame;
    int from;
    bool down;
    int reached;
  };
  const Case cases[] = {
      {false, 1, false, 3}, {false, 3, true, 1},  {false, 2, true, 3},  {true, 3, true, 51},
      {true, 51, true, 1},  {true, 1, false, 51}, {true, 51, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + (c.down ? " down" : " up") +
                 (c.savedGame ? " with a saved game" : ""));
    SetupRig rig("", c.savedGame);
    SetupScreen screen = StartSetupScreen(rig.ui.g());
    SelectSetupItem(rig.ui.g(), screen, c.from);
    const int reached = NextItemInBox(rig.ui.g(), screen, c.down);
    EXPECT_EQ(reached, c.reached);
    SelectSetupItem(rig.ui.g(), screen, reached);
    EXPECT_EQ(screen.restoreRequested, reached == kRestoreItem);
  }
}

TEST(SetupScreen, ChoosingALakeSetsItsFileAndNumberAndRefusesEmptySlots) {
  SetupRig rig;
  SetupScreen screen = StartSetupScreen(rig.ui.g());
  SelectSetupItem(rig.ui.g(), screen, 2);
  EXPECT_EQ(rig.ui.state().lake.mapFileName, "birch.map");
  EXPECT_EQ(rig.setup().lakeNumber, "2");
  SelectSetupItem(rig.ui.g(), screen, 4);   // no fourth lake
  SelectSetupItem(rig.ui.g(), screen, 51);  // no saved game to restore
  EXPECT_EQ(screen.currentLake, 2);
  EXPECT_FALSE(screen.restoreRequested);
}

TEST(SetupScreen, ALakeNumberBeyondTheListFallsBackToLakeOne) {
  SetupRig rig;
  rig.setup().lakeNumber = "7";
  const SetupScreen screen = StartSetupScreen(rig.ui.g());
  EXPECT_EQ(screen.currentLake, 1);
  EXPECT_EQ(rig.setup().lakeNumber, "1");
  EXPECT_EQ(rig.ui.state().lake.mapFileName, "amber.map");
}

TEST(SetupScreen, TheKeyboardGoesToOnePlayerOnly) {
  // The refusal is a message answered by one key.
  SetupRig rig("key Space\n");
  SetupState& s = rig.setup();
  SetupScreen screen = StartSetupScreen(rig.ui.g());
  s.mouseDriverPresent = true;
  s.mainUsesMouse = true;
  s.mainUsesKeyboard = false;
  SelectSetupItem(rig.ui.g(), screen, kPartnerNoneItem);
  SelectSetupItem(rig.ui.g(), screen, kMainKeyboardItem);
  EXPECT_TRUE(s.mainUsesKeyboard);
  EXPECT_TRUE(s.noPartner);
  EXPECT_EQ(s.mainDevice, MainDevice::Keyboard);

  SelectSetupItem(rig.ui.g(), screen, kPartnerKeyboardItem);  // refused
  EXPECT_FALSE(s.partnerUsesKeyboard);
  EXPECT_TRUE(s.noPartner);
  EXPECT_EQ(s.partnerDevice, PartnerDevice::None);
  EXPECT_FALSE(rig.ui.platform->keyPressed());  // the refusal read its key
}

TEST(SetupScreen, AJoystickThatIsNotThereIsRefused) {
  SetupRig rig("key Space\n");
  SetupScreen screen = StartSetupScreen(rig.ui.g());
  SelectSetupItem(rig.ui.g(), screen, kPartnerJoystickItem);
  EXPECT_FALSE(rig.setup().partnerUsesJoystick);
  EXPECT_EQ(rig.setup().partnerDevice, PartnerDevice::Keyboard);
}

TEST(SetupScreen, SaveWritesPracticeAsThreeAndReadsItBackAsProfessional) {
  SetupRig rig;
  SetupScreen screen = StartSetupScreen(rig.ui.g());
  SelectSetupItem(rig.ui.g(), screen, kPracticeItem);
  SelectSetupItem(rig.ui.g(), screen, 3);
  WriteSetupChoices(rig.ui.g());
  EXPECT_EQ(rig.lines("TKCONFIG.TXT"),
            (std::vector<std::string>{"3.00", "1.60", "0", "1", "3", "3"}));

  SetupRig again;
  again.write("TKCONFIG.TXT", "3.00\n1.60\n0\n1\n3\n3\n");
  // Read as the professional level with practice at once: the state never
  // holds the file's fourth level.
  ReadSetupChoices(again.ui.g());
  EXPECT_EQ(again.setup().skill, Skill::Professional);
  EXPECT_TRUE(again.setup().practice);
  StartSetupScreen(again.ui.g());
  EXPECT_EQ(again.setup().skill, Skill::Professional);
  EXPECT_TRUE(again.setup().practice);
  EXPECT_EQ(again.setup().lakeNumber, "3");
}

TEST(SetupScreen, TheChoicesFileKeepsStartValuesOrScaleDefaults) {
  SetupRig none;
  ReadSetupChoices(none.ui.g());
  EXPECT_EQ(none.ui.state().screen.joystick.scaleX, 3.0);
  EXPECT_EQ(none.ui.state().screen.joystick.scaleY, 1.6);
  EXPECT_EQ(none.setup().mainDevice, MainDevice::Mouse);

  // No number, or one no calibration gives: a scale too large to be
  // written back once made the game save a file it could not read.
  for (const char* scale : {"22222222222222222222", "inf", "nan", "-1.5", "1001"}) {
    SetupRig damaged;
    damaged.write("TKCONFIG.TXT", std::string(scale) + "\n53\n");
    ReadSetupChoices(damaged.ui.g());
    EXPECT_EQ(damaged.ui.state().screen.joystick.scaleX, 2.5) << scale;
    EXPECT_EQ(damaged.ui.state().screen.joystick.scaleY, 1.0) << scale;
  }

  SetupRig bad;
  bad.write("TKCONFIG.TXT", "fast\n1.20\n1\n2\n1\n2\n");
  ReadSetupChoices(bad.ui.g());
  EXPECT_EQ(bad.ui.state().screen.joystick.scaleX, 2.5);
  EXPECT_EQ(bad.ui.state().screen.joystick.scaleY, 1.0);
  EXPECT_EQ(bad.setup().mainDevice, MainDevice::Keyboard);
  EXPECT_EQ(bad.setup().partnerDevice, PartnerDevice::None);
  EXPECT_EQ(bad.setup().skill, Skill::Intermediate);
  EXPECT_EQ(bad.setup().lakeNumber, "2");
}

// A choice the screen has no item for (here a partner device 3 and a skill
// byte B3h) leaves the start value: the screen once looked its highlight up
// outside its tables.
TEST(SetupScreen, ChoicesTheScreenHasNoItemForKeepTheStartValues) {
  SetupRig rig("key O\n");
  rig.write("TKCONFIG.TXT", "2.75\r\n1.25\r3\r\r\n0\r\n3\r\n\xb3\r\n");
  ReadSetupChoices(rig.ui.g());
  const SetupState& s = rig.setup();
  EXPECT_EQ(rig.ui.state().screen.joystick.scaleY, 1.0);  // "1.25\r3" is no number
  EXPECT_EQ(s.mainDevice, MainDevice::Mouse);
  EXPECT_EQ(s.partnerDevice, PartnerDevice::Keyboard);
  EXPECT_EQ(s.skill, Skill::Novice);
  ShowSetupScreen(rig.ui.g(), false);  // shows them, and O leaves it
  EXPECT_EQ(s.skill, Skill::Novice);
  EXPECT_TRUE(s.partnerUsesKeyboard);
}

TEST(SetupScreen, WithoutAMouseDriverBothKeyboardFlagsStaySet) {
  SetupRig rig("key O\n");
  rig.ui.platform->mouse.present = false;
  ShowSetupScreen(rig.ui.g(), false);
  const SetupState& s = rig.setup();
  EXPECT_TRUE(s.mainUsesKeyboard);
  EXPECT_FALSE(s.mainUsesMouse);
  EXPECT_TRUE(s.partnerUsesKeyboard);
  EXPECT_EQ(s.partnerDevice, PartnerDevice::Keyboard);
  // Neither partner entry is highlighted: no light grey bar behind them.
  EXPECT_NE(rig.ui.pixel(600, 96), 7);
}

TEST(SetupScreen, PrintingWithoutTheManualSaysSoAndTheScreenStays) {
  // P without tkman.doc: the message, waiting for its key.
  SetupRig shown("key P\n");
  EXPECT_THROW(ShowSetupScreen(shown.ui.g(), false), RunFinished);
  const Page& page = shown.ui.platform->fb.visible();
  ExpectText(page, 20, 20, 1, "The file TKMAN.DOC was not found in the");
  ExpectText(page, 20, 30, 1, "current directory. Make sure it is in the");
  ExpectText(page, 20, 40, 1, "same directory as TARNWICK. Press any key.");

  // The message takes the next key; OK is still needed.
  SetupRig rig("key P\nkey Space\nkey O\n");
  EXPECT_FALSE(ShowSetupScreen(rig.ui.g(), false));
  EXPECT_FALSE(rig.ui.platform->keyPressed());
}

// The manual is a report like the others: it ends with a form feed on a
// line of its own, also when ESC stops it part way.
TEST(SetupScreen, TheManualPrintsUnlessEscAndTheScreenStays) {
  struct Case {
    const char* what;
    const char* script;
    std::vector<std::string> printed;
  };
  const std::string dashes(100, '-');
  const Case cases[] = {
      // ESC at the notice, then any other key at a second notice, then OK.
      {"whole",
       "key P\nkey Esc\nkey P\nkey Space\nwait 100\nkey O\n",
       {"HOW A TOURNAMENT RUNS", std::string(80, '-'), std::string(20, '-'), "TIPS", "\f"}},
      // ESC pressed while the first line goes out.
      {"stopped", "key P\nkey Space\nkey Esc\nwait 100\nkey O\n", {"HOW A TOURNAMENT RUNS", "\f"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetupRig rig(c.script);
    rig.write("tkman.doc", "HOW A TOURNAMENT RUNS\n" + dashes + "\nTIPS\n");
    const std::string printed = (rig.dir / "LPT1.TXT").string();
    rig.ui.platform->printer.setDestination(printed);
    EXPECT_FALSE(ShowSetupScreen(rig.ui.g(), false));
    EXPECT_EQ(rig.lines("LPT1.TXT"), c.printed);
  }
}

// A copy of the game directory with every lake file taken out.
struct DirectoryWithoutLakes {
  DirectoryWithoutLakes() : path(FreshGameDirectory()) {
    for (const auto& entry : std::filesystem::directory_iterator(path))
      if (MatchesDosPattern(entry.path().filename().string(), "*.map"))
        std::filesystem::remove(entry.path());
  }
  ~DirectoryWithoutLakes() { std::filesystem::remove_all(path); }
  std::string path;
};

// Without a lake the game cannot start a day: OK and SAVE, by key or by
// click, say why and where, and the players stay on the setup screen, from
// which they can still leave.
TEST(SetupScreen, WithoutLakeFilesItSaysSoAndKeepsThePlayers) {
  DirectoryWithoutLakes dir;
  std::vector<std::string> message = {"No lake files (*.map) were found in"};
  const std::string shown = std::filesystem::absolute(dir.path).lexically_normal().string();
  for (size_t at = 0; at < shown.size(); at += 70) message.push_back(shown.substr(at, 70));
  message.push_back("Put a lake file there and start the game again.");
  message.push_back("Press any key.");

  const std::string title = "key Enter\n";
  for (const char* press : {"key O\n", "key s\n", "click 540 315\n", "click 590 315\n"}) {
    SCOPED_TRACE(press);
    auto run = RunHeadless(title + press, 7, dir.path);
    ASSERT_TRUE(run->finished);
    EXPECT_EQ(ReadMessageBox(run->platform->fb.visible()), message);
  }

  // The message closes on a key; the setup screen is still there, and a
  // second OK is refused the same way.
  auto stays = RunHeadless(title + "key O\nkey Space\n", 7, dir.path);
  ASSERT_TRUE(stays->finished);
  EXPECT_TRUE(ReadMessageBox(stays->platform->fb.visible()).empty());
  EXPECT_GT(stays->countColour(10, 300, 370, 307, 11), 100);  // the help text
  EXPECT_EQ(stays->game->state.angler(Angler::Main).name, "");

  ::testing::internal::CaptureStdout();
  auto leaves = RunHeadless(title + "key O\nkey Space\nclose\nwait 10\nkey y\n", 7, dir.path);
  ::testing::internal::GetCapturedStdout();
  EXPECT_FALSE(leaves->finished);
  EXPECT_EQ(leaves->exitCode, 0);
}

// The program from the title through the setup screen (keys, then clicks on
// items and buttons) and the entry form into the first day. The screenshots
// are left in the temporary directory to be looked at.
TEST(SetupScreen, TheWholeWayInByKeysAndClicks) {
  const std::string shots = std::filesystem::temp_directory_path().string();
  const std::string script =
      "key Enter\nwait 100\n"
      "screenshot " +
      shots +
      "/tarnwick_setup_screen.png\n"
      "key Down\nkey Right\nkey Right\nkey Down\n"  // lake 2; partner NONE
      "click 20 16\n"                               // lake 1
      "click 520 115\n"                             // partner KEYBOARD
      "click 520 205\n"                             // INTERMEDIATE
      "screenshot " +
      shots +
      "/tarnwick_setup_chosen.png\n"
      "click 540 315\n"  // OK
      "type mae brook\nkey Enter\ntype lon reed\n"
      "screenshot " +
      shots +
      "/tarnwick_entry_form.png\n"
      "key Enter\nkey Enter\n";
  auto run = RunHeadless(script);
  ASSERT_TRUE(run->finished);
  const GameState& s = run->game->state;
  EXPECT_EQ(s.setup.lakeNumber, "1");
  EXPECT_EQ(s.lake.mapFileName, s.lake.lakeList.entries[0].fileName);
  EXPECT_EQ(s.setup.skill, Skill::Intermediate);
  EXPECT_TRUE(s.setup.mainUsesMouse);
  EXPECT_TRUE(s.setup.partnerUsesKeyboard);
  EXPECT_FALSE(s.setup.noPartner);
  EXPECT_EQ(s.angler(Angler::Main).name, "MAE BROOK");
  EXPECT_EQ(s.angler(Angler::Partner).name, "LON REED");
  EXPECT_EQ(s.tournament.dayNumber, 1);
  EXPECT_FALSE(s.boat.driftAllowed);
}

// The choices file the game ships with: O on a fresh install starts one
// angler on the mouse, novice, on the first lake; the file is left as it was.
TEST(ShippedChoices, StartAOnePlayerGameOnTheMouse) {
  namespace fs = std::filesystem;
  const std::string directory = FreshGameDirectory();
  const fs::path shipped = fs::path(TARNWICK_SOURCE_DIR) / "data" / "TKCONFIG.TXT";
  fs::copy_file(shipped, fs::path(directory) / "TKCONFIG.TXT");
  auto run = RunHeadless("key Enter\nkey O\nkey Enter\nwait 300\n", 7, directory);
  ASSERT_TRUE(run->finished);
  const GameState& s = run->game->state;
  EXPECT_TRUE(s.setup.mainUsesMouse);
  EXPECT_FALSE(s.setup.mainUsesKeyboard);
  EXPECT_TRUE(s.setup.noPartner);
  EXPECT_FALSE(s.setup.partnerUsesKeyboard);
  EXPECT_FALSE(s.setup.partnerUsesJoystick);
  EXPECT_EQ(s.setup.skill, Skill::Novice);
  EXPECT_FALSE(s.setup.practice);
  EXPECT_EQ(s.setup.lakeNumber.str(), "1");
  EXPECT_EQ(s.screen.joystick.scaleX, 3.0);
  EXPECT_EQ(s.screen.joystick.scaleY, 1.6);
  EXPECT_EQ(run->game->platform.files.readLines("TKCONFIG.TXT", kSetupChoicesLimit).valueOr({}),
            (std::vector<std::string>{"3.00", "1.60", "0", "2", "0", "1"}));
  fs::remove_all(directory);
}

}  // namespace
}  // namespace tw::testing
