// Part of Tarnwick, under the MIT licence (see LICENSE).
// The honor rolls: the record files, the sort and the thresholds, the
// certificates, the Hall of Fame, both boards and the printouts.
#include "tournament/honor_rolls.h"

#include <gtest/gtest.h>

#include "tournament/big_bertha.h"
#include "tournament/records_rig.h"
#include "tournament/weigh_in.h"
#include "ui/tune_player.h"

namespace tw::testing {
namespace {

// What the default records hold in memory: the files say "Risky River" and "Hollis Vantreese", and
// loading puts the text in upper case, so the board tests compare with capitals.
const std::string kDefaultArea = "RISKY RIVER";
const std::string kDefaultAngler = "HOLLIS VANTREESE";

// A record file of records with these weights, each holder named by place.
std::string RollFile(const std::vector<std::string>& weights) {
  std::vector<std::string> lines;
  // Five lines make a record, in file order: area, weight, angler, date, skill. RollFile({"9.9"})
  // gives Lake A, 9.9, Holder 1, 2/3/95, INT. Fewer than ten weights make a short file, whose
  // remaining places load as empty records.
  for (size_t k = 0; k < weights.size(); ++k)
    for (const std::string& field :
         {std::string("Lake ") + char('A' + k), weights[k], "Holder " + std::to_string(k + 1),
          std::string("2/3/95"), std::string("INT")})
      lines.push_back(field);
  return CrLfLines(lines);
}

// The weights in place order as their stored text, not as numbers, so a test can tell "heavy" from
// an empty weight although both count as 0.
std::vector<std::string> Weights(const HonorRoll& roll) {
  std::vector<std::string> weights;
  for (const HonorRecord& r : roll) weights.push_back(r.weight.str());
  return weights;
}

// The rig with both record files as a fresh run leaves them, read in.
struct FreshRecords : RecordsGame {
  // The base constructor has already pointed the game's files at the test's own directory when
  // this body runs. Preparing the rolls any earlier would look for them in the wrong place.
  explicit FreshRecords(const std::string& script = "") : RecordsGame(script) {
    PrepareHonorRollFiles(g());
  }
  const HonorRollsState& rolls() { return state().honorRolls; }
};

// The message box's lines as drawn, line 1 at y = 20.
void ExpectMessage(const Page& page, const std::vector<std::string>& lines) {
  // The third line, for example, is looked for at y = 40. Just the lines passed in are compared,
  // so a test may give the first few lines of a longer message.
  for (size_t k = 0; k < lines.size(); ++k) ExpectText(page, 20, 20 + 10 * int(k), 1, lines[k]);
}

// The 8 x 8 text centred on (x, y) reads as expected.
void ExpectCentred(const Page& page, int x, int y, const std::string& text) {
  // Half of an 8-pixel character is 4, so ten characters centred on x = 230 start at 190. The size
  // is turned into an int before the subtraction to keep the arithmetic signed.
  ExpectText(page, x - int(text.size()) * 4, y - 4, 8, text);
}

TEST(RecordFiles, DefaultsAreWrittenOnlyWhereNoFileCanBeRead) {
  RecordsGame t;
  const std::string kept = RollFile({"9.9"});
  t.dir.write("bigs.txt", kept);  // names are matched without regard to case
  CreateDefaultHonorRolls(t.g());
  EXPECT_EQ(t.dir.read("bigs.txt"), kept);
  std::vector<std::string> record = {"Risky River", "6.0", "Hollis Vantreese", "1/23/92", "PRO"};
  std::vector<std::string> lines;
  for (int k = 0; k < 10; ++k) lines.insert(lines.end(), record.begin(), record.end());
  EXPECT_EQ(t.dir.read("BIGF.TXT"), CrLfLines(lines));
  // The lower-case file has to count as the roll. hasExactly() compares the spelling in the folder
  // listing, because has() would find bigs.txt under this name too where the file system ignores
  // case.
  EXPECT_FALSE(t.dir.hasExactly("BIGS.TXT"));

  const std::string bigFish = t.dir.read("BIGF.TXT");
  // Now the other half is missing: the big fish file exists and the heavy stringer file does not,
  // so each file is shown to be decided on its own.
  std::filesystem::remove(t.dir.path / "bigs.txt");
  CreateDefaultHonorRolls(t.g());
  EXPECT_EQ(t.dir.read("BIGF.TXT"), bigFish);
  // The two default rolls differ in the weight alone, 6.0 against 20.0, so the same five fields
  // serve for both.
  record[1] = "20.0";
  lines.clear();
  for (int k = 0; k < 10; ++k) lines.insert(lines.end(), record.begin(), record.end());
  EXPECT_EQ(t.dir.read("BIGS.TXT"), CrLfLines(lines));
}

TEST(RecordFiles, LoadingUpperCasesCutsAndStopsAfterTenRecords) {
  RecordsGame t;
  std::vector<std::string> lines = {"the longest lake name of them all", "7.25",
                                    "bartholomew fennimore-quist", "12/31/99", "PRO (PRAC)"};
  // Ten more records of 1.0, of which only nine fit, and a partial one.
  for (int k = 0; k < 10; ++k)
    lines.insert(lines.end(), {"Lake", "1.0", "Angler", "1/1/01", "NOV"});
  // Eleven full records, 55 lines, of which the first 50 are used. The 7.25 is heavier than the
  // rest and so stays in place 1 after the sort, where the cut names can be checked.
  t.dir.write("BIGF.TXT", CrLfLines(lines));
  // Three lines of a five-line record: area, weight and angler are there, date and skill are not.
  t.dir.write("BIGS.TXT", CrLfLines({"Short Pond", "21.5", "only two"}));
  LoadHonorRolls(t.g());
  const HonorRollsState& h = t.state().honorRolls;

  const HonorRecord& top = h.bigFish[0];
  EXPECT_EQ(top.area, "THE LONGEST LAKE N");  // upper case, 18 characters
  EXPECT_EQ(top.angler, "BARTHOLOMEW FENN");  // upper case, 16 characters
  EXPECT_EQ(top.skill, "PRO (PRAC)");
  for (int k = 1; k < 10; ++k) EXPECT_EQ(h.bigFish[k].area, "LAKE") << k;
  EXPECT_DOUBLE_EQ(h.bigFishTenth, 1.0);

  // A record cut short by the end of the file keeps empty fields; the
  // empty records sort last as weight 0.
  EXPECT_EQ(h.heavyStringer[0].area, "SHORT POND");
  EXPECT_EQ(h.heavyStringer[0].angler, "ONLY TWO");
  EXPECT_EQ(h.heavyStringer[0].date, "");
  for (int k = 1; k < 10; ++k) EXPECT_TRUE(h.heavyStringer[k].area.empty()) << k;
  EXPECT_DOUBLE_EQ(h.heavyStringerTenth, 0.0);
}

// Names with accents are kept as the character set's bytes: read back
// upper-cased within it (ñ -> Ñ; ë has no capital), written as they are.
TEST(RecordFiles, AccentedNamesReadBackAndAreWrittenAsTheyAre) {
  RecordsGame t;
  // A hex escape swallows every hex digit after it, so the character following each one matters:
  // m, a blank and o end these escapes. A name with a letter from a to f there would need its
  // literal split in two.
  std::vector<std::string> lines = {"Lac Cl\x82ment", "8.5", "zo\x89 mu\xA4oz", "6/1/24", "PRO"};
  for (int k = 0; k < 9; ++k) lines.insert(lines.end(), {"Lake", "1.0", "Angler", "1/1/01", "NOV"});
  t.dir.write("BIGF.TXT", CrLfLines(lines));
  // Loading needs both files, so the heavy stringer roll is supplied although nothing in it is
  // checked. One record is enough.
  t.dir.write("BIGS.TXT", RollFile({"20.0"}));
  LoadHonorRolls(t.g());
  const HonorRecord& top = t.state().honorRolls.bigFish[0];
  EXPECT_EQ(top.area, "LAC CL\x90MENT");
  EXPECT_EQ(top.angler, "ZO\x89 MU\xA5OZ");

  // What is saved is the table in memory, so the capitals made by loading go into the file and the
  // original lower case is gone after one load and save.
  SaveHonorRolls(t.g());
  std::vector<std::string> saved = {"LAC CL\x90MENT", "8.5", "ZO\x89 MU\xA5OZ", "6/1/24", "PRO"};
  for (int k = 0; k < 9; ++k) saved.insert(saved.end(), {"LAKE", "1.0", "ANGLER", "1/1/01", "NOV"});
  EXPECT_EQ(t.dir.read("BIGF.TXT"), CrLfLines(saved));
}

TEST(RecordFiles, AMissingFileAtTheLoadIsARunTimeError) {
  RecordsGame t;
  // With the heavy stringer file in place, the big fish file is the one that can stop the load.
  t.dir.write("BIGS.TXT", RollFile({"20.0"}));
  // Caught by hand because the exit code matters as well as the exception. The ADD_FAILURE is
  // reached when nothing is thrown, which would otherwise let the test pass.
  try {
    LoadHonorRolls(t.g());
    ADD_FAILURE() << "the load went on without BIGF.TXT";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 2);  // file not found
  }
}

TEST(SortHonorRolls, TheExchangeSortLeavesEqualWeightsWhereItPutsThem) {
  GameState s;
  const std::vector<std::string> weights = {"5", "7",    "5", "9", "heavy",
                                            "5", "12.5", "",  "7", "0.5"};
  // Each holder is a letter for the starting place, a to j, so the order of the letters after the
  // sort shows how equal weights moved.
  for (size_t k = 0; k < weights.size(); ++k) {
    s.honorRolls.bigFish[k].weight = weights[k];
    s.honorRolls.bigFish[k].angler = std::string(1, char('a' + k));
  }
  // Swapping place 1 with every heavier record further down brings b (7), d (9) and g (12.5) there
  // in turn, leaving g a c b e f d h i j after the first pass. Going on the same way from place 2
  // gives the order below; a different sorting method could keep the weights right and still
  // change the order of the holders.
  SortHonorRolls(s);
  std::string holders;
  for (const HonorRecord& r : s.honorRolls.bigFish) holders += r.angler.str();
  // Heaviest first; the three 5s come out in reverse (a stable sort would
  // give a c f), and texts that are no number weigh 0.
  EXPECT_EQ(holders, "gdbifcajeh");
  EXPECT_EQ(Weights(s.honorRolls.bigFish),
            (std::vector<std::string>{"12.5", "9", "7", "7", "5", "5", "5", "0.5", "heavy", ""}));
}

TEST(Thresholds, ComeFromTheTenthRecords) {
  struct Case {
    const char* bigFishTenth;
    double bigFish;
    const char* heavyTenth;
    double heavy;
  };
  // The whole text has to be a number: a leading blank is accepted, but "7.5 lb" counts as 0, as
  // do nan and infinities. The big fish weight is cut to five characters first, so "123.456"
  // becomes "123.4", while the heavy stringer weight is read in full.
  const Case cases[] = {
      {"6.0", 6.0, "20.0", 20.0},
      {"6.12345", 6.123, "21.12345", 21.12345},  // big fish: its first five characters
      {"123.456", 123.4, "123.456", 123.456},
      {"lots", 0.0, "", 0.0},  // no number
      {"nan", 0.0, "-inf", 0.0},
      {" 7.5", 7.5, "7.5 lb", 0.0},
  };
  ScriptedUi ui;
  for (const Case& c : cases) {
    // The tenth-place weights are read from whatever stands in place 10.
    ui.state().honorRolls.bigFish.back().weight = c.bigFishTenth;
    ui.state().honorRolls.heavyStringer.back().weight = c.heavyTenth;
    // The thresholds are numbers kept beside the rolls, so a changed weight text has no effect
    // until they are refreshed. The same state serves all the cases, and without this call a case
    // would see the previous one's values.
    RefreshTenthPlaceWeights(ui.g());
    EXPECT_DOUBLE_EQ(BigFishTenthWeight(ui.g()), c.bigFish) << c.bigFishTenth;
    EXPECT_DOUBLE_EQ(HeavyStringerTenthWeight(ui.g()), c.heavy) << c.heavyTenth;
  }
}

TEST(Thresholds, ABigFishMustBeHeavierThanTheTenthAndAtLeastOnePound) {
  FreshRecords t;
  EXPECT_FALSE(EarnsBigFishRecord(t.g(), 6.0));  // equal does not qualify
  EXPECT_TRUE(EarnsBigFishRecord(t.g(), 6.01));
  // Set directly, without a refresh, so that the one-pound floor decides alone: 0.99 beats a tenth
  // of 0 and is still refused. The floor itself qualifies, unlike a weight equal to the tenth.
  t.state().honorRolls.bigFishTenth = 0.0;  // a roll of fewer than ten records
  EXPECT_FALSE(EarnsBigFishRecord(t.g(), 0.99));
  EXPECT_TRUE(EarnsBigFishRecord(t.g(), 1.0));
}

TEST(AwardBigFish, TheOfficialsCertificate) {
  FreshRecords t;
  // The fanfare needs both the tune player set up and the sound switched on; the next test leaves
  // the sound alone and expects no note.
  InitTunePlayer(t.g());
  t.state().screen.soundOn = true;
  t.state().tournament.currentFishWeight = 8.5;
  // run() gives false when the script runs out of keys while the game still waits for one. With no
  // script the certificate therefore stays on the page to be read.
  EXPECT_FALSE(t.run([](Game& g) { AwardBigFish(g, Angler::Partner); }));
  ExpectMessage(t.page(),
                {"SID OKAFOR....", "A nearby official has noticed the large fish",
                 "you just caught and believes it is one of the",
                 "TOP TEN biggest fish! After weighing the fish",
                 "and checking his record book, he presents you",
                 "with a beautiful certificate and adds your", "name to the record plaque!"});
  // The fanfare starts on its first note, 200 Hz.
  EXPECT_NE(t.backend->soundLog().find(" 200\n"), std::string::npos) << t.backend->soundLog();
}

TEST(AwardBigFish, TheFishGoesOnThePlaqueWithTheSkillOfTheDay) {
  using enum Skill;
  struct Case {
    Skill skill;
    bool practice;
    const char* text;
  };
  for (const Case& c : {Case{Novice, false, "NOV"}, Case{Intermediate, false, "INT"},
                        Case{Professional, true, "PRO (PRAC)"}}) {
    FreshRecords t("key x\n");
    InitTunePlayer(t.g());
    t.state().setup.skill = c.skill;
    t.state().setup.practice = c.practice;
    // Heavier than the default tenth of 6.0, and with a third decimal to show that the record's
    // weight is rounded to two: 7.349 becomes "7.35".
    t.state().tournament.currentFishWeight = 7.349;
    ASSERT_TRUE(t.run([](Game& g) { AwardBigFish(g, Angler::Main); }));
    // The silent game plays no fanfare.
    EXPECT_EQ(t.backend->soundLog().find(" 200\n"), std::string::npos);
    const HonorRecord& top = t.state().honorRolls.bigFish[0];
    // Twenty characters, more than the 18 that loading keeps: a new record holds the full name in
    // memory and in the file, and is cut when the file is next loaded.
    EXPECT_EQ(top.area, "GLASSWATER RESERVOIR");
    EXPECT_EQ(top.weight, "7.35");
    EXPECT_EQ(top.angler, "MARGE TOLLIVER");
    EXPECT_EQ(top.date, "6/6/26");  // the headless calendar's date
    EXPECT_EQ(top.skill, c.text);
    // The new fish pushes out one of ten default records of 6.0, so nine of them still fill places
    // 2 to 10 and the threshold does not move.
    EXPECT_DOUBLE_EQ(t.state().honorRolls.bigFishTenth, 6.0);
    // Written to the file at once, and read back the same.
    const auto lines = t.platform->files.readLines("BIGF.TXT", kRollFileLimit).value();
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5),
              (std::vector<std::string>{"GLASSWATER RESERVOIR", "7.35", "MARGE TOLLIVER", "6/6/26",
                                        c.text}));
    // Ten records of five lines: the roll keeps its length, and the record pushed out is not left
    // at the end of the file.
    EXPECT_EQ(lines.size(), 50u);
  }
}

