// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "tournament/saved_game.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <memory>
#include <vector>

#include "core/fatal.h"
#include "core/quit_question.h"
#include "lake/lake_files.h"
#include "tournament/honor_rolls.h"
#include "tournament/saved_field_walk.h"
#include "tournament/saved_game_check.h"
#include "tournament/saved_game_v1.h"
#include "ui/messages.h"
#include "ui/number_text.h"
#include "ui/tune_player.h"

namespace tw {

namespace {

constexpr std::string_view kMagic = "TARNWICK SAVE\r\n\x1a";
constexpr uint32_t kFormatVersion = 2;
constexpr size_t kVersionAt = 16, kListAt = 20, kLengthAt = 24, kChecksumAt = 28;
static_assert(kMagic.size() == kVersionAt && kChecksumAt + 4 == kSavedGameHeaderSize);

// Writes each saved field in the list's order.
class FieldWriter : public FieldWalk<FieldWriter> {
 public:
  explicit FieldWriter(std::string& out) : out_(out) {}
  template <typename T>
  void leaf(const std::string&, T& member, const char*, const FieldRange&) {
    PutField(out_, member);
  }
  template <typename T>
  void skipped(const std::string&, T&) {}

 private:
  std::string& out_;
};

// Reads each saved field in the list's order from a record of the list's
// length.
class FieldReader : public FieldWalk<FieldReader> {
 public:
  explicit FieldReader(std::string_view record) : at_(record.data()) {}
  template <typename T>
  void leaf(const std::string&, T& member, const char*, const FieldRange&) {
    GetField(at_, member);
    at_ += kFieldWidth<T>;
  }
  template <typename T>
  void skipped(const std::string&, T&) {}

