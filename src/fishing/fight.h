// Part of Tarnwick, under the MIT licence (see LICENSE).
// The fight with a hooked fish, and its landing.
//
// A strike splashes at the lure and takes the fish off its cell; then one
// roll of 40 decides the fight: seven ways to lose the fish (three of them
// other species), and a bass for the rest. A bass is weighed, may snap a
// light line, and once landed is rated, counted, put to the livewell and
// offered to the honor roll.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"

namespace tw {

constexpr int kFightRolls = 40;
constexpr int kFirstBassRoll = 7;  // rolls 0..6 lose the fish
constexpr int kPikeRoll = 3, kPickerelRoll = 4;
constexpr double kBigBerthaWeight = 18.61;
constexpr double kBigFishMark = 7.5;  // the day's lunker award looks at fish above it

// Fight the fish that struck at the angler's pointer.
void FightFish(Game& g, Angler who);

// The splash at the lure: one of ten sequences of the pictures 105..113,
// each laid over the water for 200 ms.
void StrikeAnimation(Game& g, Angler who);
const std::vector<int>& SplashSequence(int n);

// The frog of the surface-bait drawer, whose legs pike and pickerel bite off.
bool FishingTheFrog(const AnglerState& a);
// The note for a lost fish (rolls 0..6).
std::string_view LostFishNote(int roll, bool frog);
// The fish is gone: its note, its costs.
void LoseFish(Game& g, Angler who, int roll);

// Whether the rod's light line may break under a fish of this weight (rod 7
// above 6 lb, rod 8 above 8 lb).
bool LineAtRisk(int rod, double weight);
// The line rule: true when the fish is still on. A line at risk holds half
// the time; otherwise it snaps (a note and a minute) or the fish is simply
// gone, without a word.
bool LineHolds(Game& g, Angler who);

// "You got him!" and the like for rolls 7..39, with the weight.
std::string LandingNote(int roll, double weight);
// The rating appended for a fish of this weight ("" up to 3 lb).
std::string_view Rating(double weight);
inline constexpr std::string_view kSmallmouth = " It is a SMALLMOUTH!";
// Land the bass of CurrentFishWeight: note, wait, charge, counters, the
// livewell and the honor roll.
void LandFish(Game& g, Angler who, int roll);

}  // namespace tw