// The date is given as year, month, day and written as month, day, year. Month and day are not
// padded, but the year keeps both digits, so 2005 gives "05" and 2000 gives "00".
TEST(RecordDate, MonthDayAndTwoDigitYearWithoutLeadingZeros) {
  EXPECT_EQ(RecordDate({1992, 1, 23}), "1/23/92");
  EXPECT_EQ(RecordDate({2005, 11, 4}), "11/4/05");
  EXPECT_EQ(RecordDate({2000, 7, 9}), "7/9/00");
}

TEST(SaveHonorRolls, WithoutTheBigFishFileNothingIsWritten) {
  FreshRecords t;
  const std::string heavy = t.dir.read("BIGS.TXT");
  std::filesystem::remove(t.dir.path / "BIGF.TXT");
  // A new weight in place 10 gives the save something to write. The heavy stringer file is still
  // there, yet must stay as it was: the missing big fish file stops the save before either roll is
  // written.
  t.state().honorRolls.heavyStringer.back().weight = "99.0";
  EXPECT_FALSE(t.run(SaveHonorRolls));
  ExpectMessage(t.page(), {"Cannot save your records...file not found"});
  EXPECT_FALSE(t.dir.has("BIGF.TXT"));
  EXPECT_EQ(t.dir.read("BIGS.TXT"), heavy);
  // The tables keep the new record, sorted to the top.
  EXPECT_EQ(t.state().honorRolls.heavyStringer[0].weight, "99.0");
}

