#include "tournament/saved_game.h"

#include <array>
#include <cctype>
#include <cstring>
#include <memory>
#include <vector>

#include "core/fatal.h"
#include "core/quit_question.h"
#include "lake/lake_files.h"
#include "tournament/honor_rolls.h"
#include "tournament/saved_game_check.h"
#include "ui/messages.h"
#include "ui/number_text.h"
#include "ui/tune_player.h"

namespace tw {

namespace {

constexpr std::string_view kMagic = "TARNWICK SAVE\r\n\x1a";
constexpr uint32_t kFormatVersion = 1;
constexpr size_t kVersionAt = 16, kLayoutAt = 20, kLengthAt = 24, kChecksumAt = 28;
static_assert(kMagic.size() == kVersionAt && kChecksumAt + 4 == kSavedGameHeaderSize);

// A mark of the record's layout: the sizes of its groups, mixed. A file
// written by a build whose record is laid out otherwise is refused before
// its bytes are taken for this one's.
constexpr uint32_t LayoutMark() {
  constexpr size_t sizes[] = {sizeof(SetupState), sizeof(AnglerState),     sizeof(BoatState),
                              sizeof(LakeState),  sizeof(ConditionsState), sizeof(TournamentState),
                              sizeof(FieldState), sizeof(ScreenState),     sizeof(HonorRollsState),
                              sizeof(GameState)};
  uint32_t mark = 2166136261u;  // FNV-1a
  for (size_t size : sizes)
    for (int shift = 0; shift < 32; shift += 8) {
      mark ^= static_cast<uint8_t>(size >> shift);
      mark *= 16777619u;
    }
  return mark;
}

void PutWord(std::string& bytes, size_t at, uint32_t word) {
  for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>((word >> (8 * k)) & 0xFF);
}

uint32_t GetWord(std::string_view bytes, size_t at) {
  uint32_t word = 0;
  for (int k = 0; k < 4; ++k) word |= uint32_t(static_cast<uint8_t>(bytes[at + k])) << (8 * k);
  return word;
}

constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

// A record of any other length than the state's is no saved game: the
// reason, or empty.
std::string RecordLengthProblem(std::string_view record) {
  if (record.size() < sizeof(GameState)) return "The file is incomplete: part of it is missing.";
  if (record.size() > sizeof(GameState)) return "The file is longer than a saved game can be.";
  return {};
}

// The game directory as the save sees it.
class GameDirectoryDisk : public SaveDisk {
 public:
  explicit GameDirectoryDisk(const GameFiles& files) : files_(files) {}
  bool exists(std::string_view name) const override { return files_.exists(name); }
  uint64_t freeSpace() const override { return files_.freeSpace(); }
  bool write(std::string_view name, std::string_view bytes) const override {
    return files_.write(name, bytes);
  }

 private:
  const GameFiles& files_;
};

bool RoomForNewSave(const SaveDisk& disk) {
  if (disk.exists(kSavedGameFile)) return true;  // replaced: no space test
  return disk.freeSpace() >= kSavedGameFileSize;
}

void RefuseRestore(Game& g, const std::string& reason) {
  auto& lines = g.state.screen.messageLines;
  for (auto& line : lines) line = "";
  lines[0] = "Sorry....the saved game cannot be restored.";
  lines[1] = reason;
  lines[2] = "Press any key to continue";
  ShowMessage(g, WaitMode::Key);
  g.state.screen.lastKey = 0;
}

// The lake the game was saved on must be there to fish it again, with the
// map the saved depths, fish and boat were checked against: the restore
// loads the lake from its file again.
std::string CheckLakeFile(Game& g, const LakeState& saved) {
  const std::string name = saved.mapFileName.str();
  auto lines = g.platform.files.readLines(name, kLakeFileLimit);
  if (!lines) return "The lake it was saved on, " + name + ", is missing.";
  if (lines->size() < size_t(kLakeFileLines))
    return "The lake it was saved on, " + name + ", is damaged.";
  DropByteOrderMark(*lines);
  if (MapRowsFromLines(*lines) != saved.mapLines)
    return "It holds an impossible value: the lake's map.";
  return {};
}

// What belongs to this run of the program rather than to the game: the
// pointer devices as found now, the lake list of the game directory and
// the screen's size stay as they are.
void KeepProgramRunItems(GameState& restored, const GameState& now) {
  restored.setup.mouseDriverPresent = now.setup.mouseDriverPresent;
  restored.screen.mouse = now.screen.mouse;
  restored.screen.joystick = now.screen.joystick;
  restored.screen.maxX = now.screen.maxX;
  restored.screen.maxY = now.screen.maxY;
  restored.lake.lakeList = now.lake.lakeList;
  restored.lake.tileTable = now.lake.tileTable;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(a[k])) !=
        std::tolower(static_cast<unsigned char>(b[k])))
      return false;
  return true;
}

