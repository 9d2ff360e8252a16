// Part of Tarnwick, under the MIT licence (see LICENSE).
// tkmap.pic, the tile pictures: the records read into the picture buffers,
// each of them a whole 16 x 16 block, and the last one read drawn as the
// map, the boat and the fight draw them.
#include <algorithm>

#include "fuzz_rig.h"
#include "lake/lake_files.h"

namespace tw::fuzz {
namespace {

void LoadTiles(std::string_view file) {
  static FuzzGame rig;
  Game& g = rig.game();
  rig.reset();
  rig.put(kTilePicturesFile, file);
  if (!Survives([&] { LoadTilePictures(g); })) return;
  for (const Block& picture : g.buffers.tilePictures)
    if (picture.size() != kTileRecordSize) Fail("a tile picture of another size was kept");
  const size_t read = std::min<size_t>(file.size() / kTileRecordSize, kTilePictureCount);
  if (read > 0) g.gfx.putImage(112, 16, g.buffers.tilePictures[read - 1], kOrPut);
}

}  // namespace
}  // namespace tw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::LoadTiles(tw::fuzz::AsText(data, size));
  return 0;
}