TEST(HallOfFame, TheSkillDecidesBetweenTheWordsAndTheRecord) {
  using enum Skill;
  struct Case {
    Skill skill;
    bool practice;
    const char* line4;  // the line that tells them apart
    // The skill text expected in the record, or null where the total must stay off the roll.
    const char* recorded;
  };
  const Case cases[] = {
      {Novice, false, "had been fishing in INTERMEDIATE or PRO skill", nullptr},
      {Professional, true, "had not been fishing in PRACTICE MODE your", nullptr},
      {Intermediate, false, "weights on record! The officials are adding", "INT"},
      {Professional, false, "weights on record! The officials are adding", "PRO"},
  };
  for (const Case& c : cases) {
    // Without a key the run stops at the message, whose text is checked; with one it finishes, and
    // the roll is checked. A new game each time keeps one case's record out of the next.
    for (const bool answered : {false, true}) {
      FreshRecords t(answered ? "key x\n" : "");
      t.state().setup.skill = c.skill;
      t.state().setup.practice = c.practice;
      // Above the default tenth of 20.0, so the weight qualifies in every case and the skill
      // settings alone decide. It is recorded as "31.46".
      t.state().angler(Angler::Main).tournamentTotal = 31.456;
      const bool done = t.run([](Game& g) { CheckHallOfFame(g, Angler::Main); });
      EXPECT_EQ(done, answered);
      if (!answered) {
        ExpectText(t.page(), 20, 20, 1, "MARGE TOLLIVER....");
        ExpectText(t.page(), 20, 30, 1, "Congratulations! The total weight of the fish");
        ExpectText(t.page(), 20, 50, 1, c.line4);
        continue;
      }
      const HonorRecord& top = t.state().honorRolls.heavyStringer[0];
      if (!c.recorded) {
        EXPECT_EQ(top.weight, "20.0") << DigitOf(c.skill) << c.practice;
        continue;
      }
      EXPECT_EQ(top.weight, "31.46");
      EXPECT_EQ(top.skill, c.recorded);
      EXPECT_EQ(t.platform->files.readLines("BIGS.TXT", kRollFileLimit).value()[1], "31.46");
    }
  }
}

