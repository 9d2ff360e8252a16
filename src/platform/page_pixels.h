// Part of Tarnwick, under the MIT licence (see LICENSE).
// Rows of a page of palette indices turned into 32-bit pixels through a
// sixteen-entry table, straight into wherever they go (an image in memory or
// a texture's locked rows). The table says what each index looks like in the
// destination's pixel format, so one conversion serves every format.
#pragma once

#include <array>
#include <cstdint>

#include "platform/framebuffer.h"

namespace tw {

// The 32-bit pixel for each of the sixteen palette indices.
using PixelTable = std::array<uint32_t, kPaletteSize>;

// The palette's colours as 0xAARRGGBB pixels, opaque.
PixelTable ArgbTable(const std::array<uint8_t, kPaletteSize>& palette);

// Rows firstRow .. firstRow + rowCount - 1 of `page`, each index looked up
// (its low four bits) in `table`; row r of them starts r * pitchBytes bytes
// after `out`. Uses the processor's byte shuffle where it has one.
void PageRowsToPixels(const Page& page, int firstRow, int rowCount, const PixelTable& table,
                      void* out, int pitchBytes);

namespace detail {
// The two ways PageRowsToPixels may take, for the tests to hold against each
// other. The shuffle returns false, doing nothing, on a processor without it.
void PageRowsToPixelsByLookup(const Page& page, int firstRow, int rowCount, const PixelTable& table,
                              void* out, int pitchBytes);
bool PageRowsToPixelsByShuffle(const Page& page, int firstRow, int rowCount,
                               const PixelTable& table, void* out, int pitchBytes);
}  // namespace detail

}  // namespace tw
