// Part of Tarnwick, under the MIT licence (see LICENSE).
// The game directory and the printer.
#include "platform/files.h"

#include <gtest/gtest.h>
#ifdef _WIN32
// clang-format off
#include <windows.h>
#include <tlhelp32.h>
// clang-format on
#endif
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/printer.h"
#include "test_programs.h"
#include "test_temp.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

constexpr size_t kAnySize = 1 << 20;

class GameDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = TestTempRoot() /
           ("tarnwick-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    files_.setDirectory(dir_.string());
  }
  void TearDown() override { fs::remove_all(dir_); }
  void put(const std::string& name, const std::string& content) {
    std::ofstream(dir_ / name, std::ios::binary) << content;
  }
  fs::path dir_;
  GameFiles files_;
};

TEST_F(GameDirectory, NamesMatchWithoutRegardToCase) {
  put("tarnwick.sav", "saved");
  EXPECT_TRUE(files_.exists("Tarnwick.SAV"));
  EXPECT_EQ(files_.read("TARNWICK.sav", kAnySize).valueOr(""), "saved");
  // Writing through another spelling replaces the existing file.
  ASSERT_TRUE(files_.write("Tarnwick.SAV", "new"));
  EXPECT_EQ(files_.list("*.sav"), std::vector<std::string>{"tarnwick.sav"});
  EXPECT_EQ(files_.read("tarnwick.sav", kAnySize).valueOr(""), "new");
}

TEST_F(GameDirectory, NamesCannotLeaveTheDirectory) {
  for (const char* name : {"../escape.txt", "/etc/passwd", "sub/file", "..", ""}) {
    EXPECT_FALSE(files_.write(name, "x")) << name;
    EXPECT_FALSE(files_.read(name, kAnySize).ok()) << name;
  }
  EXPECT_FALSE(fs::exists(dir_.parent_path() / "escape.txt"));
}

// A failed write says which file and, in the system's words, why; the
// file in the way is left as it was.
TEST_F(GameDirectory, AFailedWriteNamesTheFileAndTheSystemsReason) {
  fs::create_directory(dir_ / "BIGF.TXT");
  const Status refused = files_.write("BIGF.TXT", "records");
  ASSERT_FALSE(refused);
  const std::string& why = refused.reason();
  EXPECT_EQ(why.rfind("cannot ", 0), 0u) << why;
  EXPECT_NE(why.find("BIGF.TXT: "), std::string::npos) << why;
  EXPECT_GT(why.size(), why.find("BIGF.TXT: ") + 10) << why;
  EXPECT_TRUE(fs::is_directory(dir_ / "BIGF.TXT"));
  EXPECT_EQ(files_.write("../escape.txt", "x").reasonOr(""),
            "cannot write ../escape.txt: it is not a plain file name");
}

TEST_F(GameDirectory, WritesReplaceWholeFilesAndLeaveNoTemporaries) {
  ASSERT_TRUE(files_.writeLines("BigF.txt", {"ONE", "TWO"}));
  EXPECT_EQ(files_.read("BigF.txt", kAnySize).valueOr(""), "ONE\r\nTWO\r\n");
  ASSERT_TRUE(files_.write("BigF.txt", "THREE"));
  EXPECT_EQ(files_.read("BigF.txt", kAnySize).valueOr(""), "THREE");
  EXPECT_EQ(files_.list("*"), std::vector<std::string>{"BigF.txt"});
}

// Another process that is running: on POSIX systems pid 1; on Windows the
// first other one the system lists.
long RunningProcess() {
#ifdef _WIN32
  long found = 0;
  HANDLE all = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(all, &entry); more && found == 0;
       more = Process32NextW(all, &entry))
    if (entry.th32ProcessID != 0 && entry.th32ProcessID != GetCurrentProcessId())
      found = static_cast<long>(entry.th32ProcessID);
  CloseHandle(all);
  return found;
#else
  return 1;
#endif
}

// A killed program's temporary file goes with the next replacement of the
// same file; a running program's and other files' stay.
TEST_F(GameDirectory, AReplacementClearsTemporariesOfDeadPrograms) {
  const std::string running = "BIGF.TXT.tmp" + std::to_string(RunningProcess());
  put("BIGF.TXT.tmp999999999", "stump of a killed run");
  put(running, "another program writing now");
  put("BIGS.TXT.tmp999999999", "a different file's");
  put("BIGF.TXT.tmpnotes", "not a temporary");
  ASSERT_TRUE(files_.write("BIGF.TXT", "records"));
  EXPECT_EQ(files_.list("BIGF*"),
            (std::vector<std::string>{"BIGF.TXT", running, "BIGF.TXT.tmpnotes"}));
  EXPECT_TRUE(files_.exists("BIGS.TXT.tmp999999999"));
}

TEST_F(GameDirectory, ReadLinesTakesBothLineEnds) {
  put("lake.map", "LAKE ONE\r\nsecond\nthird");
  auto lines = files_.readLines("LAKE.MAP", kAnySize);
  ASSERT_TRUE(lines.ok());
  EXPECT_EQ(*lines, (std::vector<std::string>{"LAKE ONE", "second", "third"}));
  const auto missing = files_.readLines("missing.map", kAnySize);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.reason(), FileProblem::Missing);
}