// The setup screen's lake number follows the restored lake's place in
// this directory's list.
void NumberTheRestoredLake(GameState& s) {
  const LakeState::List& list = s.lake.lakeList;
  for (int k = 0; k < list.count; ++k)
    if (SameName(list.entries[k].fileName, s.lake.mapFileName)) {
      s.setup.lakeNumber = IntToText(k + 1);
      return;
    }
}

}  // namespace

uint32_t Crc32(std::string_view bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (char byte : bytes) c = kCrcTable[(c ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string EncodeSavedGame(const GameState& s) {
  std::string bytes(kSavedGameFileSize, '\0');
  std::memcpy(bytes.data(), kMagic.data(), kMagic.size());
  std::memcpy(bytes.data() + kSavedGameHeaderSize, &s, sizeof(GameState));
  const std::string_view block = std::string_view(bytes).substr(kSavedGameHeaderSize);
  PutWord(bytes, kVersionAt, kFormatVersion);
  PutWord(bytes, kLayoutAt, LayoutMark());
  PutWord(bytes, kLengthAt, sizeof(GameState));
  PutWord(bytes, kChecksumAt, Crc32(block));
  return bytes;
}

std::string DecodeSavedGame(std::string_view bytes, GameState& out) {
  if (bytes.size() < kSavedGameHeaderSize) {
    if (bytes.substr(0, kMagic.size()) != kMagic.substr(0, bytes.size()))
      return "The file TARNWICK.SAV is not a saved game.";
    return "The file is incomplete: part of it is missing.";
  }
  if (bytes.substr(0, kMagic.size()) != kMagic) return "The file TARNWICK.SAV is not a saved game.";
  if (GetWord(bytes, kVersionAt) != kFormatVersion || GetWord(bytes, kLayoutAt) != LayoutMark() ||
      GetWord(bytes, kLengthAt) != sizeof(GameState))
    return "It was saved by another version of Tarnwick.";
  const std::string_view block = bytes.substr(kSavedGameHeaderSize);
  if (std::string reason = RecordLengthProblem(block); !reason.empty()) return reason;
  if (Crc32(block) != GetWord(bytes, kChecksumAt))
    return "The file is damaged: its checksum does not match.";
  return DecodeSavedState(block, out);
}

std::string DecodeSavedState(std::string_view record, GameState& out) {
  if (std::string reason = RecordLengthProblem(record); !reason.empty()) return reason;
  std::memcpy(&out, record.data(), sizeof(GameState));
  const std::string impossible = FindImpossibleValue(out);
  if (!impossible.empty()) return "It holds an impossible value: " + impossible + ".";
  return {};
}

void SaveGame(Game& g) { SaveGame(g, GameDirectoryDisk(g.platform.files)); }

void SaveGame(Game& g, const SaveDisk& disk) {
  if (!RoomForNewSave(disk)) {
    ShowMessage(g,
                {"There is not enough space", "on the disk to save the", "game.",
                 "Press any key to continue"},
                WaitMode::Key);
    g.state.screen.lastKey = 0;
    return;
  }
  ShowMessage(g, {"Saving the game....please wait"}, WaitMode::ShortTimed);

  // No tune step runs while the file is written.
  UnhookTunePlayer(g);
  const bool written = disk.write(kSavedGameFile, EncodeSavedGame(g.state));
  HookTunePlayer(g);
  if (!written) RunTimeIoError(g, kDiskWriteError, kSavedGameFile);

  ShowMessage(g,
              {"The game has been saved. Press Q to QUIT", "or any other key to continue playing."},
              WaitMode::Key);
  if (std::toupper(g.state.screen.lastKey) == 'Q') AskToQuit(g);
}

bool SavedGameExists(Game& g) { return g.platform.files.exists(kSavedGameFile); }

bool RestoreGame(Game& g) {
  g.state.setup.restoredGame = false;
  auto bytes = g.platform.files.read(kSavedGameFile, kSavedGameFileSize);
  if (!bytes) {
    RefuseRestore(g, "The file TARNWICK.SAV cannot be read.");
    return false;
  }
  auto restored = std::make_unique<GameState>();
  std::string reason = DecodeSavedGame(*bytes, *restored);
  if (reason.empty()) reason = CheckLakeFile(g, restored->lake);
  if (!reason.empty()) {
    RefuseRestore(g, reason);
    return false;
  }

  KeepProgramRunItems(*restored, g.state);
  g.state = *restored;
  g.state.setup.restoredGame = true;
  if (!LoadLake(g, true)) RunTimeIoError(g, kFileNotFound, g.state.lake.mapFileName);
  LoadHonorRolls(g);
  NumberTheRestoredLake(g.state);
  return true;
}

}  // namespace tw
