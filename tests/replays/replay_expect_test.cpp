// Part of Tarnwick, under the MIT licence (see LICENSE).
// The replay suite's own machinery: reading the two files, holding a run
// against its expectations, and rewriting them in update mode.
#include "replays/replay_expect.h"

#include <gtest/gtest.h>

namespace tw::testing {
namespace {

using nlohmann::json;

// Tests the parsers, the comparison and the update on short texts, without playing a game. One
// small hand-made outcome stands in for a run, and the tests that compare or update take it from
// SmallOutcome, so changing a value there shifts the expected messages in several of them. Expect
// parses a text that should be valid, and Compare adds the outcome and one golden text to get the
// list of differences.
ReplayOutcome SmallOutcome() {
  ReplayOutcome o;
  o.ranOut = true;
  // 17.100000000000001 and 17.1 read as the same double, and dumping it gives the shorter form,
  // hence the "17.1" in the messages below.
  o.state = json::parse(
      R"({"day": 2, "lakeName": "CORVANE RESERVOIR",
          "anglers": [{"tournamentTotal": 17.100000000000001, "livewell": [0, 1.5]}]})");
  // Row 12, column 30, which an expect line writes as "pixel 30 12". The rest of the page stays 0.
  o.page[12][30] = 3;
  o.printer = "Tournament Standings: Day 2\r\n 1.  Homer\r\n\f\r\n";
  // 440 Hz sounds from 100 to 350, so for 250 ms. The 800 Hz at the end has no later change and so
  // no length.
  o.soundLog = "100 440\n350 0\n900 800\n";
  o.palette = kStandardPalette;
  return o;
}

ReplayExpect Expect(const std::string& text) {
  std::string problem;
  auto e = ParseReplayExpect(text, problem);
  EXPECT_TRUE(e) << problem;
  // A text that fails to parse is reported above and goes on as an empty list, so the test fails
  // without reading an empty optional.
  return e.value_or(ReplayExpect{});
}

std::vector<std::string> Compare(const std::string& text, const std::string& golden = "") {
  // The same golden text is returned whatever file name the line gives.
  return CompareOutcome(Expect(text), SmallOutcome(), [&](const std::string&) { return golden; });
}

// Covers the loose matches as well: 0.0 against the integer 0 inside an array, and one pixel given
// both as index and as colour.
TEST(ReplayExpect, AMatchingRunHasNoDifferences) {
  EXPECT_TRUE(Compare("# a comment\n"
                      "exit = none\n"
                      "state day = 2\n"
                      "state anglers[0].tournamentTotal = 17.1\n"
                      "state anglers[0].livewell = [0.0, 1.5]\n"
                      "state lakeName = \"CORVANE RESERVOIR\"\n"
                      "pixel 30 12 = 3\n"
                      "pixel 30 12 = #00AAAA\n"
                      "pixel 0 0 = #000000\n"
                      "printer contains \" 1.  Homer\"\n"
                      "printer matches x.printer\n"
                      "sound contains 440 250\n",
                      "Tournament Standings: Day 2\r\n 1.  Homer\r\n\f\r\n")
                  .empty());
}

// Each line misses in its own way: a tone 1 ms too long, a path past the end of the array, and a
// "?" that counts as a difference although the value exists.
TEST(ReplayExpect, EveryDifferenceIsNamedInFileOrder) {
  const auto d = Compare(
      "state anglers[0].tournamentTotal = 18.42\n"
      "exit = 0\n"
      "state anglers[1].name = \"X\"\n"
      "state day = ?\n"
      "pixel 30 12 = 1\n"
      "printer contains \"FINAL\"\n"
      "printer matches x.printer\n"
      "sound contains 440 251\n",
      "Tournament Standings: Day 2\r\n 2.  Homer\r\n\f\r\n");
  const std::vector<std::string> want = {
      "state anglers[0].tournamentTotal: expected 18.42, got 17.1",
      "exit: expected 0, got none",
      "state anglers[1].name: not in the state dump",
      "state day: no expected value yet (got 2)",
      "pixel 30 12: expected 1, got 3",
      "printer contains \"FINAL\": not printed",
      "printer matches x.printer: line 2: expected \" 2.  Homer\\r\\n\", got \" 1.  Homer\\r\\n\"",
      "sound contains 440 251: no such tone in the sound log",
  };
  // Comparing the whole list pins the order and the number of messages, not just their wording.
  EXPECT_EQ(d, want);
}

TEST(ReplayExpect, APrintoutCutShortIsNamedWhereItEnds) {
  // Here the golden text ends first, after one line, so the run's second line is the surplus.
  const auto d = Compare("printer matches x.printer\n", "Tournament Standings: Day 2\r\n");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0],
            "printer matches x.printer: line 2: expected the end of the output, got "
            "\" 1.  Homer\\r\\n\"");
}