// A read takes a file of up to its limit; a larger one is refused without
// being taken whole, and so is anything but a regular file.
TEST_F(GameDirectory, ReadsOnlyRegularFilesWithinTheirLimit) {
  put("at.txt", std::string(100, 'a'));
  put("over.txt", std::string(101, 'a'));
  fs::create_directory(dir_ / "folder.txt");
  struct Case {
    const char* name;
    std::optional<FileProblem> problem;  // none: read
  };
  std::vector<Case> cases = {{"at.txt", std::nullopt},
                             {"over.txt", FileProblem::TooLarge},
                             {"folder.txt", FileProblem::NotRegular},
                             {"none.txt", FileProblem::Missing}};
#ifndef _WIN32
  fs::create_symlink("/dev/zero", dir_ / "zero.txt");  // a device, endless
  cases.push_back({"zero.txt", FileProblem::NotRegular});
#endif
  for (const Case& c : cases) {
    FileBytes file = files_.read(c.name, 100);
    ASSERT_EQ(file.ok(), !c.problem) << c.name;
    if (file)
      EXPECT_EQ(file->size(), 100u) << c.name;
    else
      EXPECT_EQ(file.reason(), *c.problem) << c.name;
  }
}

// The directory as the game names it to the player: whole and plain, also
// when it was given as "." or with ".." in it.
TEST(GameFilesDirectory, IsNamedAsAWholePath) {
  const std::string here = fs::current_path().string();
  struct Case {
    std::string given, named;
  };
  std::vector<Case> cases = {{".", here},
                             {"games/./lakes/..", (fs::current_path() / "games").string()}};
#ifndef _WIN32
  cases.push_back({"/srv/x/../tw/", "/srv/tw"});
  cases.push_back({"/", "/"});
#endif
  for (const Case& c : cases) EXPECT_EQ(GameFiles(c.given).fullDirectory(), c.named) << c.given;
}

TEST(DosPattern, MatchesLikeADirectorySearch) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  };
  const Case cases[] = {
      {"lake1.map", "*.map", true},  {"LAKE1.MAP", "*.map", true}, {"lake1.mapx", "*.map", false},
      {"map", "*.map", false},       {"a.map", "?.map", true},     {"ab.map", "?.map", false},
      {"x.map.bak", "*.map", false}, {"tkmap.pic", "*", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesDosPattern(c.name, c.pattern), c.match) << c.name;
}

TEST_F(GameDirectory, PrinterAppendsToItsFileWithLineEnds) {
  Printer printer;
  printer.setDestination((dir_ / "LPT1.TXT").string());
  ASSERT_TRUE(printer.ready());
  ASSERT_TRUE(printer.writeLine("DAY 1 RESULTS"));
  EXPECT_TRUE(printer.endJob());
  ASSERT_TRUE(printer.writeLine("again"));
  EXPECT_TRUE(printer.endJob());
  EXPECT_EQ(files_.read("LPT1.TXT", kAnySize).valueOr(""), "DAY 1 RESULTS\r\nagain\r\n");
}

TEST_F(GameDirectory, PrinterCommandGetsTheLinesWithoutAShell) {
  Printer printer;
  fs::path out = dir_ / "printed.txt";
  // A shell would take ";" as the end of a command; here it is part of a
  // plain argument of the sink, which writes it as a file.
  printer.setDestination(PrintSink({out.string(), (dir_ / ";true").string()}));
  ASSERT_TRUE(printer.ready());
  ASSERT_TRUE(printer.writeLine("hello"));
  EXPECT_TRUE(printer.endJob());
  // The job ends once the sink has read its input; it writes it out by itself.
  for (int wait = 0; wait < 500 && files_.read("printed.txt", kAnySize).valueOr("") != "hello\r\n";
       ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(files_.read("printed.txt", kAnySize).valueOr(""), "hello\r\n");
  EXPECT_TRUE(fs::exists(dir_ / ";true"));
}

#ifndef _WIN32
// Pipes and symbolic links in the file system: POSIX systems only.
// LPT1.TXT, the game's own printer file, is not written through a symbolic
// link planted in its place; a file the player names is followed as given.
// A pipe planted there is refused at once rather than waited on.
TEST_F(GameDirectory, TheDefaultPrinterFileRefusesAPlantedLinkOrPipe) {
  ASSERT_EQ(::mkfifo((dir_ / "LPT1.TXT").c_str(), 0644), 0);
  {
    Printer printer;
    printer.chooseDestination("", dir_.string());
    EXPECT_FALSE(printer.ready());
    const Status refused = printer.writeLine("DAY 1 RESULTS");
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.reason().find("LPT1.TXT"), std::string::npos) << refused.reason();
  }
  fs::remove(dir_ / "LPT1.TXT");

  const fs::path outside = dir_.string() + "-outside.txt";
  fs::remove(outside);
  fs::create_symlink(outside, dir_ / "LPT1.TXT");
  {
    Printer printer;
    printer.chooseDestination("", dir_.string());
    EXPECT_FALSE(printer.ready());
    EXPECT_FALSE(printer.writeLine("DAY 1 RESULTS"));
    EXPECT_TRUE(printer.endJob());  // nothing was opened: nothing to lose
  }
  EXPECT_FALSE(fs::exists(outside));  // nothing written where the link points

  Printer chosen;
  chosen.chooseDestination((dir_ / "LPT1.TXT").string(), dir_.string());
  ASSERT_TRUE(chosen.writeLine("DAY 1 RESULTS"));
  EXPECT_TRUE(chosen.endJob());
  std::ifstream in(outside, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "DAY 1 RESULTS\r\n");
  fs::remove(outside);
}
#endif

TEST(TextLines, SplitLinesTakesDosAndUnixLineEnds) {
  EXPECT_EQ(SplitLines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(SplitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
  EXPECT_TRUE(SplitLines("").empty());
}

TEST(PrinterStatus, NotReadyWhenTheDestinationCannotBeWritten) {
  Printer printer;
  printer.setDestination("/nonexistent-dir/LPT1.TXT");
  EXPECT_FALSE(printer.ready());
  printer.setDestination("|no-such-printing-command-here");
  EXPECT_FALSE(printer.ready());
}

}  // namespace
}  // namespace tw
