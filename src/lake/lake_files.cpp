#include "lake/lake_files.h"

namespace tw {

// Not built yet: these do nothing.
void LoadTilePictures(Game&) {}
void ComputeDepthModel(Game&) {}
void PlaceBoatAtFlag(Game&) {}

}  // namespace tw
