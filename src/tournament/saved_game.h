// Part of Tarnwick, under the MIT licence (see LICENSE).
// The saved game: one slot, the file Tarnwick.SAV in the game directory,
// holding a snapshot of the whole game state taken at any moment of a day.
//
// The file is a header of 32 bytes (a magic text, the format's version, a
// digest of the list of saved fields, the record's length and its CRC-32,
// each word little-endian) followed by the record: the saved fields one
// after another in the order of tournament/saved_fields.h, each in its own
// fixed width. A save of another list of fields (a field added, removed,
// widened or moved) is refused for it rather than read a field off. Saves
// of format 1, the state record's bytes as they were held in memory, are
// still read (tournament/saved_game_v1.h).
//
// The file is written to a temporary file, flushed and renamed over the
// old one, so an earlier save survives any failure. A restore checks the
// header, the checksum and every item of the record before any of it is
// used; a file that fails is refused and nothing changes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"
#include "platform/result.h"

namespace tw {

constexpr std::string_view kSavedGameFile = "Tarnwick.SAV";
constexpr size_t kSavedGameHeaderSize = 32;
// Today's list of saved fields (tournament/saved_fields.h) as the file
// holds them: each one's path ("anglers[1].rods[3].drawer") and width.
struct SavedField {
  std::string path;
  size_t width;
};
const std::vector<SavedField>& SavedFieldList();
// The digest of a list of fields (of the paths, widths and order), as the
// header holds it, and that of today's list.
uint32_t DigestOfFieldList(const std::vector<SavedField>& fields);
uint32_t SavedFieldListDigest();
// The length of a record of today's list of fields, and of its whole file.
size_t SavedRecordSize();
size_t SavedGameFileSize();

// What a save needs of the game directory. The game saves to its own game
// directory; a test can put a full disk in its place.
class SaveDisk {
 public:
  virtual ~SaveDisk() = default;
  virtual bool exists(std::string_view name) const = 0;
  virtual uint64_t freeSpace() const = 0;
  // Replace the file with these bytes (through a temporary file and a
  // rename); on any failure the old file is left as it was.
  virtual Status write(std::string_view name, std::string_view bytes) const = 0;
};

// ALT-S and the mouse's Save Game: the space test for a new file, the save,
// then the offer to quit.
void SaveGame(Game& g);
void SaveGame(Game& g, const SaveDisk& disk);

// The setup screen offers the restore when the file is there.
bool SavedGameExists(Game& g);

// Read the saved game back: on success the state is the saved one, its lake
// and the honor rolls are loaded again, RestoredGame is set, and the caller
// resumes the day (start-up: the view goes on the flag; ALT-L: the saved
// view stays). A file that cannot be used is refused with a message naming
// the reason; then false, RestoredGame clear and nothing changed, and the
// caller goes back to the setup screen as for a missing map.
bool RestoreGame(Game& g);

// The file's bytes for a state, and the other way round: done when `out`
// now holds the saved state (checked item by item; the lake file's
// presence is the restore's to check), or the reason the file is refused,
// in the player's words. After a refusal `out` holds nothing to be used.
std::string EncodeSavedGame(const GameState& s);
Status DecodeSavedGame(std::string_view bytes, GameState& out);
// The second half of DecodeSavedGame: the record alone (of today's list of
// fields), as it follows the header, taken and checked item by item. The
// restore comes here only once the header and the checksum are good; a
// harness can come straight here with any record.
Status DecodeSavedState(std::string_view record, GameState& out);
// Only the reading of DecodeSavedState: the record's fields into `out`,
// not judged; fails when the record cannot be read (its length).
Status ReadSavedFields(std::string_view record, GameState& out);

// CRC-32 (the polynomial of zip and PNG) of the bytes.
uint32_t Crc32(std::string_view bytes);

}  // namespace tw
