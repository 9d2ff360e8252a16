// Part of Tarnwick, under the MIT licence (see LICENSE).
// The outboard motor, the trolling motor and the paddle; fuel and battery.
//
// At most one means of propulsion is active: switching one on switches the
// other two off. Consumption is counted per boat action (a move, a
// rotation, a refused move), never per minute, so an idle boat uses
// nothing.
#pragma once

#include "core/game.h"

namespace tw {

constexpr int kTopSpeed = 5;

// Start the outboard motor, or stop it when it runs.
void ToggleOutboard(Game& g);
// Trolling motor up or down.
void ToggleTrollingMotor(Game& g);
// Take up the paddle, or put it away.
void TogglePaddle(Game& g);
// Outboard one speed faster.
void SpeedUp(Game& g);
// Outboard one speed slower.
void SlowDown(Game& g);
// Outboard speed 1..5 from a click on the speed row (only while it runs).
void SelectSpeed(Game& g, int speed);
// The speed row of the left panel, the current speed's cell lit.
void DrawSpeedRow(Game& g);

// The running outboard's inlet check and its hum, for each of `passes`
// main-loop passes (more than one after the loop slept).
void CheckWaterInlet(Game& g, int passes);

// Gallons the outboard burns in one step at a speed (1..5).
double GasPerStep(int speed);
// The most one step takes from the battery: a trolling move dragging the
// anchor. A step starts only with charge left, so the charge never falls
// further below empty than this.
double LargestStepDrain();
// GasPerMove from the outboard's speed, before a move or a rotation.
void SetGasPerMove(Game& g);
// Gasoline and battery used by one step of what is switched on.
void ConsumeStep(Game& g);
// The seconds one move costs with the propulsion in use, as the pending
// charge; a trolling motor in weeds may choke. With nothing in use (a
// drift) the pending charge is left as it was.
void SetMoveCharge(Game& g);

}  // namespace tw