TEST(HallOfFame, AfterTheLastWeighInTheMainPlayersRecordMayRaiseTheBar) {
  // Nine totals of 30 lb and a tenth of 21: the main player's 25 lb takes
  // the tenth place and raises it, so the partner's 23 lb no longer counts.
  RecordsGame t("key Space\nkey Space\nkey Space\nkey Space\n");
  t.dir.write("BIGS.TXT", RollFile({"30.0", "30.0", "30.0", "30.0", "30.0", "30.0", "30.0", "30.0",
                                    "30.0", "21.0"}));
  // The roll written above is kept, as the file can be read, and the big fish file is made with
  // its defaults.
  PrepareHonorRollFiles(t.g());
  GameState& s = t.state();
  s.setup.skill = Skill::Intermediate;
  s.tournament.dayNumber = 3;
  s.tournament.aeratorSeconds = 100000;  // no dead fish
  // The weigh-in adds the livewell to the running total: 20 + 5 = 25 lb here and 19 + 4 = 23 lb
  // for the partner. Both beat the 21 in place 10 at the start, so the result depends on the main
  // player being handled first.
  s.angler(Angler::Main).tournamentTotal = 20.0;
  s.angler(Angler::Main).livewell = {5.0, 0, 0, 0, 0};
  s.angler(Angler::Partner).tournamentTotal = 19.0;
  s.angler(Angler::Partner).livewell = {4.0, 0, 0, 0, 0};
  ASSERT_TRUE(t.run(ShowDayResults));
  const HonorRoll& heavy = s.honorRolls.heavyStringer;
  EXPECT_EQ(heavy[9].weight, "25.00");
  EXPECT_EQ(heavy[9].angler, "MARGE TOLLIVER");
  EXPECT_DOUBLE_EQ(s.honorRolls.heavyStringerTenth, 25.0);
  for (const HonorRecord& r : heavy) EXPECT_NE(r.angler, "SID OKAFOR");
}

