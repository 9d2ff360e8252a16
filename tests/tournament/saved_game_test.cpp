// Part of Tarnwick, under the MIT licence (see LICENSE).
// The saved game: the save with its space test and quit offer, the file's
// header and checksum, the checks on every restored item, and saves that
// survive a failed write.
#include "tournament/saved_game.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#endif

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

#include "boat/propulsion.h"
#include "fishing/fight.h"
#include "fishing/strike.h"
#include "lake/boat_start.h"
#include "lake/depth_model.h"
#include "lake/lake_files.h"
#include "lake/map_view.h"
#include "lake/weather.h"
#include "shell/state_dump.h"
#include "tournament/honor_rolls.h"
#include "tournament/records_rig.h"
#include "tournament/saved_game_check.h"
#include "ui/tune_player.h"

namespace tw::testing {
namespace {

// A day in progress on the first lake of a game directory: the lake loaded
// and stocked, the weather drawn, fish in the livewells, totals and the
// field's weights from an earlier day, the record files ready.
struct DayInProgress : RecordsGame {
  // The figures have to agree with one another, because tests encode this state and expect the
  // decoder to take it. The livewell holds 3.25 + 1.5 = 4.75 in two fish, and the day's landed
  // count and weight (3 and 5.5) are no smaller. When you change one of them, change the others to
  // match.
  explicit DayInProgress(const std::string& script = "") : RecordsGame(script) {
    GameState& s = state();
    ScanLakeList(g());
    // LoadLake finds its map through this name, so it is set before the load. Entry 0 exists only
    // after the scan above has filled the list.
    s.lake.mapFileName = s.lake.lakeList.entries[0].fileName;
    EXPECT_TRUE(LoadLake(g(), true));
    ComputeDepthModel(g());
    LocateWeighInFlag(g());
    PlaceBoatAtFlag(g());
    StockLake(g());
    ChooseWeather(g());
    PrepareHonorRollFiles(g());
    s.tournament.dayNumber = 2;
    s.tournament.clockStopped = false;
    AnglerState& main = s.angler(Angler::Main);
    main.livewell = {3.25, 1.5, 0, 0, 0};
    main.fishCount = 2;
    main.livewellTotal = 4.75;
    main.fishLanded = 3;
    main.weightLanded = 5.5;
    main.tournamentTotal = 7.75;
    // The clock must add up to the six-hour day: 4 h 47 min 59 s left is 17279 seconds, and 17279
    // + 4321 used = 21600.
    main.secondsUsed = 4321;
    main.hoursLeft = 4;
    main.minutesLeft = 47;
    main.secondsLeft = 59;
    s.angler(Angler::Partner).tournamentTotal = 2.5;
    // Each slot gets a different weight that is not negative, and multiples of 0.25 are exact in
    // binary, so a mixed-up or rounded slot would show in a comparison.
    for (int i = 0; i < kFieldSize; ++i) s.field.totals[i] = 0.25 * i;
    s.screen.viewColumn = 12;
    s.screen.viewRow = 3;
  }
};

// The file's bytes for this state.
std::string SaveBytes(const GameState& s) { return EncodeSavedGame(s); }

// A game directory on a full disk: everything as usual, but no free space.
class FullDisk : public SaveDisk {
 public:
  // Only a reference is kept, so the game's files must outlive this disk. The tests pass it as a
  // temporary for a single SaveGame call.
  explicit FullDisk(const GameFiles& files) : files_(files) {}
  bool exists(std::string_view name) const override { return files_.exists(name); }
  uint64_t freeSpace() const override { return 0; }
  // Writing still works here. Only the reported free space is zero, so a save that skips the space
  // test goes through, which the test of saving again relies on.
  Status write(std::string_view name, std::string_view bytes) const override {
    return files_.write(name, bytes);
  }

