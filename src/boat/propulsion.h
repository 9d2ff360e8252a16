// The outboard motor, the trolling motor and the paddle; fuel and battery.
#pragma once

#include "shell/game.h"

namespace tw {

// Start the outboard motor.
void ToggleOutboard(Game& g);
// Trolling motor up or down.
void ToggleTrollingMotor(Game& g);
// Take up the paddle.
void TogglePaddle(Game& g);
// Outboard one speed faster.
void SpeedUp(Game& g);
// Outboard one speed slower.
void SlowDown(Game& g);
// Outboard speed from a click on the speed row.
void SelectSpeed(Game& g, int speed);
// The running outboard's inlet check, once for each main-loop pass.
void CheckWaterInlet(Game& g, int passes);
// Gasoline and battery used by one step of what is switched on.
void ConsumeStep(Game& g);

}  // namespace tw