TEST(HallOfFame, BothAnglersEnterWhenTheTenthPlaceStaysPut) {
  RecordsGame t("key Space\nkey Space\nkey Space\nkey Space\n");
  PrepareHonorRollFiles(t.g());
  GameState& s = t.state();
  s.setup.skill = Skill::Professional;
  s.tournament.dayNumber = 3;
  s.tournament.aeratorSeconds = 100000;
  // The totals become 25.50 and 22.25. The main player's record pushes out one of ten defaults of
  // 20.0, another 20.0 takes place 10, and the partner's 22.25 still beats it.
  s.angler(Angler::Main).tournamentTotal = 20.0;
  s.angler(Angler::Main).livewell = {5.5, 0, 0, 0, 0};
  s.angler(Angler::Partner).tournamentTotal = 19.0;
  s.angler(Angler::Partner).livewell = {3.25, 0, 0, 0, 0};
  ASSERT_TRUE(t.run(ShowDayResults));
  const HonorRoll& heavy = s.honorRolls.heavyStringer;
  EXPECT_EQ(heavy[0].angler, "MARGE TOLLIVER");
  EXPECT_EQ(heavy[0].weight, "25.50");
  EXPECT_EQ(heavy[1].angler, "SID OKAFOR");
  EXPECT_EQ(heavy[1].weight, "22.25");
  EXPECT_EQ(heavy[1].skill, "PRO");
  EXPECT_EQ(t.platform->files.readLines("BIGS.TXT", kRollFileLimit).value()[7], "SID OKAFOR");
}

