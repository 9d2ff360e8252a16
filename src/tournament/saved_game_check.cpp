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

namespace tw {

namespace {

constexpr int kScreenRight = 639, kScreenBottom = 349;
constexpr int kMaxCount = 32767;  // the day's counters were 16-bit
// A fish's tastes (FishSpot): eagerness 1..10, a colour position 1..25, a
// drawer and a bait position 1..28; 0 in a spot never drawn.
constexpr int kMaxEagerness = 10, kMaxSpotColour = 25, kMaxSpotBait = 28;
// No drawn weight comes near BIG BERTHA's: 17 whole pounds at most, and
// under a pound and a fifth from the hundredths and the fish before.
constexpr double kHeaviestFish = kBigBerthaWeight;
constexpr double kLargeTotal = 1.0e6;  // pounds or dollars beyond any tournament
// Sums of weights kept in doubles, added in another order than the game's.
constexpr double kWeightSlack = 1e-6;

// The anchor doubles GasPerMove at each burn until the next move or turn
// sets it from the speed again: the burn of an arrival, those of up to five
// refused moves of a hung-up boat before the fishermen's rescue, and the
// two a restore makes before the boat arrives again. Eight doublings of the
// top speed's step at most.
constexpr int kMostGasDoublings = 8;
double MostGasPerMove() { return GasPerStep(kTopSpeed) * (1 << kMostGasDoublings); }

// The barometer is drawn in tenths and kept as inches.
constexpr double kBarometerSlack = 0.05;

int MostBaitsInADrawer() {
  int most = 0;
  for (int d = 1; d <= kDrawerCount; ++d) most = std::max(most, BaitCount(d));
  return most;
}

// Goes through the record item by item and keeps the first problem found.
class Checker {
 public:
  bool ok() const { return problem_.empty(); }
  const std::string& problem() const { return problem_; }

  // A flag must hold false or true: any other byte is no flag at all, and
  // reading it as one would be undefined.
  void flag(const bool& f, const char* what) {
    unsigned char byte;
    std::memcpy(&byte, &f, 1);
    require(byte <= 1, what);
  }
  template <size_t N>
  void text(const Text<N>& t, const char* what) {
    require(t.size() <= N, what);
  }
  template <size_t N, size_t Count>
  void texts(const std::array<Text<N>, Count>& ts, const char* what) {
    for (const Text<N>& t : ts) text(t, what);
  }
  void range(long value, long low, long high, const char* what) {
    require(value >= low && value <= high, what);
  }
  void real(double value, double low, double high, const char* what) {
    require(std::isfinite(value) && value >= low && value <= high, what);
  }
  void point(Point p, const char* what) {
    require(p.x >= 0 && p.x <= kScreenRight && p.y >= 0 && p.y <= kScreenBottom, what);
  }
  void require(bool condition, const char* what) {
    if (!condition && ok()) problem_ = what;
  }

