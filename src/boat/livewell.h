// Part of Tarnwick, under the MIT licence (see LICENSE).
// The livewell: five places per angler for the day's bass, where a fish under
// the legal size is let go and, once the well is full, a heavier fish takes
// the place of the lightest; the weight of every hooked fish; the look
// inside with its printout; and the aerator that keeps the fish alive.
#pragma once

#include <string>
#include <vector>

#include "core/game.h"

namespace tw {

constexpr double kLegalWeight = 1.0;  // "12 inches" to the player
constexpr double kLightestFish = 0.5;

// A fish's weight from its whole pounds and a draw of 0..99 hundredths. The
// previous fish's weight is not cleared first, so a hundredth of it enters
// the fraction; never below half a pound.
double NextFishWeight(double previous, int wholePounds, int hundredths);
// The weight of a hooked fish into CurrentFishWeight: a size class sets the
// range of its whole pounds.
void DrawFishWeight(Game& g);

// The landed fish (CurrentFishWeight) released as undersized, kept, or
// culled against the lightest fish kept.
void KeepOrRelease(Game& g, Angler who);
// The five places in ascending order, empty places first.
void SortLivewell(Game& g, Angler who);
// LivewellTotal from the five places.
void SumLivewell(Game& g, Angler who);

// The lines of the livewell's printout (the form feed follows them).
std::vector<std::string> LivewellReport(const AnglerState& a);
// Look into the angler's livewell, with P to print it.
void ShowLivewell(Game& g, Angler who);

// Aerator on or off; with a flat battery it stays off. Costs both anglers
// 30 seconds either way.
void ToggleAerator(Game& g);
// The " ON    OFF" row of the main player's panel, the state lit in yellow.
void DrawAeratorRow(Game& g);

}  // namespace tw
