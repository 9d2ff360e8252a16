// Part of Tarnwick, under the MIT licence (see LICENSE).
// The printer's readiness test and the shape every report has on paper.
#include "tournament/printing.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <chrono>
#include <filesystem>

#include "test_programs.h"
#include "tournament/tournament_rig.h"

namespace tw::testing {
namespace {

TEST(Printing, AReportIsLinesWithCrLfEndedByAFormFeedLine) {
  TournamentGame t;
  ASSERT_TRUE(PrinterTest(t.g()));
  PrintReport(t.g(), {"DAY 1", " ", ""});
  PrintReport(t.g(), {"DAY 2"});
  std::ifstream in(t.printerFile, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  // Reports are appended one after the other, each leaving a new page.
  EXPECT_EQ(bytes.str(), "DAY 1\r\n \r\n\r\n\f\r\nDAY 2\r\n\f\r\n");
}

// The game's text is code page 437; the printout is UTF-8, so that a name
// with accents reads right in any editor. Padding counts characters.
TEST(Printing, LinesLeaveInUtf8) {
  TournamentGame t;
  PrintReport(t.g(), {PadName("ZO\x89", 6) + "|",
                      "MU\xA5OZ \x9C"
                      "5"});
  std::ifstream in(t.printerFile, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), "ZOë   |\r\nMUÑOZ £5\r\n\f\r\n");
}

TEST(Printing, APrinterThatIsNotReadySaysSoAndPrintsNothing) {
  TournamentGame t("key x\n");
  t.platform->printer.setDestination("/nonexistent-directory/LPT1.TXT");
  EXPECT_NE(PrinterStatus(t.g()), 0);
  EXPECT_FALSE(PrinterReady(t.g()));
  EXPECT_FALSE(PrinterTest(t.g()));
  EXPECT_EQ(t.state().screen.lastKey, 0);  // the key that closed the message is no command
  t.platform->printer.setDestination("|no-such-printing-command");
  EXPECT_EQ(PrinterStatus(t.g()), 2);  // off line
}

// A printer that passes the readiness test and then refuses the writes (a
// full disk) shows the not-ready message; the report is dropped and the
// screen goes on as it does for a printer that was not ready.
TEST(Printing, APrinterThatFailsWhilePrintingSaysSo) {
  auto offer = [](Game& g) { OfferPrintout(g, {"DAY 1", "MARGE"}, WhenNotReady::Close); };
  TournamentGame waiting("key P\n");
  waiting.platform->printer.setDestination("/dev/full");
  EXPECT_FALSE(waiting.run(offer));  // the message waits for its key
  ExpectText(waiting.page(), 20, 20, 1, "The Printer is not ready.....");
  ExpectText(waiting.page(), 20, 40, 1, "is \"on line\"....press any key");

  TournamentGame answered("key P\nkey x\n");
  answered.platform->printer.setDestination("/dev/full");
  EXPECT_TRUE(answered.run(offer));
  EXPECT_EQ(answered.state().screen.lastKey, 0);  // the answer is no command
}

#ifndef _WIN32
// (Processes seen through /proc: POSIX systems.)
// The processes of this program running `name` (zombies included).
std::vector<int> ChildrenNamed(const std::string& name) {
  std::vector<int> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    const size_t open = line.find(" ("), close = line.rfind(") ");
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    std::string state;
    int parent = 0;
    rest >> state >> parent;
    if (parent == ::getpid() && line.substr(open + 2, close - open - 2) == name)
      found.push_back(std::stoi(line));
  }
  return found;
}
#endif

// A printing command that never reads its input (hung, or waiting on a
// printer that never answers) holds the game a few seconds at most: the
// report counts as not ready and play goes on. The command is left to end
// by itself and killed when the game ends.
TEST(Printing, APrintingCommandThatTakesNoInputDoesNotHoldTheGame) {
  const auto start = std::chrono::steady_clock::now();
  {
    TournamentGame t("key P\nkey x\n");
    t.platform->printer.setDestination(PrintSink({"--stall", "30"}));
    EXPECT_TRUE(t.run([](Game& g) { OfferPrintout(g, {"DAY 1"}, WhenNotReady::Close); }));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(t.state().screen.lastKey, 0);  // the message was shown and answered
#ifndef _WIN32
    EXPECT_EQ(ChildrenNamed("print_sink").size(), 1u);  // not waited for
#endif
  }
#ifndef _WIN32
  EXPECT_TRUE(ChildrenNamed("print_sink").empty());  // killed with the game
#endif
}

TEST(Printing, OfferPrintoutPrintsOnPInEitherCase) {
  TournamentGame t("key p\nkey P\nkey n\n");
  OfferPrintout(t.g(), {"LIVEWELL"}, WhenNotReady::Close);
  OfferPrintout(t.g(), {"AGAIN"}, WhenNotReady::Close);
  OfferPrintout(t.g(), {"NEVER"}, WhenNotReady::Close);
  EXPECT_EQ(t.printed(), (std::vector<std::string>{"LIVEWELL", "\f", "AGAIN", "\f"}));
}

}  // namespace
}  // namespace tw::testing
