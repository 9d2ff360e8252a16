#include "boat/movement.h"

namespace tw {

// Not built yet: these do nothing.
void MoveBoat(Game&, char) {}
void MoveBoatAhead(Game&) {}
void MoveBoatBack(Game&) {}
void RotateBoat(Game&) {}
void DrawBoat(Game&) {}
void ArriveInCell(Game&) {}

}  // namespace tw