 private:
  const GameFiles& files_;
};

// A fresh game in the same directory, as a later run of the program finds
// it before the restore.
std::unique_ptr<RecordsGame> LaterRun(const GameDirectory& dir, const std::string& script = "") {
  // The script belongs to the new run and answers the messages of the restore. Nothing of the
  // first game's state is carried over; the two share only the directory.
  auto later = std::make_unique<RecordsGame>(script);
  later->platform->files.setDirectory(dir.path.string());
  // The scan comes after the directory is set, so that the list holds the lakes of the first
  // game's directory.
  ScanLakeList(later->g());
  return later;
}

// The one scripted key answers the message that follows the save. Without it the run would stop at
// that message and return false.
TEST(SaveGame, ARoundTripGivesTheSameState) {
  DayInProgress t("key x\n");
  ASSERT_TRUE(t.run([](Game& g) { SaveGame(g); }));
  EXPECT_EQ(t.dir.read("Tarnwick.SAV").size(), SavedGameFileSize());
  auto later = LaterRun(t.dir);
  auto decoded = std::make_unique<GameState>();
  // Decoding the bytes directly first means that a refused file fails with its reason here, before
  // the restore turns it into a message on the screen.
  ASSERT_EQ(DecodeSavedGame(t.dir.read("Tarnwick.SAV"), *decoded).reasonOr(""), "");
  ASSERT_TRUE(later->run([](Game& g) { EXPECT_TRUE(RestoreGame(g)); }));
  EXPECT_EQ(StateDumpJson(later->state()), StateDumpJson(t.state()));
  EXPECT_TRUE(later->state().setup.restoredGame);
  // The fixture took entry 0 of the lake list, which the setup numbers from one and holds as text.
  EXPECT_EQ(later->state().setup.lakeNumber, "1");
  EXPECT_EQ(later->state().lake.tileGrid, t.state().lake.tileGrid);  // the lake loaded again
  // Saving changed nothing: the game plays on with its clock as it was.
  EXPECT_FALSE(t.state().tournament.clockStopped);
}

// Names with accents are the character set's bytes in the file; the checks
// of a restored game take them.
TEST(SaveGame, AccentedNamesComeBackAsTheyWere) {
  DayInProgress t("key x\n");
  // The second name is split after \x90 because a hex escape takes in all the hex digits that
  // follow it: joined up, the E of the next word would become part of the escape.
  const std::string zoe = "ZO\x89", renee =
                                        "REN\x90"
                                        "E MU\xA5"
                                        "OZ";
  t.state().angler(Angler::Main).name = zoe;
  t.state().angler(Angler::Partner).name = renee;
  // The main player's name stands in the field's roster as well as in the angler's record, so both
  // copies are set and both are looked at after the restore.
  t.state().field.roster[kMainPlayerSlot] = zoe;
  ASSERT_TRUE(t.run([](Game& g) { SaveGame(g); }));
  auto later = LaterRun(t.dir);
  ASSERT_TRUE(later->run([](Game& g) { EXPECT_TRUE(RestoreGame(g)); }));
  EXPECT_EQ(later->state().angler(Angler::Main).name, zoe);
  EXPECT_EQ(later->state().angler(Angler::Partner).name, renee);
  EXPECT_EQ(later->state().field.roster[kMainPlayerSlot], zoe);
}

// The refusal is played twice. With no script the run stops at the key prompt and returns false,
// which leaves the message on the page to be read. With a key the call returns, and its
// after-effects can be checked.
TEST(SaveGame, AFullDiskRefusesANewSaveWithTheFourLineMessage) {
  DayInProgress t;
  const GameFiles& files = t.platform->files;
  EXPECT_FALSE(t.run([&](Game& g) { SaveGame(g, FullDisk(files)); }));
  ExpectText(t.page(), 20, 20, 1, "There is not enough space");
  ExpectText(t.page(), 20, 30, 1, "on the disk to save the");
  ExpectText(t.page(), 20, 40, 1, "game.");
  ExpectText(t.page(), 20, 50, 1, "Press any key to continue");

  DayInProgress answered("key x\n");
  ASSERT_TRUE(answered.run([&](Game& g) { SaveGame(g, FullDisk(answered.platform->files)); }));
  EXPECT_EQ(answered.state().screen.lastKey, 0);  // the answer is no command
  EXPECT_FALSE(answered.dir.has("Tarnwick.SAV"));
}

// The script has one key for each of the two saves. The second save meets a disk with no free
// space and must still succeed, because a save is already there to be replaced.
TEST(SaveGame, SavingAgainReplacesTheSaveWithoutTheSpaceTest) {
  DayInProgress t("key x\nkey x\n");
  ASSERT_TRUE(t.run([](Game& g) { SaveGame(g); }));
  // The state is changed between the saves, so the file can match the state's bytes below only if
  // the second save really replaced the first.
  t.state().tournament.dayNumber = 3;
  t.state().angler(Angler::Main).name = "SECOND SAVE";
  ASSERT_TRUE(t.run([&](Game& g) { SaveGame(g, FullDisk(t.platform->files)); }));
  EXPECT_EQ(t.dir.read("Tarnwick.SAV"), SaveBytes(t.state()));
  // Each save replaced the file through a rename: no temporary file is left.
  for (const std::string& name : t.dir.names())
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

// Three games cover the three ways on: the prompt left waiting, the quit confirmed, and the quit
// declined.
TEST(SaveGame, ThenQOffersToQuit) {
  {
    DayInProgress t;
    EXPECT_FALSE(t.run([](Game& g) { SaveGame(g); }));
    ExpectText(t.page(), 20, 20, 1, "The game has been saved. Press Q to QUIT");
    ExpectText(t.page(), 20, 30, 1, "or any other key to continue playing.");
  }
  {
    DayInProgress t("key q\nkey y\n");
    // A confirmed quit leaves through a ProgramExit exception that passes out of run, so reaching
    // the line after the call is itself a failure.
    try {
      t.run([](Game& g) { SaveGame(g); });
      ADD_FAILURE() << "the game did not end";
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.code, 0);
    }
  }
  // The capital letter must be taken like the small one above. After the n the save returns
  // without asking for another key, so the two keys are enough.
  DayInProgress t("key Q\nkey n\n");
  ASSERT_TRUE(t.run([](Game& g) { SaveGame(g); }));  // declined: play goes on
  EXPECT_TRUE(t.dir.has("Tarnwick.SAV"));
}

// Watches the tune player's tick while the file is written.
class WatchedDisk : public SaveDisk {
 public:
  explicit WatchedDisk(Game& g) : g_(g) {}
  bool exists(std::string_view name) const override { return g_.platform.files.exists(name); }
  uint64_t freeSpace() const override { return g_.platform.files.freeSpace(); }
  Status write(std::string_view name, std::string_view bytes) const override {
    // The tick is run by hand just before the real write, and the counter's change is kept. A
    // player still on the tick would give 1, one taken off it gives 0.
    const uint32_t before = g_.tunes.tickCounter;
    g_.platform.speaker.runTick();
    ticksDuringWrite = g_.tunes.tickCounter - before;
    return g_.platform.files.write(name, bytes);
  }
  // It is mutable because write is const in the interface. The start value of 99 is neither 0 nor
  // 1, so a save that never reached write cannot pass for a silent player.
  mutable uint32_t ticksDuringWrite = 99;

