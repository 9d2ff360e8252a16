// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "tournament/saved_game_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "boat/livewell.h"
#include "boat/propulsion.h"
#include "fishing/fight.h"
#include "fishing/strike.h"
#include "fishing/tackle.h"
#include "lake/boat_start.h"
#include "lake/depth_model.h"
#include "lake/lake_files.h"
#include "lake/map_view.h"
#include "lake/weather.h"
#include "platform/files.h"
#include "tournament/saved_field_walk.h"

namespace tw {

namespace {

// A fish's tastes (FishSpot): eagerness 1..10, a colour position 1..25, a
// drawer and a bait position 1..28; 0 in a spot never drawn.
constexpr int kMaxEagerness = 10, kMaxSpotColour = 25, kMaxSpotBait = 28;
// Sums of weights kept in doubles, added in another order than the game's.
constexpr double kWeightSlack = 1e-6;

// Judges each saved field by itself, in the list's order, and keeps the
// words of the first one out of its range.
class FieldRangeCheck : public FieldWalk<FieldRangeCheck> {
 public:
  template <typename T>
  void leaf(const std::string&, T& member, const char* words, const FieldRange& range) {
    if (problem_.empty() && !FieldInRange(member, range)) problem_ = words;
  }
  template <typename T>
  void skipped(const std::string&, T&) {}
  const std::string& problem() const { return problem_; }

 private:
  std::string problem_;
};

// Goes through the values that must agree with each other and keeps the
// first problem found.
class Checker {
 public:
  bool ok() const { return problem_.empty(); }
  const std::string& problem() const { return problem_; }
  void require(bool condition, const char* what) {
    if (!condition && ok()) problem_ = what;
  }
  void range(long value, long low, long high, const char* what) {
    require(value >= low && value <= high, what);
  }

 private:
  std::string problem_;
};

int FlagsSet(std::initializer_list<bool> flags) {
  return static_cast<int>(std::count(flags.begin(), flags.end(), true));
}

void CheckSetup(Checker& c, const SetupState& s) {
  c.require(!s.practice || s.skill == Skill::Professional, "the practice mode");
  c.require(FlagsSet({s.mainUsesMouse, s.mainUsesKeyboard}) == 1, "the main player's device");
  c.require(FlagsSet({s.partnerUsesJoystick, s.partnerUsesKeyboard, s.noPartner}) == 1,
            "the partner's device");
}

// Each place is empty or holds a fish of legal size; the count is the
// places filled and the total their sum; every fish kept was landed today.
void CheckLivewell(Checker& c, const AnglerState& a) {
  int filled = 0;
  double sum = 0.0;
  for (double fish : a.livewell) {
    c.require(fish == 0.0 || fish >= kLegalWeight, "the livewell");
    filled += fish != 0.0;
    sum += fish;
  }
  if (!c.ok()) return;
  c.require(a.fishCount == filled, "the livewell's fish count");
  c.require(std::fabs(a.livewellTotal - sum) <= kWeightSlack, "the livewell's total");
  c.require(a.fishCount <= a.fishLanded && a.livewellTotal <= a.weightLanded + kWeightSlack,
            "the livewell");
}

// The clock counts down exactly the seconds charged: what is left and
// what is used make up the day.
void CheckClock(Checker& c, const AnglerState& a) {
  const int left = a.hoursLeft * 3600 + a.minutesLeft * 60 + a.secondsLeft;
  c.require(left == kDaySeconds - a.secondsUsed, "a fishing clock");
}

void CheckBoat(Checker& c, const BoatState& b) {
  // The tank is short of empty by the last burn at most, the battery by
  // one step's drain; the battery's percentage is the charge's.
  c.require(b.gasoline >= -b.gasPerMove, "the gasoline");
  c.require(std::fabs(b.batteryPercent - b.batteryCharge / 100.0) <= kWeightSlack, "the battery");
  c.require(b.anchorText == "Up" || b.anchorText == "Down" || b.anchorText == "LOST", "the anchor");
}

// The depths are what the depth model makes of the saved map, and no cell
// holds more fish than the stocking puts into water of its depth.
void CheckFishSpots(Checker& c, const LakeState& lake) {
  for (int col = 0; col < kMapColumns && c.ok(); ++col)
    for (int row = 0; row < kMapRows; ++row) {
      c.require(DepthFitsCharacter(lake.mapLines[row][col], lake.depthGrid[col][row]),
                "the lake's depths");
      if (!c.ok()) return;
      c.range(lake.cellFishCount[col][row], 0, MostFishForDepth(lake, col, row),
              "the fish in the lake");
      for (const FishSpot& spot : lake.fishSpots[col][row]) {
        c.range(spot.eagerness, 0, kMaxEagerness, "the fish in the lake");
        c.range(spot.colour, 0, kMaxSpotColour, "the fish in the lake");
        c.range(spot.drawer, 0, kDrawerCount, "the fish in the lake");
        c.range(spot.bait, 0, kMaxSpotBait, "the fish in the lake");
      }
    }
}

void CheckLake(Checker& c, const LakeState& lake) {
  c.require(IsLakeFileName(lake.mapFileName), "the lake file name");
  CheckFishSpots(c, lake);
}

// The boat floats on water of the saved lake. It stands on a dry cell only
// run aground, hung up there until it backs off, or on the flag's own cell
// when the lake has no water to start it on.
void CheckBoatOnLake(Checker& c, const BoatState& b, const LakeState& lake) {
  if (!c.ok()) return;
  const MapCell start = BoatStartCell(lake);
  const bool atStart = b.column == start.column && b.row == start.row;
  c.require(lake.depthGrid[b.column][b.row] > 0 || b.hungUp || atStart, "the boat's position");
}

}  // namespace

bool IsLakeFileName(std::string_view name) {
  constexpr std::string_view kExtension = ".map";
  if (!GameFiles::isPlainName(name) || name.size() <= kExtension.size()) return false;
  const std::string_view ending = name.substr(name.size() - kExtension.size());
  return std::equal(ending.begin(), ending.end(), kExtension.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

Status CheckFieldRanges(const GameState& s) {
  FieldRangeCheck check;
  // The check only reads the state; the list is one for reading and writing.
  ListFields(check, const_cast<GameState&>(s));
  if (!check.problem().empty()) return Fail(check.problem());
  return Done();
}

Status CheckPossibleValues(const GameState& s) {
  if (Status fields = CheckFieldRanges(s); !fields) return fields;
  // Every field is within its range from here: the indexes and the texts
  // can be used.
  Checker c;
  CheckSetup(c, s.setup);
  for (const AnglerState& a : s.anglers) {
    CheckLivewell(c, a);
    CheckClock(c, a);
  }
  CheckBoat(c, s.boat);
  CheckLake(c, s.lake);
  CheckBoatOnLake(c, s.boat, s.lake);
  if (!c.ok()) return Fail(c.problem());
  return Done();
}

}  // namespace tw
