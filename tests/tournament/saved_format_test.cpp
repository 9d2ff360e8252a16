// Part of Tarnwick, under the MIT licence (see LICENSE).
// The saved game's format: the list of fields covers every member of the
// state, each field comes back as it was written, a save of format 1 still
// restores, and a save of another format or another list of fields is
// refused by name.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <type_traits>
#include <utility>

#include "shell/state_dump.h"
#include "tournament/honor_rolls.h"
#include "tournament/records_rig.h"
#include "tournament/saved_field_walk.h"
#include "tournament/saved_game.h"
#include "tournament/saved_game_v1.h"

namespace tw::testing {
namespace {

// The number of members of an aggregate: the most initializers its braces
// take (each one converting to whatever the member is).
struct AnyMember {
  template <typename T>
  operator T() const;  // NOLINT: only named in unevaluated braces
};
template <typename T, typename Seq, typename = void>
struct BracesTake : std::false_type {};
template <typename T, size_t... I>
struct BracesTake<T, std::index_sequence<I...>, std::void_t<decltype(T{(void(I), AnyMember{})...})>>
    : std::true_type {};
template <typename T, size_t N = 0>
constexpr size_t MemberCount() {
  if constexpr (BracesTake<T, std::make_index_sequence<N + 1>>::value)
    return MemberCount<T, N + 1>();
  else
    return N;
}
static_assert(MemberCount<Point>() == 2 && MemberCount<FishSpot>() == 4);

// Where each member the list names for one record lies in it, in the
// list's order (nested records are not entered).
struct DirectMembers {
  const char* base;
  std::vector<std::pair<size_t, size_t>> spans;  // offset, size
  template <typename T>
  void add(const T& member) {
    spans.emplace_back(reinterpret_cast<const char*>(&member) - base, sizeof(T));
  }
  template <typename T>
  void field(const char*, T& member, const char*, FieldRange = {}) {
    add(member);
  }
  template <typename T>
  void notSaved(const char*, T& member) {
    add(member);
  }
  template <typename T>
  void nested(const char*, T& member) {
    add(member);
  }
};

template <typename S>
void ExpectEveryMemberListed(const char* record) {
  auto s = std::make_unique<S>();
  DirectMembers members{reinterpret_cast<const char*>(s.get()), {}};
  ListFields(members, *s);
  EXPECT_EQ(members.spans.size(), MemberCount<S>()) << record << ": a member is not in the list";
  // In the record's order, each one once: distinct members and no other.
  size_t end = 0;
  for (const auto& [offset, size] : members.spans) {
    EXPECT_GE(offset, end) << record << ": the list is out of the record's order";
    end = offset + size;
  }
  EXPECT_LE(end, sizeof(S)) << record;
}

// A record added to the state, or a member added to any of these, and left
// out of the list of saved fields fails here: every member must be listed,
// as saved or as not saved.
TEST(SavedFieldList, NamesEveryMemberOfTheState) {
  ExpectEveryMemberListed<GameState>("GameState");
  ExpectEveryMemberListed<SetupState>("SetupState");
  ExpectEveryMemberListed<AnglerState>("AnglerState");
  ExpectEveryMemberListed<RodRigState>("RodRigState");
  ExpectEveryMemberListed<BoatState>("BoatState");
  ExpectEveryMemberListed<LakeState>("LakeState");
  ExpectEveryMemberListed<ConditionsState>("ConditionsState");
  ExpectEveryMemberListed<TournamentState>("TournamentState");
  ExpectEveryMemberListed<FieldState>("FieldState");
  ExpectEveryMemberListed<ScreenState>("ScreenState");
  ExpectEveryMemberListed<HonorRecord>("HonorRecord");
  ExpectEveryMemberListed<HonorRollsState>("HonorRollsState");
}

TEST(SavedFieldList, PathsAreUniqueAndWidthsAddUpToTheRecord) {
  const std::vector<SavedField>& list = SavedFieldList();
  std::set<std::string> paths;
  size_t total = 0;
  for (const SavedField& f : list) {
    EXPECT_TRUE(paths.insert(f.path).second) << f.path;
    total += f.width;
  }
  EXPECT_EQ(total, SavedRecordSize());
  EXPECT_EQ(list.front().path, "setup.skill");
  EXPECT_EQ(list.back().path, "honorRolls.heavyStringerTenth");
  EXPECT_TRUE(paths.count("anglers[1].rods[7].colourNumber"));
  EXPECT_TRUE(paths.count("honorRolls.bigFish[9].skill"));
  // What the running program owns is left out.
  EXPECT_FALSE(paths.count("screen.mouse"));
  EXPECT_FALSE(paths.count("lake.lakeList"));
}

// Each saved field's place in the state, and whether it is saved.
class FieldPlaces : public FieldWalk<FieldPlaces> {
 public:
  struct Place {
    std::string path;
    size_t offset, size;
    bool saved;
  };
  explicit FieldPlaces(const GameState& s) : base_(reinterpret_cast<const char*>(&s)) {}
  template <typename T>
  void leaf(const std::string& path, T& member, const char*, const FieldRange&) {
    places.push_back({path, offsetOf(member), sizeof(T), true});
  }
  template <typename T>
  void skipped(const std::string& path, T& member) {
    places.push_back({path, offsetOf(member), sizeof(T), false});
  }
  std::vector<Place> places;