 private:
  Game& g_;
};

TEST(SaveGame, TheTunePlayerIsOffTheTickWhileTheFileIsWritten) {
  DayInProgress t("key x\n");
  // The player must be started for the zero below to mean anything. The final tick, which moves
  // the counter by one, shows that it does run outside the write.
  InitTunePlayer(t.g());
  WatchedDisk disk(t.g());
  ASSERT_TRUE(t.run([&](Game& g) { SaveGame(g, disk); }));
  EXPECT_EQ(disk.ticksDuringWrite, 0u);
  const uint32_t before = t.g().tunes.tickCounter;
  t.platform->speaker.runTick();
  EXPECT_EQ(t.g().tunes.tickCounter, before + 1);  // and back on it afterwards
}

TEST(SavedGameExists, WhenTheFileIsThereInAnyCase) {
  RecordsGame t;
  EXPECT_FALSE(SavedGameExists(t.g()));
  // The name is written in small letters, unlike the Tarnwick.SAV that the save uses, and the
  // content does not matter: the question is only whether the file is there.
  t.dir.write("tarnwick.sav", "anything");
  EXPECT_TRUE(SavedGameExists(t.g()));
}

// The positions whose bytes are flipped: the whole header, both ends of
// the record, and a spread over all of it between.
std::vector<size_t> FlipPositions(size_t size) {
  std::vector<size_t> at;
  for (size_t k = 0; k < size; ++k) {
    // The test for the far end adds 512 to k instead of taking it from size, since an unsigned
    // size below 512 would wrap round. For a size of 10000 the last 512 positions begin at k =
    // 9488.
    const bool nearAnEnd = k < kSavedGameHeaderSize + 512 || k + 512 >= size;
    // Between the ends one position in 61 is taken, which keeps the number of decodes down while
    // still reaching across the whole record.
    if (nearAnEnd || k % 61 == 0) at.push_back(k);
  }
  return at;
}

TEST(SavedGameFile, EveryTruncationAndFlippedByteIsRefused) {
  DayInProgress t;
  const std::string good = SaveBytes(t.state());
  auto state = std::make_unique<GameState>();
  // The untouched bytes must be accepted first, or the refusals below would prove nothing.
  ASSERT_EQ(DecodeSavedGame(good, *state).reasonOr(""), "");
  // Lengths run from the empty file up to one byte short of the whole. The first length accepted
  // ends the test, so a fault does not print thousands of failures.
  for (size_t length = 0; length < good.size(); ++length)
    ASSERT_NE(DecodeSavedGame(std::string_view(good).substr(0, length), *state).reasonOr(""), "")
        << "cut to " << length;
  EXPECT_NE(DecodeSavedGame(good + "x", *state).reasonOr(""), "");
  std::string bad = good;
  // None of these masks is zero, so the XOR changes the byte at every position. The position
  // modulo 4 picks the mask: position 6 gets 0xFF.
  const uint8_t flips[] = {0x01, 0x80, 0xFF, 0x5A};
  for (size_t at : FlipPositions(good.size())) {
    bad[at] = char(good[at] ^ flips[at % 4]);
    ASSERT_NE(DecodeSavedGame(bad, *state).reasonOr(""), "") << "flipped at " << at;
    // The byte is put back before the next round, so each decode sees exactly one wrong byte.
    bad[at] = good[at];
  }
}

TEST(SavedGameFile, TheReasonIsNamed) {
  DayInProgress t;
  const std::string good = SaveBytes(t.state());
  auto state = std::make_unique<GameState>();
  struct Case {
    std::string bytes;
    const char* reason;
  };
  // Byte 20 is the low byte of the header's digest of the field list and byte 24 that of the
  // record's length; both words are little-endian. The checksum is left as it was in all three
  // copies, so the reasons expected also fix which check speaks first.
  std::string otherLength = good, damaged = good, otherLayout = good;
  otherLength[24] ^= 1;
  otherLayout[20] ^= 1;
  damaged[5000] ^= 1;
  const Case cases[] = {
      {"Lake Nowhere\r\n", "The file TARNWICK.SAV is not a saved game."},
      {good.substr(0, 10), "The file is incomplete: part of it is missing."},
      {good.substr(0, good.size() - 1), "The file is incomplete: part of it is missing."},
      {good + good, "The file is longer than a saved game can be."},
      {otherLength, "It was saved by another version of Tarnwick."},
      {otherLayout, "It was saved by another version of Tarnwick: its fields differ."},
      {damaged, "The file is damaged: its checksum does not match."},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeSavedGame(c.bytes, *state).reasonOr(""), c.reason);
}

// A byte of the record's representation, written as a damaged file would
// hold it (a flag that is neither false nor true, a text's length byte).
template <typename T>
void SetByte(T& item, size_t at, uint8_t value) {
  // The byte is written through the representation because ordinary assignment could not produce a
  // flag of 2 or a text longer than its room. A text's length byte comes after its characters:
  // offset 25 with value 26 claims one character more than a 25-character name can hold.
  std::memcpy(reinterpret_cast<unsigned char*>(&item) + at, &value, 1);
}

// Each case spoils one item, mostly by the smallest step out of its range, and the refusal must
// name that item. Examples are minute 60, rod 0, and a sixth fish in a livewell of five places.
TEST(SavedGameFile, EveryItemIsCheckedBeforeUse) {
  struct Case {
    const char* what;  // in the refusal
    void (*damage)(GameState&);
  };
  const Case cases[] = {
      {"the lake file name", [](GameState& s) { s.lake.mapFileName = "../something.map"; }},
      {"the lake file name", [](GameState& s) { s.lake.mapFileName = "/tmp/x.map"; }},
      {"the lake file name", [](GameState& s) { s.lake.mapFileName = "lake.txt"; }},
      {"the lake file name", [](GameState& s) { s.lake.mapFileName = ".map"; }},
      {"a player's name", [](GameState& s) { SetByte(s.angler(Angler::Main).name, 25, 26); }},
      {"a message", [](GameState& s) { SetByte(s.screen.messageLines[7], 70, 200); }},
      {"the field's names", [](GameState& s) { SetByte(s.field.roster[30], 25, 255); }},
      {"the honor rolls", [](GameState& s) { SetByte(s.honorRolls.bigFish[9].date, 25, 30); }},
      {"the boat's state", [](GameState& s) { SetByte(s.boat.hungUp, 0, 2); }},
      {"the practice mode", [](GameState& s) { SetByte(s.setup.practice, 0, 0x80); }},
      {"the boat's position", [](GameState& s) { s.boat.column = kMapColumns; }},
      {"the boat's position", [](GameState& s) { s.boat.row = -1; }},
      {"the boat's heading", [](GameState& s) { s.boat.heading = static_cast<Heading>('i'); }},
      {"the outboard's speed", [](GameState& s) { s.boat.outboardSpeed = 6; }},
      {"the anchor", [](GameState& s) { s.boat.anchorText = "Adrift"; }},
      {"the rod in hand", [](GameState& s) { s.angler(Angler::Partner).rodInHand = 0; }},
      {"the tackle drawer", [](GameState& s) { s.angler(Angler::Main).drawer = 7; }},
      {"the livewell", [](GameState& s) { s.angler(Angler::Main).fishCount = 6; }},
      {"the livewell", [](GameState& s) { s.angler(Angler::Main).livewell[2] = std::nan(""); }},
      {"a tournament total",
       [](GameState& s) { s.angler(Angler::Main).tournamentTotal = INFINITY; }},
      {"a fishing clock", [](GameState& s) { s.angler(Angler::Main).minutesLeft = 60; }},
      {"a player's pointer",
       [](GameState& s) {
         // The pointer is put at x = 640, the first column past a screen 640 wide, while its y
         // stays possible.
         s.angler(Angler::Main).cursor = {640, 10};
       }},
      {"the tournament day", [](GameState& s) { s.tournament.dayNumber = 4; }},
      {"the map view", [](GameState& s) { s.screen.viewColumn = kMapColumns - kViewColumns + 1; }},
      {"the weigh-in flag", [](GameState& s) { s.lake.flagRow = kMapRows; }},
      {"the wind", [](GameState& s) { s.conditions.windDirection = 9; }},
      {"the fish in the lake", [](GameState& s) { s.lake.cellFishCount[3][4] = kMaxFishSpots; }},
      {"the fish in the lake", [](GameState& s) { s.lake.fishSpots[74][29][3].drawer = 7; }},
      {"the lake's depths", [](GameState& s) { s.lake.depthGrid[0][0] = 255; }},
      {"the skill level", [](GameState& s) { s.setup.skill = static_cast<Skill>('3'); }},
      {"the main player's device",
       [](GameState& s) { s.setup.mainUsesMouse = s.setup.mainUsesKeyboard = true; }},
  };
  DayInProgress t;
  auto decoded = std::make_unique<GameState>();
  for (const Case& c : cases) {
    // Each case starts from a fresh copy of the good state, so no damage carries over into the
    // next one.
    auto damaged = std::make_unique<GameState>(t.state());
    c.damage(*damaged);
    // The damaged state is encoded anew, which gives the file a header and checksum that fit the
    // damaged record. The refusal therefore comes from the check of the values and not from the
    // checksum.
    EXPECT_EQ(DecodeSavedGame(SaveBytes(*damaged), *decoded).reasonOr(""),
              std::string("It holds an impossible value: ") + c.what + ".")
        << c.what;
  }
  // The undamaged state passes the same checks, so the refusals above are due to the damage alone.
  EXPECT_EQ(CheckPossibleValues(t.state()).reasonOr(""), "");
  // The extension is taken in capitals too, so a stricter name check must not compare it with
  // small letters only.
  EXPECT_TRUE(IsLakeFileName("MERROW.MAP"));
}

// A cell of the lake the boat could not be on: dry, and not where a lake
// with no water starts it.
MapCell DryCell(const GameState& s) {
  // The start cell is left out because a boat may stand there even when it is dry. The search goes
  // down each column in turn and gives the first match, so the same lake always yields the same
  // cell.
  const MapCell start = BoatStartCell(s.lake);
  for (int c = 0; c < kMapColumns; ++c)
    for (int r = 0; r < kMapRows; ++r)
      if (s.lake.depthGrid[c][r] == 0 && !(MapCell{c, r} == start)) return {c, r};
  // ADD_FAILURE marks the test as failed but does not stop it, so a default cell is still returned
  // to the caller.
  ADD_FAILURE() << "the lake has no dry land";
  return {};
}

// Only the position changes. The hung-up flag stays as it was, and that flag decides whether a
// boat on dry land is refused or taken in the tests below.
void PutBoat(GameState& s, MapCell cell) {
  s.boat.column = cell.column;
  s.boat.row = cell.row;
}

// Each value alone is one the record can hold; together with the rest of
// the game they are no game that can be.
TEST(SavedGameFile, ValuesThatCannotGoTogetherAreRefused) {
  // These cases test agreement between items, so several set more than one value to make sure that
  // the intended rule is the one broken. Against the fixture, 100 seconds used with 17279 left
  // makes 17379 and not 21600, and one fish landed is fewer than the two in the livewell.
  struct Case {
    const char* what;  // in the refusal
    void (*damage)(GameState&);
  };
  const Case cases[] = {
      {"the gasoline", [](GameState& s) { s.boat.gasoline = -20; }},
      {"the gasoline",
       [](GameState& s) {
         // A tank may go below zero by no more than the last move burned: 0.5 short against 0.06
         // for a move cannot happen.
         s.boat.gasoline = -0.5;  // more than the last burn took
         s.boat.gasPerMove = 0.06;
       }},
      {"the battery", [](GameState& s) { s.boat.batteryCharge = s.boat.batteryPercent = -5000; }},
      {"the battery", [](GameState& s) { s.boat.batteryPercent = 50; }},
      {"a fishing clock",
       [](GameState& s) {
         // Each part is in its own range, but 6 h 59 min 30 s is 25170 seconds, more than the
         // 21600 of the whole day.
         AnglerState& a = s.angler(Angler::Partner);  // six hours, none of it used
         a.hoursLeft = 6;
         a.minutesLeft = 59;
         a.secondsLeft = 30;
       }},
      {"a fishing clock", [](GameState& s) { s.angler(Angler::Main).secondsUsed = 100; }},
      {"a fishing clock",  // the sum must not overflow where the range already failed
       [](GameState& s) { s.angler(Angler::Main).secondsUsed = std::numeric_limits<int>::min(); }},
      {"the boat's position", [](GameState& s) { PutBoat(s, DryCell(s)); }},
      {"the livewell",
       [](GameState& s) {
         // Total, weight landed and number landed all agree with five fish of 100, and the count
         // of 1 is wrong as well. The refusal expected is for the livewell itself, so the weights
         // are judged before the count.
         AnglerState& a = s.angler(Angler::Main);
         a.livewell = {100, 100, 100, 100, 100};
         a.fishCount = 1;
         a.livewellTotal = a.weightLanded = 500;
         a.fishLanded = 5;
       }},
      {"the livewell's fish count",
       [](GameState& s) {
         // This is the same arrangement with believable weights of 3, which leaves the count of 1
         // against five fish as the fault to be named.
         AnglerState& a = s.angler(Angler::Main);
         a.livewell = {3, 3, 3, 3, 3};
         a.fishCount = 1;
         a.livewellTotal = a.weightLanded = 15;
         a.fishLanded = 5;
       }},
      {"the livewell's fish count",
       [](GameState& s) {
         // The opposite fault: five fish are counted, but no weights are put in the partner's
         // livewell.
         AnglerState& a = s.angler(Angler::Partner);
         a.fishCount = a.fishLanded = 5;
       }},
      {"the livewell's total", [](GameState& s) { s.angler(Angler::Main).livewellTotal = 9; }},
      {"the livewell", [](GameState& s) { s.angler(Angler::Main).livewell[1] = 0.5; }},
      {"the livewell", [](GameState& s) { s.angler(Angler::Main).fishLanded = 1; }},
      {"a tournament total", [](GameState& s) { s.angler(Angler::Partner).tournamentTotal = -3; }},
      {"the weight weighed in", [](GameState& s) { s.angler(Angler::Main).weighedInToday = -1; }},
      {"the field's weights", [](GameState& s) { s.field.totals[4] = -0.25; }},
      {"the wind", [](GameState& s) { s.conditions.windSpeed = 99; }},
      {"the humidity", [](GameState& s) { s.conditions.humidity = 100; }},
      {"the temperatures", [](GameState& s) { s.conditions.airTemperature = 39; }},
      {"the temperatures", [](GameState& s) { s.conditions.waterTemperature = 90; }},
      {"the barometer", [](GameState& s) { s.conditions.barometer = 31.0; }},
      {"the lake's depths",
       [](GameState& s) {
         // The cell is looked up before it is changed, because the search goes by a depth of 0.
         // The saved depths then show water where the saved map has none.
         const MapCell dry = DryCell(s);  // another lake's water
         s.lake.depthGrid[dry.column][dry.row] = 6;
       }},
      {"the fish in the lake",
       [](GameState& s) {
         // The count would be possible in a cell with water. It is refused because the depth there
         // is 0.
         const MapCell dry = DryCell(s);
         s.lake.cellFishCount[dry.column][dry.row] = 2;
       }},
  };
  DayInProgress t;
  auto decoded = std::make_unique<GameState>();
  for (const Case& c : cases) {
    auto damaged = std::make_unique<GameState>(t.state());
    c.damage(*damaged);
    EXPECT_EQ(DecodeSavedGame(SaveBytes(*damaged), *decoded).reasonOr(""),
              std::string("It holds an impossible value: ") + c.what + ".")
        << c.what;
  }
}

// States a real game reaches at the edges of what it can do: they restore.
TEST(SavedGameFile, UnusualStatesAGameReachesAreTaken) {
  // These cases guard the checks against being too strict. Several are the counterparts of refused
  // cases above, so a tightened limit has to satisfy both tables.
  struct Case {
    const char* what;
    void (*change)(GameState&);
  };
  const Case cases[] = {
      {"run aground, hung up on dry land",
       [](GameState& s) {
         // The same move is refused when the boat is not hung up; the flag set on the next line is
         // what makes dry land possible.
         PutBoat(s, DryCell(s));
         s.boat.hungUp = true;
       }},
      {"the tank run dry by the last burn",
       [](GameState& s) {
         // The burn is set along with the shortage because the limit below zero depends on it.
         s.boat.gasPerMove = 2 * GasPerStep(kTopSpeed);  // dragging the anchor
         s.boat.gasoline = -0.1;
       }},
      {"the battery run flat by a trolling move",
       [](GameState& s) {
         // The two battery figures must agree even below zero: the percentage is a hundredth of
         // the charge, so -30 goes with -0.3.
         s.boat.batteryCharge = -30;
         s.boat.batteryPercent = -0.3;
       }},
      {"a clock down to its last second",
       [](GameState& s) {
         AnglerState& a = s.angler(Angler::Main);
         // One second is left and all the others are used, so the two still add up to kDaySeconds.
         a.secondsUsed = kDaySeconds - 1;
         a.hoursLeft = a.minutesLeft = 0;
         a.secondsLeft = 1;
       }},
      {"BIG BERTHA in a full livewell",
       [](GameState& s) {
         AnglerState& a = s.angler(Angler::Main);
         // The four ordinary fish weigh 14.75 together. The total and the weight landed are raised
         // with the heavy fish, or the save would be refused for its total instead.
         a.livewell = {1.0, 2.5, 4.0, 7.25, kBigBerthaWeight};
         a.fishCount = a.fishLanded = 5;
         a.livewellTotal = a.weightLanded = 1.0 + 2.5 + 4.0 + 7.25 + kBigBerthaWeight;
       }},
      {"the weather's extremes",
       [](GameState& s) {
         ConditionsState& w = s.conditions;
         w.windSpeed = 20;
         w.humidity = 99;
         w.airTemperature = 89;
         w.waterTemperature = 50;
         // This works out at 30.9, just under the 31.0 that the table above expects to be refused.
         // The humidity is likewise at its edge: 99 is taken, 100 is not.
         w.barometer = (29 + 280) / 10.0;
       }},
  };
  DayInProgress t;
  auto decoded = std::make_unique<GameState>();
  for (const Case& c : cases) {
    auto changed = std::make_unique<GameState>(t.state());
    c.change(*changed);
    EXPECT_EQ(DecodeSavedGame(SaveBytes(*changed), *decoded).reasonOr(""), "") << c.what;
  }
}

// The restore loads the lake from its file again: a save whose map is not
// the file's as it is now is refused.
TEST(RestoreGame, ALakeFileChangedSinceTheSaveIsRefused) {
  DayInProgress saved("key x\n");
  ASSERT_TRUE(saved.run([](Game& g) { SaveGame(g); }));
  const std::string lake = saved.state().lake.mapFileName.str();
  std::string text = saved.dir.read(lake);
  // The three nested searches find the third line break, and the map begins just after it. In
  // "a\nb\nc\nRR" the breaks are at 1, 3 and 5, so the map starts at 6.
  const size_t mapStart = text.find('\n', text.find('\n', text.find('\n') + 1) + 1) + 1;
  // The new letter differs from the old one whatever that was, and the file keeps its length, so
  // only the map's content is changed.
  text[mapStart] = text[mapStart] == 'R' ? 'A' : 'R';
  saved.dir.write(lake, text);

  // Two later runs are needed: the first has no key and stops with the message on its page, the
  // second answers it so that RestoreGame returns its result.
  auto later = LaterRun(saved.dir);
  EXPECT_FALSE(later->run([](Game& g) { RestoreGame(g); }));  // the message waits
  ExpectText(later->page(), 20, 30, 1, "It holds an impossible value: the lake's map.");
  auto answered = LaterRun(saved.dir, "key x\n");
  // It starts as true, so the false expected below can only have come from the call.
  bool restored = true;
  ASSERT_TRUE(answered->run([&](Game& g) { restored = RestoreGame(g); }));
  EXPECT_FALSE(restored);
  EXPECT_FALSE(answered->state().setup.restoredGame);
}

TEST(RestoreGame, ARefusedFileIsNamedAndChangesNothing) {
  struct Case {
    const char* what;
    // The damage gets both the file's bytes and the state behind them. A case either spoils the
    // bytes directly or encodes a changed copy of the state, which passes the checksum and reaches
    // the later checks.
    void (*damage)(std::string& bytes, const GameState& s);
    const char* line2;
  };
  const Case cases[] = {
      {"flipped byte", [](std::string& b, const GameState&) { b[b.size() / 2] ^= 0x10; },
       "The file is damaged: its checksum does not match."},
      {"cut short", [](std::string& b, const GameState&) { b.resize(b.size() - 100); },
       "The file is incomplete: part of it is missing."},
      {"out of the directory",
       [](std::string& b, const GameState& s) {
         auto out = std::make_unique<GameState>(s);
         out->lake.mapFileName = "../something.map";
         b = EncodeSavedGame(*out);
       },
       "It holds an impossible value: the lake file name."},
      {"lake gone",
       [](std::string& b, const GameState& s) {
         auto gone = std::make_unique<GameState>(s);
         // This name is well formed and gets through the check of the file name. The refusal comes
         // later, when no such lake is found.
         gone->lake.mapFileName = "nowhere.map";
         b = EncodeSavedGame(*gone);
       },
       "The lake it was saved on, nowhere.map, is missing."},
  };
  for (const Case& c : cases) {
    DayInProgress saved;
    std::string bytes = SaveBytes(saved.state());
    c.damage(bytes, saved.state());
    // The bytes are put in the directory directly, without SaveGame, so the first game needs no
    // key for a message.
    saved.dir.write("Tarnwick.SAV", bytes);

    auto later = LaterRun(saved.dir);
    EXPECT_FALSE(later->run([](Game& g) { RestoreGame(g); })) << c.what;  // the message waits
    ExpectText(later->page(), 20, 20, 1, "Sorry....the saved game cannot be restored.");
    ExpectText(later->page(), 20, 30, 1, c.line2);
    ExpectText(later->page(), 20, 40, 1, "Press any key to continue");

    auto answered = LaterRun(saved.dir, "key x\n");
    // The dump is taken after the later run is set up and before the restore, so the comparison at
    // the end shows only what the refused restore did.
    const std::string before = StateDumpJson(answered->state());
    bool restored = true;
    ASSERT_TRUE(answered->run([&](Game& g) { restored = RestoreGame(g); })) << c.what;
    EXPECT_FALSE(restored) << c.what;
    EXPECT_FALSE(answered->state().setup.restoredGame);
    EXPECT_EQ(StateDumpJson(answered->state()), before) << c.what;
  }
}

// The fuzzers' seeds are saves real games wrote: every whole one must pass
// every check, or the fuzzing would start from files the restore refuses.
TEST(SavedGameFile, TheFuzzSeedsAreSavesTheGameTakes) {
  const std::filesystem::path corpus = std::filesystem::path(TARNWICK_SOURCE_DIR) / "fuzz/corpus";
  auto decoded = std::make_unique<GameState>();
  int seen = 0;
  // The two folders hold different things: saved_file has whole files with their header, read by
  // DecodeSavedGame, while saved_game has bare records, read by DecodeSavedState.
  for (const char* folder : {"saved_game", "saved_file"}) {
    for (const auto& entry : std::filesystem::directory_iterator(corpus / folder)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      const std::string file = bytes.str();
      const bool whole = std::string_view(folder) == "saved_file";
      if (!whole && file.size() < SavedRecordSize()) continue;  // completed by the harness
      EXPECT_EQ(
          (whole ? DecodeSavedGame(file, *decoded) : DecodeSavedState(file, *decoded)).reasonOr(""),
          "")
          << entry.path();
      ++seen;
    }
  }
  // The lower bound keeps the test from passing when the folders are empty or hold only records
  // that were skipped as too short.
  EXPECT_GE(seen, 4);
}

#ifndef _WIN32
// (A file-size limit to fail a write with: POSIX systems only.)
// The write fails once the temporary file exists: a file-size limit makes
// the platform's write of the new save fail part way.
struct FileSizeLimit {
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process. With the signal ignored, a write past the limit returns
    // an error instead, which the program can then handle.
    oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without special rights. The limit holds for the whole process, so the object
    // should live no longer than the write under test.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
  }
  rlimit saved{};
  sighandler_t oldHandler;
};

TEST(SaveGame, AnInterruptedSaveLeavesTheOldSaveRestorable) {
  // A single key is enough: the first save uses it, and the second fails in its write before any
  // message asks for one.
  DayInProgress t("key x\n");
  ASSERT_TRUE(t.run([](Game& g) { SaveGame(g); }));
  const std::string first = t.dir.read("Tarnwick.SAV");
  // Bytes, dump and file names are all taken before the state is changed, since they describe the
  // save that must survive.
  const std::string firstDump = StateDumpJson(t.state());
  const auto filesBefore = t.dir.names();

  t.state().angler(Angler::Main).name = "NEVER SAVED";
  t.state().tournament.dayNumber = 3;
  try {
    // Half of the file's size lets the write begin and then fail. The limit is lifted as the
    // exception leaves this block, so the handler and the checks after it run under the old one.
    FileSizeLimit limit(SavedGameFileSize() / 2);
    t.run([](Game& g) { SaveGame(g); });
    ADD_FAILURE() << "the failed write went unreported";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 101);  // the run time's disk write error
  }
  EXPECT_EQ(t.dir.read("Tarnwick.SAV"), first);
  EXPECT_EQ(t.dir.names(), filesBefore);  // the temporary file is gone

  auto later = LaterRun(t.dir);
  // The restore is called directly because a successful one shows no message that would need a
  // key.
  ASSERT_TRUE(RestoreGame(later->g()));
  EXPECT_EQ(StateDumpJson(later->state()), firstDump);
}
#endif

}  // namespace
}  // namespace tw::testing
