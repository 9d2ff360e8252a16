#include "boat/propulsion.h"

namespace tw {

// Not built yet: these do nothing.
void ToggleOutboard(Game&) {}
void ToggleTrollingMotor(Game&) {}
void TogglePaddle(Game&) {}
void SpeedUp(Game&) {}
void SlowDown(Game&) {}
void SelectSpeed(Game&, int) {}
void CheckWaterInlet(Game&, int) {}
void ConsumeStep(Game&) {}

}  // namespace tw