// A hand-edited roll whose last two places weigh less than nothing: the
// empty partner's 0.00 lb would beat them, whether or not the main player's
// record has raised the tenth place to -5.
TEST(HallOfFame, InAOnePlayerGameNoPartnerNeverEnters) {
  struct Case {
    double mainTotal;
    bool mainEnters;
  };
  // The livewells are left alone, so these are the final totals. 20 beats the -6 in place 10 and
  // lands in place 9, moving the -5 to place 10. -10 does not beat it, and the ninth holder stays
  // where he was.
  for (const Case& c : {Case{20.0, true}, Case{-10.0, false}}) {
    SCOPED_TRACE(c.mainTotal);
    RecordsGame t("key Space\nkey Space\nkey Space\nkey Space\n");
    t.dir.write("BIGS.TXT", RollFile({"30.0", "30.0", "30.0", "30.0", "30.0", "30.0", "30.0",
                                      "30.0", "-5.0", "-6.0"}));
    PrepareHonorRollFiles(t.g());
    GameState& s = t.state();
    s.setup.skill = Skill::Intermediate;
    // A game without a partner is set up by hand in three places: the flag, the partner's name and
    // his slot in the field.
    s.setup.noPartner = true;
    s.angler(Angler::Partner).name = "NO PARTNER";
    s.field.roster[kPartnerSlot] = "Unknown Angler";
    s.tournament.dayNumber = 3;
    s.tournament.aeratorSeconds = 100000;
    s.angler(Angler::Main).tournamentTotal = c.mainTotal;
    ASSERT_TRUE(t.run(ShowDayResults));
    const HonorRoll& heavy = s.honorRolls.heavyStringer;
    for (const HonorRecord& r : heavy) EXPECT_NE(r.angler, "NO PARTNER");
    EXPECT_EQ(t.dir.read("BIGS.TXT").find("NO PARTNER"), std::string::npos);
    EXPECT_EQ(heavy[8].angler, c.mainEnters ? "MARGE TOLLIVER" : "HOLDER 9");
  }
}