// The lines that must survive unchanged are the comment, the path missing from the state and the
// "contains" text that was not printed. The same pixel appears twice to show a colour staying a
// colour and "?" becoming an index.
TEST(ReplayExpect, UpdateModeRewritesValuesAndKeepsEverythingElse) {
  const std::string text =
      "# Day 2 after a weigh-in\n"
      "exit = 0\n"
      "state anglers[0].tournamentTotal = 18.42\n"
      "state day = ?\n"
      "state nothing.here = 1\n"
      "pixel 30 12 = #FFFFFF\n"
      "pixel 30 12 = ?\n"
      "printer contains \"FINAL\"\n"
      "printer matches day2.printer\n";
  const ReplayUpdate u = UpdateExpectations(Expect(text), SmallOutcome());
  EXPECT_EQ(u.expectText,
            "# Day 2 after a weigh-in\n"
            "exit = none\n"
            "state anglers[0].tournamentTotal = 17.1\n"
            "state day = 2\n"
            "state nothing.here = 1\n"
            "pixel 30 12 = #00AAAA\n"
            "pixel 30 12 = 3\n"
            "printer contains \"FINAL\"\n"
            "printer matches day2.printer\n");
  ASSERT_EQ(u.goldenFiles.count("day2.printer"), 1u);
  EXPECT_EQ(u.goldenFiles.at("day2.printer"), SmallOutcome().printer);
}

TEST(ReplayExpect, BadLinesAreRefusedWithTheirNumber) {
  // The "# ok" case shows that comment lines are counted too. The last one lacks "contains", so it
  // matches no known form and falls through to the general message.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"state day 2\n", "line 1: state wants \"PATH = VALUE\""},
      {"# ok\nstate day = two\n", "line 2: the value of day is not JSON"},
      {"pixel 700 10 = 3\n", "line 1: pixel wants \"X Y = COLOUR\" on the screen"},
      {"exit = maybe\n", "line 1: exit wants \"= N\" or \"= none\""},
      {"printer contains FINAL\n", "line 1: printer contains wants a quoted text"},
      {"sound 440\n", "line 1: cannot read \"sound 440\""},
  };
  for (const auto& [text, want] : cases) {
    std::string problem;
    EXPECT_FALSE(ParseReplayExpect(text, problem)) << text;
    EXPECT_EQ(problem, want) << text;
  }
}

TEST(ReplayScriptFile, TheRunLineGivesTheSeedAndRestartsSplitTheRuns) {
  std::string problem;
  auto s = ParseReplayScript("# run: --seed 17\nkey Enter\n# restart\nkey O\n", problem);
  ASSERT_TRUE(s) << problem;
  EXPECT_EQ(s->seed, 17u);
  EXPECT_EQ(s->parts, (std::vector<std::string>{"key Enter\n", "key O\n"}));

  // The same problem string serves both failures, as each one overwrites it.
  EXPECT_FALSE(ParseReplayScript("key Enter\n", problem));
  EXPECT_EQ(problem, "no \"# run: --seed N\" line");
  // The seed itself is accepted here; the unknown option after it makes the whole line fail.
  EXPECT_FALSE(ParseReplayScript("# run: --seed 3 --lake 2\n", problem));
  EXPECT_EQ(problem, "line 1: the run line knows only --seed N");
}

}  // namespace
}  // namespace tw::testing