 private:
  template <typename T>
  size_t offsetOf(const T& member) const {
    return reinterpret_cast<const char*>(&member) - base_;
  }
  const char* base_;
};

std::vector<FieldPlaces::Place> PlacesOf(GameState& s) {
  FieldPlaces walk(s);
  ListFields(walk, s);
  return walk.places;
}

void FillFieldsWithNoise(GameState& s, uint32_t seed) {
  std::mt19937 random(seed);
  auto* bytes = reinterpret_cast<unsigned char*>(&s);
  for (const auto& place : PlacesOf(s))
    for (size_t k = 0; k < place.size; ++k) bytes[place.offset + k] = uint8_t(random());
}

uint32_t WordAt(std::string_view bytes, size_t at) {
  uint32_t word = 0;
  for (int k = 0; k < 4; ++k) word |= uint32_t(uint8_t(bytes[at + k])) << (8 * k);
  return word;
}
void PutWordAt(std::string& bytes, size_t at, uint32_t word) {
  for (int k = 0; k < 4; ++k) bytes[at + k] = char(word >> (8 * k));
}
// A header made right again for the record that follows it.
void Reseal(std::string& file) {
  const std::string_view record = std::string_view(file).substr(kSavedGameHeaderSize);
  PutWordAt(file, 24, uint32_t(record.size()));
  PutWordAt(file, 28, Crc32(record));
}

// Every byte of every saved field comes back, whatever it holds (values
// no game reaches included: the reading does not judge them); the fields
// not saved are left as the reader found them.
TEST(SavedGameFormat, EveryFieldComesBackByteForByte) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    auto written = std::make_unique<GameState>();
    auto read = std::make_unique<GameState>();
    FillFieldsWithNoise(*written, seed);
    FillFieldsWithNoise(*read, seed + 100);
    const auto before = std::make_unique<GameState>(*read);
    const std::string file = EncodeSavedGame(*written);
    ASSERT_EQ(file.size(), SavedGameFileSize());
    EXPECT_EQ(WordAt(file, 16), 2u);
    EXPECT_EQ(WordAt(file, 20), SavedFieldListDigest());
    EXPECT_EQ(WordAt(file, 24), SavedRecordSize());
    ASSERT_EQ(
        ReadSavedFields(std::string_view(file).substr(kSavedGameHeaderSize), *read).reasonOr(""),
        "");
    const auto* w = reinterpret_cast<const char*>(written.get());
    const auto* r = reinterpret_cast<const char*>(read.get());
    const auto* b = reinterpret_cast<const char*>(before.get());
    for (const auto& place : PlacesOf(*written))
      EXPECT_EQ(std::memcmp(r + place.offset, (place.saved ? w : b) + place.offset, place.size), 0)
          << place.path << (place.saved ? " did not come back" : " was written over");
  }
}

// The file is little-endian and packed whatever the machine: a known
// field's bytes are where the list puts them.
TEST(SavedGameFormat, FieldsAreLittleEndianAtTheirPlaceInTheList) {
  auto s = std::make_unique<GameState>();
  s->setup.skill = Skill::Professional;
  s->anglers[1].cash = 0x01020304;
  s->boat.gasoline = 1.5;  // 0x3FF8000000000000
  s->lake.lakeName = "ABC";
  const std::string file = EncodeSavedGame(*s);
  auto at = [](const std::string& path) {
    size_t offset = kSavedGameHeaderSize;
    for (const SavedField& f : SavedFieldList()) {
      if (f.path == path) return offset;
      offset += f.width;
    }
    ADD_FAILURE() << path << " is not in the list";
    return offset;
  };
  EXPECT_EQ(file[at("setup.skill")], '2');
  EXPECT_EQ(file.substr(at("anglers[1].cash"), 4), std::string("\x04\x03\x02\x01", 4));
  EXPECT_EQ(file.substr(at("boat.gasoline"), 8), std::string("\0\0\0\0\0\0\xF8\x3F", 8));
  EXPECT_EQ(file.substr(at("lake.lakeName"), 3), "ABC");
  EXPECT_EQ(file[at("lake.lakeName") + 30], '\x03');  // the length byte after the room
}

