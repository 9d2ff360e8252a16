// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/page_pixels.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace tw {
namespace {

// Every byte value in every column position, so a shuffle that mixed up
// lanes, planes or the index's high bits would show.
std::unique_ptr<Page> EveryByteEverywhere() {
  auto page = std::make_unique<Page>();
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) (*page)[y][x] = uint8_t(x * 7 + y * 13);
  return page;
}

// Sixteen distinct pixels whose four bytes all differ.
PixelTable DistinctTable() {
  PixelTable table;
  for (int i = 0; i < kPaletteSize; ++i)
    table[i] = 0x01020304u * uint32_t(i + 1) ^ uint32_t(0xA5 << (8 * (i % 4)));
  return table;
}

// Each way of converting, when the processor has it, writes exactly the rows
// asked for, each pixel its index's entry, into rows `pitch` bytes apart,
// leaving the bytes between rows and around them alone.
TEST(PagePixels, RowsAreLookedUpIntoTheirPlaceOnly) {
  using Convert = bool (*)(const Page&, int, int, const PixelTable&, void*, int);
  struct Way {
    const char* name;
    Convert convert;
  };
  const Way ways[] = {
      {"lookup",
       [](const Page& p, int first, int count, const PixelTable& t, void* out, int pitch) {
         detail::PageRowsToPixelsByLookup(p, first, count, t, out, pitch);
         return true;
       }},
      {"shuffle", detail::PageRowsToPixelsByShuffle},
      {"chosen",
       [](const Page& p, int first, int count, const PixelTable& t, void* out, int pitch) {
         PageRowsToPixels(p, first, count, t, out, pitch);
         return true;
       }},
  };
  struct Rows {
    int first, count;
  };
  const Rows rowCases[] = {{0, kScreenHeight}, {0, 1}, {349, 1}, {120, 37}};
  const auto page = EveryByteEverywhere();
  const PixelTable table = DistinctTable();
  const int pitchPixels = kScreenWidth + 3;
  const uint32_t untouched = 0xDEADBEEFu;
  for (const Way& way : ways) {
    for (const Rows& rows : rowCases) {
      std::vector<uint32_t> out(size_t(pitchPixels) * (rows.count + 1), untouched);
      if (!way.convert(*page, rows.first, rows.count, table, out.data(), pitchPixels * 4)) {
        std::printf("this processor has no byte shuffle: %s left out\n", way.name);
        break;
      }
      for (int r = 0; r <= rows.count; ++r) {
        for (int x = 0; x < pitchPixels; ++x) {
          uint32_t want = untouched;
          if (r < rows.count && x < kScreenWidth) want = table[(*page)[rows.first + r][x] & 0x0F];
          ASSERT_EQ(out[size_t(r) * pitchPixels + x], want)
              << way.name << " rows " << rows.first << "+" << rows.count << " at " << x << "," << r;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tw