TEST(Printouts, BothRollsLineForLine) {
  GameState s;
  HonorRoll roll;
  // The records go straight into the table, past the cuts made by loading, so the shortened names
  // in the first printed line come from the report itself.
  roll.fill({"RISKY RIVER", "6.0", "HOLLIS VANTREESE", "1/23/92", "PRO"});
  roll[0] = {"GLASSWATER RESERVOIR WEST", "11.75", "MAXIMILIAN DE LA ROSA", "6/6/26", "PRO (PRAC)"};
  s.honorRolls.bigFish = roll;
  s.honorRolls.heavyStringer = roll;
  // Every column is right-aligned, and the columns end at characters 18, 30, 50, 62 and 74. Area
  // and angler are cut to 18 and 16 characters first, so a long name cannot push the later columns
  // out of line.
  const std::string top =
      "GLASSWATER RESERVO       11.75    MAXIMILIAN DE LA      6/6/26  PRO (PRAC)";
  const std::string rest =
      "       RISKY RIVER         6.0    HOLLIS VANTREESE     1/23/92         PRO";
  std::vector<std::string> records = {top};
  records.insert(records.end(), 9, rest);

  std::vector<std::string> big = {
      "Tarnwick BIG FISH HONOR ROLL", " ",
      "      FISHING AREA       WEIGHT         ANGLER           DATE        SKILL",
      std::string(75, '-')};
  big.insert(big.end(), records.begin(), records.end());
  EXPECT_EQ(BigFishReport(s), big);

  // The records print the same in both reports, but the title and the spacing of the column
  // headings differ, so the headings are spelled out separately.
  std::vector<std::string> heavy = {
      " Tarnwick HEAVY STRINGER HONOR ROLL", " ",
      "      FISHING AREA       WEIGHT            ANGLER        DATE         SKILL",
      std::string(75, '-')};
  heavy.insert(heavy.end(), records.begin(), records.end());
  EXPECT_EQ(HeavyStringerReport(s), heavy);
}

TEST(Boards, WithoutRecordsThereIsNothingToShow) {
  // The plain rig, whose rolls have not been prepared or loaded, unlike FreshRecords.
  RecordsGame t;
  EXPECT_FALSE(t.run(ShowHonorRolls));
  ExpectMessage(t.page(), {"Record information is not available...."});
}

TEST(Boards, TheBigFishBoard) {
  FreshRecords t;
  EXPECT_FALSE(t.run(ShowHonorRolls));
  // Pixels are addressed as page[y][x], row first, while the text helpers take x before y.
  const Page& page = t.page();
  EXPECT_EQ(page[290][300], 6);   // the brown board
  EXPECT_EQ(page[200][150], 15);  // thick white edge, left and top
  EXPECT_EQ(page[52][300], 15);
  EXPECT_EQ(page[299][300], 8);  // thick dark grey edge, bottom and right
  EXPECT_EQ(page[200][464], 8);
  // Ten plaques in two columns 155 pixels apart and five rows 45 apart. The points tested lie on
  // each plaque's face and edges and in the gaps around it, where the board's brown must show
  // through.
  for (int left : {160, 315})
    for (int top : {70, 115, 160, 205, 250}) {
      EXPECT_EQ(page[top + 35][left + 3], 14) << left << ", " << top;  // yellow plaque
      EXPECT_EQ(page[top + 20][left], 15) << left << ", " << top;      // white left edge
      EXPECT_EQ(page[top][left + 70], 15) << left << ", " << top;      // and top edge
      EXPECT_EQ(page[top + 42][left + 70], 6) << left << ", " << top;  // board between
      EXPECT_EQ(page[top + 20][307], 6) << top;
    }
  ExpectText(page, 185, 57, 7, "Tarnwick BIG FISH Honor Roll");
  for (int x : {230, 385})
    for (int y = 76; y <= 256; y += 45) {
      ExpectCentred(page, x, y, kDefaultAngler);
      ExpectCentred(page, x, y + 10, "6.0 lb. 1/23/92");
      ExpectCentred(page, x, y + 20, kDefaultArea);
      ExpectCentred(page, x, y + 30, "SKILL: PRO");
    }
  ExpectMessage(page,
                {"Press P to print Big Fish records", "Any other key to see Heavy Stringers"});
}