 private:
  std::string problem_;
};

int FlagsSet(std::initializer_list<bool> flags) {
  return static_cast<int>(std::count(flags.begin(), flags.end(), true));
}

void CheckSetup(Checker& c, const SetupState& s) {
  c.range(s.skill, '0', '2', "the skill level");
  c.flag(s.practice, "the practice mode");
  c.range(s.mainDevice, '0', '1', "the main player's device");
  c.range(s.partnerDevice, '0', '2', "the partner's device");
  c.text(s.lakeNumber, "the lake number");
  for (const bool* f : {&s.mainUsesMouse, &s.mainUsesKeyboard, &s.partnerUsesJoystick,
                        &s.partnerUsesKeyboard, &s.noPartner})
    c.flag(*f, "the players' devices");
  if (!c.ok()) return;
  c.require(!s.practice || s.skill == '2', "the practice mode");
  c.require(FlagsSet({s.mainUsesMouse, s.mainUsesKeyboard}) == 1, "the main player's device");
  c.require(FlagsSet({s.partnerUsesJoystick, s.partnerUsesKeyboard, s.noPartner}) == 1,
            "the partner's device");
}

void CheckTackle(Checker& c, const AnglerState& a) {
  const int baits = MostBaitsInADrawer();
  c.text(a.rodLine, "a rod's name");
  c.range(a.rodInHand, 1, kNoRod, "the rod in hand");
  for (const RodRigState& rod : a.rods) {
    c.range(rod.drawer, 0, kDrawerCount, "a rod's tackle drawer");
    c.range(rod.baitNumber, 0, baits, "a rod's bait");
    c.range(rod.colourNumber, 0, kColourListSize, "a rod's bait colour");
  }
  c.texts(a.rodBaitText, "a rod's bait");
  c.range(a.drawer, 0, kDrawerCount, "the tackle drawer");
  c.range(a.baitNumber, 0, baits, "the bait in use");
  c.text(a.baitName, "the bait in use");
  c.range(a.colourNumber, 0, kColourListSize, "the bait colour");
  c.text(a.colourName, "the bait colour");
  c.range(a.snagClass, 0, kMaxSnagClass, "the bait in use");
  c.range(a.baitCost, 0, kMaxCount, "the bait in use");
}

void CheckCast(Checker& c, const AnglerState& a) {
  c.point(a.landingPoint, "the last cast");
  c.flag(a.lineDrawn, "the last cast");
  c.point(a.lineStart, "the last cast");
  c.point(a.lineEnd, "the last cast");
  for (const bool* f : {&a.castAborted, &a.castTooFar, &a.strikeFlag, &a.castForbidden})
    c.flag(*f, "the last cast");
  c.point(a.cursor, "a player's pointer");
}

// Each place is empty or holds a fish of legal size; the count is the
// places filled and the total their sum; every fish kept was landed today.
void CheckLivewell(Checker& c, const AnglerState& a) {
  int filled = 0;
  double sum = 0.0;
  for (double fish : a.livewell) {
    c.real(fish, 0.0, kHeaviestFish, "the livewell");
    c.require(fish == 0.0 || fish >= kLegalWeight, "the livewell");
    filled += fish != 0.0;
    sum += fish;
  }
  c.range(a.fishCount, 0, kLivewellPlaces, "the livewell");
  c.real(a.livewellTotal, 0.0, kLivewellPlaces * kHeaviestFish, "the livewell");
  if (!c.ok()) return;
  c.require(a.fishCount == filled, "the livewell's fish count");
  c.require(std::fabs(a.livewellTotal - sum) <= kWeightSlack, "the livewell's total");
  c.require(a.fishCount <= a.fishLanded && a.livewellTotal <= a.weightLanded + kWeightSlack,
            "the livewell");
}

void CheckCatch(Checker& c, const AnglerState& a) {
  for (int count : {a.fishLanded, a.castsMade, a.luresLost})
    c.range(count, 0, kMaxCount, "the day's counts");
  c.real(a.weightLanded, 0.0, kLargeTotal, "the day's counts");
  CheckLivewell(c, a);
  c.flag(a.bigFishToday, "the day's big fish");
  c.real(a.bigFishWeight, 0.0, kHeaviestFish, "the day's big fish");
  // The weigh-in takes the livewell; each dead fish costs a pound, and
  // every kept fish weighs more than that, so no total ever falls.
  c.real(a.weighedInToday, 0.0, kLivewellPlaces * kHeaviestFish, "the weight weighed in");
  c.real(a.tournamentTotal, 0.0, kLargeTotal, "a tournament total");
  c.range(a.deadFish, 0, kLivewellPlaces, "the dead fish");
  c.flag(a.formulaOn, "the fish formula");
  c.range(a.formulaCastsLeft, 0, kMaxCount, "the fish formula");
  c.flag(a.jacketOn, "a life jacket");
}

void CheckClock(Checker& c, const AnglerState& a) {
  c.range(a.hoursLeft, 0, kDaySeconds / 3600, "a fishing clock");
  c.range(a.minutesLeft, 0, 59, "a fishing clock");
  c.range(a.secondsLeft, 0, 59, "a fishing clock");
  c.range(a.secondsUsed, 0, kDaySeconds, "a fishing clock");
  // The clock counts down exactly the seconds charged: what is left and
  // what is used make up the day.
  // Worked in 64 bits: the checks go on past a bad value, so any of these
  // may still be anything an int can hold.
  const std::int64_t left =
      a.hoursLeft * std::int64_t{3600} + a.minutesLeft * std::int64_t{60} + a.secondsLeft;
  c.require(left == kDaySeconds - std::int64_t{a.secondsUsed}, "a fishing clock");
  for (int n : {a.timeLost, a.timeLostHours, a.timeLostMinutes, a.cash, a.citations})
    c.range(n, 0, 1L << 30, "the penalties");
}

void CheckAngler(Checker& c, const AnglerState& a) {
  c.text(a.name, "a player's name");
  CheckTackle(c, a);
  CheckCast(c, a);
  CheckCatch(c, a);
  CheckClock(c, a);
}

void CheckBoat(Checker& c, const BoatState& b) {
  c.range(b.column, 0, kMapColumns - 1, "the boat's position");
  c.range(b.row, 0, kMapRows - 1, "the boat's position");
  c.range(b.heading, 'a', 'h', "the boat's heading");
  c.range(b.stuckCount, 0, kMaxCount, "the boat's state");
  c.range(b.castsSinceMove, 0, kMaxCount, "the boat's state");
  for (const bool* f :
       {&b.hungUp, &b.outboardRunning, &b.trollingMotorDown, &b.paddleInUse, &b.propIntact,
        &b.inletClogged, &b.rotationMarker, &b.anchorLost, &b.driftAllowed, &b.aeratorOn, &b.lcdOn})
    c.flag(*f, "the boat's state");
  c.range(b.outboardSpeed, 1, kTopSpeed, "the outboard's speed");
  // The outboard burns only with fuel in the tank, and stops once a burn
  // has emptied it: the last burn is all the tank can be short of.
  c.real(b.gasPerMove, 0.0, MostGasPerMove(), "the gasoline");
  c.real(b.gasoline, -MostGasPerMove(), kFullGasoline, "the gasoline");
  c.require(!c.ok() || b.gasoline >= -b.gasPerMove, "the gasoline");
  // Likewise the battery, by one step's drain; its percentage is the charge's.
  c.real(b.batteryCharge, -LargestStepDrain(), kFullBattery, "the battery");
  c.real(b.batteryPercent, -100.0, 100.0, "the battery");
  c.require(!c.ok() || std::fabs(b.batteryPercent - b.batteryCharge / 100.0) <= kWeightSlack,
            "the battery");
  c.real(b.batteryDrain, -kFullBattery, kFullBattery, "the battery");
  c.text(b.anchorText, "the anchor");
  c.require(b.anchorText == "Up" || b.anchorText == "Down" || b.anchorText == "LOST", "the anchor");
  c.text(b.aeratorText, "the aerator");
  c.range(b.lcdScale, 1, kMaxCount, "the depth finder");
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
  c.text(lake.lakeName, "the lake's name");
  c.text(lake.mapFileName, "the lake file name");
  c.require(c.ok() && IsLakeFileName(lake.mapFileName), "the lake file name");
  c.range(lake.flagColumn, 0, kMapColumns - 1, "the weigh-in flag");
  c.range(lake.flagRow, 0, kMapRows - 1, "the weigh-in flag");
  CheckFishSpots(c, lake);
}

void CheckConditions(Checker& c, const ConditionsState& w) {
  auto drawn = [&c](int value, DrawRange range, const char* what) {
    c.range(value, range.lowest, range.highest(), what);
  };
  drawn(w.windSpeed, kWindSpeedDraw, "the wind");
  drawn(w.windDirection, kWindDirectionDraw, "the wind");
  drawn(w.sky, kSkyDraw, "the sky");
  drawn(w.clarity, kClarityDraw, "the water clarity");
  drawn(w.humidity, kHumidityDraw, "the humidity");
  drawn(w.airTemperature, kAirTemperatureDraw, "the temperatures");
  drawn(w.waterTemperature, kWaterTemperatureDraw, "the temperatures");
  c.real(w.barometer, kBarometerTenthsDraw.lowest / 10.0 - kBarometerSlack,
         kBarometerTenthsDraw.highest() / 10.0 + kBarometerSlack, "the barometer");
  const char* const report = "the weather report";
  c.text(w.windSpeedText, report);
  c.text(w.windDirectionText, report);
  c.text(w.skyText, report);
  c.text(w.airTemperatureText, report);
  c.text(w.tendency, report);
  c.text(w.waterTemperatureText, report);
  c.text(w.clarityText, report);
}

void CheckTournament(Checker& c, const TournamentState& t, const FieldState& f) {
  c.range(t.dayNumber, 1, 3, "the tournament day");
  for (const bool* b : {&t.dayOver, &t.weighedIn, &t.clockStopped, &t.warningGiven,
                        &t.bigFishHooked, &t.bigFishDrawn, &t.redrawReadouts})
    c.flag(*b, "the tournament's state");
  c.range(t.pendingCharge, 0, kDaySeconds, "the time charge");
  c.range(t.aeratorSeconds, 0, 2 * kDaySeconds, "the aerator's time");
  c.real(t.currentFishWeight, 0.0, kHeaviestFish, "the fish just landed");
  c.texts(f.roster, "the field's names");
  for (double total : f.totals) c.real(total, 0.0, kLargeTotal, "the field's weights");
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

void CheckScreen(Checker& c, const ScreenState& sc) {
  c.range(sc.viewColumn, 0, kLastViewColumn, "the map view");
  c.range(sc.viewRow, 0, kLastViewRow, "the map view");
  for (const bool* f :
       {&sc.actorMain, &sc.actorPartner, &sc.escPressed, &sc.keyWait, &sc.anyInputWait,
        &sc.longTimedWait, &sc.shortTimedWait, &sc.idleWait, &sc.soundOn})
    c.flag(*f, "the screen's state");
  c.texts(sc.messageLines, "a message");
  c.text(sc.noteText, "a note");
  c.text(sc.noteLine2, "a note");
  c.text(sc.noteLine3, "a note");
}

void CheckHonorRolls(Checker& c, const HonorRollsState& h) {
  for (const HonorRoll* roll : {&h.bigFish, &h.heavyStringer})
    for (const HonorRecord& r : *roll)
      for (const Text<25>* field : {&r.area, &r.weight, &r.angler, &r.date, &r.skill})
        c.text(*field, "the honor rolls");
  c.real(h.bigFishTenth, -kLargeTotal, kLargeTotal, "the honor rolls");
  c.real(h.heavyStringerTenth, -kLargeTotal, kLargeTotal, "the honor rolls");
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

std::string FindImpossibleValue(const GameState& s) {
  Checker c;
  CheckSetup(c, s.setup);
  for (const AnglerState& a : s.anglers) CheckAngler(c, a);
  CheckBoat(c, s.boat);
  CheckLake(c, s.lake);
  CheckBoatOnLake(c, s.boat, s.lake);
  CheckConditions(c, s.conditions);
  CheckTournament(c, s.tournament, s.field);
  CheckScreen(c, s.screen);
  CheckHonorRolls(c, s.honorRolls);
  return c.problem();
}

}  // namespace tw
