// Part of Tarnwick, under the MIT licence (see LICENSE).
// The joystick's calibration: where the stick reads at its corners.
#pragma once

#include "core/game.h"

namespace tw {

// Shift-F2: the partner holds the stick to the upper left, then to the lower
// right; the offsets and scales follow from the readings.
void CalibrateJoystick(Game& g);

}  // namespace tw