TEST(Boards, TheHeavyStringerBoardThenTheScreenComesBack) {
  // One key leaves the big fish board, and the script then ends with the heavy stringer board
  // still on the page.
  FreshRecords t("key x\n");
  // Place 10 is the bottom plaque of the right column, centred on x = 385. The 17 characters kept
  // end in a blank, which counts in the centring, so the text starts at 385 - 68 = 317.
  t.state().honorRolls.heavyStringer[9].area = "A VERY LONG LAKE NAME";
  EXPECT_FALSE(t.run(ShowHonorRolls));
  const Page& page = t.page();
  ExpectText(page, 165, 57, 7, "Tarnwick HEAVY STRINGER Honor Roll");
  ExpectCentred(page, 230, 76 + 10, "20.0lb. 1/23/92");
  ExpectCentred(page, 385, 256 + 20, "A VERY LONG LAKE ");  // 17 characters
  ExpectMessage(page, {"Press P to print Heavy Stringer records", "Any other key to continue"});

  FreshRecords done("key x\nkey x\n");
  // Copied by value before the boards are drawn; a reference would follow the drawing and the
  // comparison would prove nothing.
  const Page untouched = done.page();
  ASSERT_TRUE(done.run(ShowHonorRolls));
  EXPECT_TRUE(done.page() == untouched);
  EXPECT_TRUE(done.printed().empty());
}

TEST(Boards, PPrintsEachRoll) {
  // One key for each board: printing also moves on to the next board, and P works in either case.
  FreshRecords t("key p\nkey P\n");
  ASSERT_TRUE(t.run(ShowHonorRolls));
  std::vector<std::string> expected = BigFishReport(t.state());
  expected.push_back("\f");
  for (const std::string& line : HeavyStringerReport(t.state())) expected.push_back(line);
  expected.push_back("\f");
  EXPECT_EQ(t.printed(), expected);
}

TEST(BigBertha, TheCertificateOnP) {
  RecordsGame t("key p\n");
  // Set beforehand so that the check after the award shows it being cleared.
  t.state().tournament.bigFishHooked = true;
  ASSERT_TRUE(t.run([](Game& g) { AwardBigBertha(g, Angler::Main); }));
  EXPECT_FALSE(t.state().tournament.bigFishHooked);
  EXPECT_EQ(t.printed(),
            (std::vector<std::string>{
                "                 Official Tarnwick BIG BERTHA Award, v1.1", " ", " ",
                "This is to certify that MARGE TOLLIVER has successfully overcome all odds", " ",
                "and caught the largest fish in GLASSWATER RESERVOIR on 6/6/26. It is with great",
                " ", "pleasure that this certificate is awarded.", " ", "\f"}));
}

TEST(BigBertha, TheAnnouncementAndNoPaperWithoutP) {
  {
    RecordsGame t;
    t.state().tournament.bigFishHooked = true;
    // The script is empty, so the run stops at the prompt. The flag is already cleared by then,
    // without waiting for the answer.
    EXPECT_FALSE(t.run([](Game& g) { AwardBigBertha(g, Angler::Partner); }));
    ExpectMessage(t.page(), {"SID OKAFOR.....CONGRATULATIONS!!",
                             "It has been determined that you have caught BIG BERTHA!",
                             "She is the largest fish in the lake. If you have a printer",
                             "connected, press P to print your special certificate.",
                             "Press P to print your certificate...."});
    EXPECT_FALSE(t.state().tournament.bigFishHooked);
  }
  RecordsGame t("key Enter\n");
  ASSERT_TRUE(t.run([](Game& g) { AwardBigBertha(g, Angler::Main); }));
  EXPECT_TRUE(t.printed().empty());
}

}  // namespace
}  // namespace tw::testing