// A game directory holding the day-2 save the first format wrote: two
// anglers on Corvane Reservoir, part way through the second day.
struct Format1Save : RecordsGame {
  static std::string File() {
    std::ifstream in(
        std::filesystem::path(TARNWICK_SOURCE_DIR) / "tests/tournament/data/day-two-v1.SAV",
        std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  Format1Save() {
    dir.write("Tarnwick.SAV", File());
    PrepareHonorRollFiles(g());
    ScanLakeList(g());
  }
};

TEST(SavedGameFormat, ASaveOfTheFirstFormatRestores) {
  Format1Save t;
  ASSERT_EQ(WordAt(Format1Save::File(), 16), 1u);
  ASSERT_TRUE(t.run([](Game& g) { EXPECT_TRUE(RestoreGame(g)); }));
  const GameState& s = t.state();
  EXPECT_TRUE(s.setup.restoredGame);
  EXPECT_EQ(s.setup.skill, Skill::Novice);
  EXPECT_FALSE(s.setup.noPartner);
  EXPECT_EQ(s.tournament.dayNumber, 2);
  EXPECT_EQ(s.lake.lakeName, "CORVANE RESERVOIR");
  EXPECT_EQ(s.lake.mapFileName, "corvane.map");
  const AnglerState& main = s.angler(Angler::Main);
  const AnglerState& partner = s.angler(Angler::Partner);
  EXPECT_EQ(main.name, "IDA ROSCOE");
  EXPECT_EQ(partner.name, "JEM ROSCOE");
  EXPECT_EQ(main.livewell, (std::array<double, kLivewellPlaces>{0, 0, 0, 0, 3.3058}));
  EXPECT_EQ(main.fishCount, 1);
  EXPECT_DOUBLE_EQ(main.tournamentTotal, 4.7762);
  EXPECT_DOUBLE_EQ(partner.tournamentTotal, 2.001562);
  EXPECT_EQ(main.secondsUsed, 395);
  EXPECT_EQ(partner.secondsUsed, 390);
  EXPECT_EQ(main.hoursLeft * 60 + main.minutesLeft, 5 * 60 + 53);
  EXPECT_EQ(main.castsMade, 4);
  EXPECT_EQ(main.rodInHand, 4);
  EXPECT_EQ(main.rods[3].drawer, 2);
  EXPECT_EQ(main.rods[3].baitNumber, 9);
  EXPECT_EQ(main.rodBaitText[3], "Bramble Jig & Pork Frog");
  EXPECT_EQ(main.cursor.x, 472);
  EXPECT_EQ(main.cursor.y, 296);
  EXPECT_EQ(s.boat.column, 62);
  EXPECT_EQ(s.boat.row, 26);
  EXPECT_EQ(s.boat.heading, Heading::South);
  EXPECT_TRUE(s.boat.aeratorOn);
  EXPECT_TRUE(s.boat.trollingMotorDown);
  EXPECT_DOUBLE_EQ(s.boat.batteryCharge, 9912.0);
  EXPECT_EQ(s.conditions.skyText, "Overcast");
  EXPECT_DOUBLE_EQ(s.conditions.barometer, 28.1);
  EXPECT_EQ(s.tournament.aeratorSeconds, 785);
  EXPECT_EQ(s.screen.viewColumn, 39);
  EXPECT_EQ(s.screen.viewRow, 8);
  EXPECT_EQ(s.field.roster[0], "Harlan Voss");
  EXPECT_DOUBLE_EQ(s.field.totals[0], 21.31);
  EXPECT_EQ(s.honorRolls.bigFish[0].angler, "HOLLIS VANTREESE");

  // Saved again, it is a save of today's format that gives the same game.
  const std::string again = EncodeSavedGame(s);
  EXPECT_EQ(WordAt(again, 16), 2u);
  auto reread = std::make_unique<GameState>();
  ASSERT_EQ(DecodeSavedGame(again, *reread).reasonOr(""), "");
  EXPECT_EQ(StateDumpJson(*reread), StateDumpJson(s));
}

TEST(SavedGameFormat, AFirstFormatSaveIsCheckedAsWhole) {
  const std::string good = Format1Save::File();
  std::string damaged = good, otherLayout = good, otherLength = good;
  damaged[kSavedGameHeaderSize + 20000] ^= 0x04;
  otherLayout[20] ^= 1;
  otherLength[24] ^= 1;
  std::string impossible = good;                        // the main player's clock, 61 minutes left
  const size_t minutesAt = kSavedGameHeaderSize + 652;  // its place in format 1
  ASSERT_EQ(WordAt(good, minutesAt), 53u);
  PutWordAt(impossible, minutesAt, 61);
  Reseal(impossible);
  const std::pair<std::string, const char*> cases[] = {
      {damaged, "The file is damaged: its checksum does not match."},
      {good.substr(0, good.size() - 1), "The file is incomplete: part of it is missing."},
      {good + "x", "The file is longer than a saved game can be."},
      {otherLayout, "It was saved by another version of Tarnwick."},
      {otherLength, "It was saved by another version of Tarnwick."},
      {impossible, "It holds an impossible value: a fishing clock."},
  };
  auto state = std::make_unique<GameState>();
  for (const auto& [bytes, reason] : cases)
    EXPECT_EQ(DecodeSavedGame(bytes, *state).reasonOr(""), reason);
}

TEST(SavedGameFormat, AnUnknownFormatIsRefusedByItsNumber) {
  const std::string good = EncodeSavedGame(*std::make_unique<GameState>());
  const std::pair<uint32_t, const char*> cases[] = {
      {0, "It is in format 0; this Tarnwick reads formats 1 and 2."},
      {3, "It is in format 3; this Tarnwick reads formats 1 and 2."},
      {0xFFFFFFFF, "It is in format 4294967295; this Tarnwick reads formats 1 and 2."},
  };
  auto state = std::make_unique<GameState>();
  for (const auto& [version, reason] : cases) {
    std::string file = good;
    PutWordAt(file, 16, version);
    EXPECT_EQ(DecodeSavedGame(file, *state).reasonOr(""), reason);
  }
}

// A save written from another list of fields carries that list's digest:
// it is refused for its fields, even when every width is the same (two
// flags swapped would otherwise read each other's values).
TEST(SavedGameFormat, ASaveOfAnotherListOfFieldsIsRefused) {
  const std::vector<SavedField>& today = SavedFieldList();
  auto indexOf = [&](const std::string& path) {
    for (size_t k = 0; k < today.size(); ++k)
      if (today[k].path == path) return k;
    ADD_FAILURE() << path;
    return size_t{0};
  };
  struct Case {
    const char* what;
    void (*change)(std::vector<SavedField>&, size_t at);
    const char* path;
  };
  const Case cases[] = {
      {"two flags swapped",
       [](std::vector<SavedField>& l, size_t at) { std::swap(l[at], l[at + 1]); },
       "setup.mainUsesMouse"},
      {"a flag inserted",
       [](std::vector<SavedField>& l, size_t at) {
         l.insert(l.begin() + at, {"boat.sail", 1});
       },
       "boat.hungUp"},
      {"a field dropped", [](std::vector<SavedField>& l, size_t at) { l.erase(l.begin() + at); },
       "screen.soundOn"},
      {"a text widened", [](std::vector<SavedField>& l, size_t at) { l[at].width += 5; },
       "anglers[0].name"},
      {"a field renamed", [](std::vector<SavedField>& l, size_t at) { l[at].path = "boat.x"; },
       "boat.column"},
  };
  const std::string good = EncodeSavedGame(*std::make_unique<GameState>());
  auto state = std::make_unique<GameState>();
  for (const Case& c : cases) {
    std::vector<SavedField> other = today;
    c.change(other, indexOf(c.path));
    const uint32_t digest = DigestOfFieldList(other);
    EXPECT_NE(digest, SavedFieldListDigest()) << c.what;
    size_t length = 0;
    for (const SavedField& f : other) length += f.width;
    std::string file = good;
    file.resize(kSavedGameHeaderSize + length, '\0');
    PutWordAt(file, 20, digest);
    Reseal(file);
    EXPECT_EQ(DecodeSavedGame(file, *state).reasonOr(""),
              "It was saved by another version of Tarnwick: its fields differ.")
        << c.what;
  }
  EXPECT_EQ(DigestOfFieldList(today), SavedFieldListDigest());
}

}  // namespace
}  // namespace tw::testing