 private:
  const char* at_;
};

// The saved fields' paths and widths, in the list's order.
class ListEntries : public FieldWalk<ListEntries> {
 public:
  template <typename T>
  void leaf(const std::string& path, T&, const char*, const FieldRange&) {
    entries.push_back({path, kFieldWidth<T>});
  }
  template <typename T>
  void skipped(const std::string&, T&) {}
  std::vector<SavedField> entries;
};

struct FieldList {
  std::vector<SavedField> entries;
  uint32_t digest;
  size_t length;
};

const FieldList& TheList() {
  static const FieldList list = [] {
    auto state = std::make_unique<GameState>();
    ListEntries walk;
    ListFields(walk, *state);
    size_t length = 0;
    for (const SavedField& f : walk.entries) length += f.width;
    return FieldList{walk.entries, DigestOfFieldList(walk.entries), length};
  }();
  return list;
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

// A record of any other length than the list's is no saved game.
Status CheckRecordLength(std::string_view record, size_t length) {
  if (record.size() < length) return Fail("The file is incomplete: part of it is missing.");
  if (record.size() > length) return Fail("The file is longer than a saved game can be.");
  return Done();
}

// The game directory as the save sees it.
class GameDirectoryDisk : public SaveDisk {
 public:
  explicit GameDirectoryDisk(const GameFiles& files) : files_(files) {}
  bool exists(std::string_view name) const override { return files_.exists(name); }
  uint64_t freeSpace() const override { return files_.freeSpace(); }
  Status write(std::string_view name, std::string_view bytes) const override {
    return files_.write(name, bytes);
  }

 private:
  const GameFiles& files_;
};

bool RoomForNewSave(const SaveDisk& disk) {
  if (disk.exists(kSavedGameFile)) return true;  // replaced: no space test
  return disk.freeSpace() >= SavedGameFileSize();
}

Status CheckSavedValues(const GameState& s) {
  const Status possible = CheckPossibleValues(s);
  if (!possible) return Fail("It holds an impossible value: " + possible.reason() + ".");
  return Done();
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
Status CheckLakeFile(Game& g, const LakeState& saved) {
  const std::string name = saved.mapFileName.str();
  auto lines = g.platform.files.readLines(name, kLakeFileLimit);
  if (!lines) return Fail("The lake it was saved on, " + name + ", is missing.");
  if (lines->size() < size_t(kLakeFileLines))
    return Fail("The lake it was saved on, " + name + ", is damaged.");
  DropByteOrderMark(*lines);
  if (MapRowsFromLines(*lines) != saved.mapLines)
    return Fail("It holds an impossible value: the lake's map.");
  return Done();
}

// What the save leaves out belongs to this run of the program rather than
// to the game (the pointer devices as found now, the lake list of the game
// directory, the screen's size), or is set by the restore itself: it
// stays as it is.
class KeepUnsaved : public FieldWalk<KeepUnsaved> {
 public:
  explicit KeepUnsaved(const GameState& now) : now_(now), restored_(nullptr) {}
  template <typename T>
  void leaf(const std::string&, T&, const char*, const FieldRange&) {}
  template <typename T>
  void skipped(const std::string&, T& member) {
    // The same member of the state now: at the same place in its record.
    const auto at = reinterpret_cast<const char*>(&member) - restored_;
    member = *reinterpret_cast<const T*>(reinterpret_cast<const char*>(&now_) + at);
  }
  void keep(GameState& restored) {
    restored_ = reinterpret_cast<const char*>(&restored);
    ListFields(*this, restored);
  }

 private:
  const GameState& now_;
  const char* restored_;
};

void KeepProgramRunItems(GameState& restored, const GameState& now) {
  KeepUnsaved(now).keep(restored);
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

const std::vector<SavedField>& SavedFieldList() { return TheList().entries; }

// FNV-1a of each field's path, a zero byte and its width in four bytes.
uint32_t DigestOfFieldList(const std::vector<SavedField>& fields) {
  uint32_t digest = 2166136261u;
  auto mix = [&digest](uint8_t byte) {
    digest ^= byte;
    digest *= 16777619u;
  };
  for (const SavedField& f : fields) {
    for (char c : f.path) mix(uint8_t(c));
    mix(0);
    for (int shift = 0; shift < 32; shift += 8) mix(uint8_t(f.width >> shift));
  }
  return digest;
}

size_t SavedRecordSize() { return TheList().length; }
size_t SavedGameFileSize() { return kSavedGameHeaderSize + SavedRecordSize(); }
uint32_t SavedFieldListDigest() { return TheList().digest; }

std::string EncodeSavedGame(const GameState& s) {
  std::string bytes(kSavedGameHeaderSize, '\0');
  std::memcpy(bytes.data(), kMagic.data(), kMagic.size());
  bytes.reserve(SavedGameFileSize());
  FieldWriter writer(bytes);
  // The writer only reads the state; the list is one for reading and writing.
  ListFields(writer, const_cast<GameState&>(s));
  const std::string_view record = std::string_view(bytes).substr(kSavedGameHeaderSize);
  PutWord(bytes, kVersionAt, kFormatVersion);
  PutWord(bytes, kListAt, SavedFieldListDigest());
  PutWord(bytes, kLengthAt, uint32_t(record.size()));
  PutWord(bytes, kChecksumAt, Crc32(record));
  return bytes;
}

Status DecodeSavedGame(std::string_view bytes, GameState& out) {
  constexpr char kNotASave[] = "The file TARNWICK.SAV is not a saved game.";
  if (bytes.size() < kSavedGameHeaderSize) {
    if (bytes.substr(0, kMagic.size()) != kMagic.substr(0, bytes.size())) return Fail(kNotASave);
    return Fail("The file is incomplete: part of it is missing.");
  }
  if (bytes.substr(0, kMagic.size()) != kMagic) return Fail(kNotASave);
  const uint32_t version = GetWord(bytes, kVersionAt);
  if (version != 1 && version != kFormatVersion)
    return Fail("It is in format " + std::to_string(version) +
                "; this Tarnwick reads formats 1 and 2.");
  const bool first = version == 1;
  if (!first && GetWord(bytes, kListAt) != SavedFieldListDigest())
    return Fail("It was saved by another version of Tarnwick: its fields differ.");
  const size_t length = first ? kFormat1RecordSize : SavedRecordSize();
  if ((first && GetWord(bytes, kListAt) != kFormat1LayoutMark) ||
      GetWord(bytes, kLengthAt) != length)
    return Fail("It was saved by another version of Tarnwick.");
  const std::string_view record = bytes.substr(kSavedGameHeaderSize);
  if (Status whole = CheckRecordLength(record, length); !whole) return whole;
  if (Crc32(record) != GetWord(bytes, kChecksumAt))
    return Fail("The file is damaged: its checksum does not match.");
  if (first) {
    if (Status read = DecodeFormat1Record(record, out); !read) return read;
    return CheckSavedValues(out);
  }
  return DecodeSavedState(record, out);
}

Status ReadSavedFields(std::string_view record, GameState& out) {
  if (Status whole = CheckRecordLength(record, SavedRecordSize()); !whole) return whole;
  FieldReader reader(record);
  ListFields(reader, out);
  return Done();
}

Status DecodeSavedState(std::string_view record, GameState& out) {
  if (Status read = ReadSavedFields(record, out); !read) return read;
  return CheckSavedValues(out);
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
  const Status written = disk.write(kSavedGameFile, EncodeSavedGame(g.state));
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
  // A file longer than a save of either format cannot be one.
  const size_t most = std::max(SavedGameFileSize(), kSavedGameHeaderSize + kFormat1RecordSize);
  auto bytes = g.platform.files.read(kSavedGameFile, most);
  if (!bytes) {
    RefuseRestore(g, "The file TARNWICK.SAV cannot be read.");
    return false;
  }
  auto restored = std::make_unique<GameState>();
  Status usable = DecodeSavedGame(*bytes, *restored);
  if (usable) usable = CheckLakeFile(g, restored->lake);
  if (!usable) {
    RefuseRestore(g, usable.reason());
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
