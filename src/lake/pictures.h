// Part of Tarnwick, under the MIT licence (see LICENSE).
// Picture files: the PCX reader that shows the title picture, and the report
// the reader gives when its file cannot be read.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/game.h"

namespace tw {

constexpr std::string_view kTitlePictureName = "Devavo.pic";

// What the reader was doing when a file operation failed.
enum FileErrorKind : int {
  kFileOpenError = 1,
  kFileCloseError = 2,
  kFileReadError = 3,
  kFileOtherError = 4,
};

// The title picture, palette first.
void ShowTitlePicture(Game& g);

// The 16 palette registers from the picture's colour map. A missing file
// ends the program with the run time's I/O error report.
void LoadPcxPalette(Game& g, std::string_view fileName);
// Decodes the picture into the active page, top row first, from x = 0.
// A file that is no 16-colour PCX picture this reader can show ends the
// program with "This is not a valid PCX image file.".
void ShowPcxPicture(Game& g, std::string_view fileName);

// Leaves graphics, writes "ERROR" and the message of the kind for the file,
// and ends the program with exit code 0.
[[noreturn]] void ReportFileError(Game& g, int kind, std::string_view fileName);

// The 6-bit palette register value of a colour-map entry: each component
// counts only as 0, 55h, AAh or FFh; any other value adds nothing.
uint8_t PcxPaletteValue(uint8_t red, uint8_t green, uint8_t blue);

}  // namespace tw
