// Part of Tarnwick, under the MIT licence (see LICENSE).
// The saved game's list of fields: every member of the state record, group
// by group, in the order the file holds them, each with its name in the
// file, the words a refusal uses for it and the values it may hold. The
// writer, the reader, the range checks, the list's digest in the file's
// header and the tests all walk this one list, so a field is saved, read
// and checked together or not at all.
//
// A walker W is called for each member:
//   w.field(name, member, words)               saved; a flag, a text, or any value
//   w.field(name, member, words, {low, high})  saved; every value within [low, high]
//   w.nested(name, member)                     a record of its own fields (or an array of them)
//   w.notSaved(name, member)                   the running program's, or rebuilt by the restore
// Every member of every group is listed, saved or not: a test counts each
// group's members against the list, so a member added to the state and
// forgotten here fails it. Adding a saved field is one line below.
#pragma once

#include <algorithm>
#include <limits>

#include "boat/propulsion.h"
#include "core/game_state.h"
#include "fishing/fight.h"
#include "fishing/tackle.h"
#include "lake/map_view.h"
#include "lake/weather.h"

namespace tw {

// The values a saved number may hold, both ends included.
struct FieldRange {
  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();
};

namespace saved_limits {
constexpr double kMaxCount = 32767;  // the day's counters were 16-bit
constexpr double kMaxPenalty = 1 << 30;
// No drawn weight comes near BIG BERTHA's.
constexpr double kHeaviestFish = kBigBerthaWeight;
constexpr double kLargeTotal = 1.0e6;  // pounds or dollars beyond any tournament
// The barometer is drawn in tenths and kept as inches.
constexpr double kBarometerSlack = 0.05;
// The anchor doubles GasPerMove at each burn until the next move or turn
// sets it from the speed again: the burn of an arrival, those of up to five
// refused moves of a hung-up boat before the fishermen's rescue, and the
// two a restore makes before the boat arrives again. Eight doublings of the
// top speed's step at most.
constexpr int kMostGasDoublings = 8;
inline double MostGasPerMove() { return GasPerStep(kTopSpeed) * (1 << kMostGasDoublings); }
inline int MostBaitsInADrawer() {
  int most = 0;
  for (int d = 1; d <= kDrawerCount; ++d) most = std::max(most, BaitCount(d));
  return most;
}
inline FieldRange Drawn(DrawRange range) { return {double(range.lowest), double(range.highest())}; }
// A named code's values, from the first to the last of its list.
template <typename Code>
FieldRange Codes(Code first, Code last) {
  return {double(static_cast<char>(first)), double(static_cast<char>(last))};
}
}  // namespace saved_limits

template <typename W>
void ListFields(W& w, RodRigState& r) {
  using namespace saved_limits;
  w.field("drawer", r.drawer, "a rod's tackle drawer", {0, kDrawerCount});
  w.field("baitNumber", r.baitNumber, "a rod's bait", {0, double(MostBaitsInADrawer())});
  w.field("colourNumber", r.colourNumber, "a rod's bait colour", {0, kColourListSize});
}

template <typename W>
void ListFields(W& w, SetupState& s) {
  using saved_limits::Codes;
  w.field("skill", s.skill, "the skill level", Codes(Skill::Novice, Skill::Professional));
  w.field("practice", s.practice, "the practice mode");
  w.field("mainDevice", s.mainDevice, "the main player's device",
          Codes(MainDevice::Mouse, MainDevice::Keyboard));
  w.field("partnerDevice", s.partnerDevice, "the partner's device",
          Codes(PartnerDevice::Joystick, PartnerDevice::None));
  w.field("lakeNumber", s.lakeNumber, "the lake number");
  w.field("mainUsesMouse", s.mainUsesMouse, "the players' devices");
  w.field("mainUsesKeyboard", s.mainUsesKeyboard, "the players' devices");
  w.field("partnerUsesJoystick", s.partnerUsesJoystick, "the players' devices");
  w.field("partnerUsesKeyboard", s.partnerUsesKeyboard, "the players' devices");
  w.field("noPartner", s.noPartner, "the players' devices");
  w.notSaved("mouseDriverPresent", s.mouseDriverPresent);
  w.notSaved("restoredGame", s.restoredGame);
}

template <typename W>
void ListFields(W& w, AnglerState& a) {
  using namespace saved_limits;
  const double baits = MostBaitsInADrawer();
  w.field("name", a.name, "a player's name");
  w.field("rodLine", a.rodLine, "a rod's name");
  w.field("rodInHand", a.rodInHand, "the rod in hand", {1, kNoRod});
  w.nested("rods", a.rods);
  w.field("rodBaitText", a.rodBaitText, "a rod's bait");
  w.field("drawer", a.drawer, "the tackle drawer", {0, kDrawerCount});
  w.field("baitNumber", a.baitNumber, "the bait in use", {0, baits});
  w.field("baitName", a.baitName, "the bait in use");
  w.field("colourNumber", a.colourNumber, "the bait colour", {0, kColourListSize});
  w.field("colourName", a.colourName, "the bait colour");
  w.field("snagClass", a.snagClass, "the bait in use", {0, kMaxSnagClass});
  w.field("baitCost", a.baitCost, "the bait in use", {0, kMaxCount});
  // Points are screen pixels: a point's field is checked against the screen.
  w.field("landingPoint", a.landingPoint, "the last cast");
  w.field("lineDrawn", a.lineDrawn, "the last cast");
  w.field("lineStart", a.lineStart, "the last cast");
  w.field("lineEnd", a.lineEnd, "the last cast");
  w.field("castAborted", a.castAborted, "the last cast");
  w.field("castTooFar", a.castTooFar, "the last cast");
  w.field("strikeFlag", a.strikeFlag, "the last cast");
  w.field("jacketOn", a.jacketOn, "a life jacket");
  w.field("livewell", a.livewell, "the livewell", {0, kHeaviestFish});
  w.field("fishCount", a.fishCount, "the livewell", {0, kLivewellPlaces});
  w.field("livewellTotal", a.livewellTotal, "the livewell", {0, kLivewellPlaces * kHeaviestFish});
  w.field("fishLanded", a.fishLanded, "the day's counts", {0, kMaxCount});
  w.field("weightLanded", a.weightLanded, "the day's counts", {0, kLargeTotal});
  w.field("castsMade", a.castsMade, "the day's counts", {0, kMaxCount});
  w.field("luresLost", a.luresLost, "the day's counts", {0, kMaxCount});
  w.field("bigFishToday", a.bigFishToday, "the day's big fish");
  w.field("bigFishWeight", a.bigFishWeight, "the day's big fish", {0, kHeaviestFish});
  w.field("weighedInToday", a.weighedInToday, "the weight weighed in",
          {0, kLivewellPlaces * kHeaviestFish});
  w.field("tournamentTotal", a.tournamentTotal, "a tournament total", {0, kLargeTotal});
  w.field("deadFish", a.deadFish, "the dead fish", {0, kLivewellPlaces});
  w.field("formulaOn", a.formulaOn, "the fish formula");
  w.field("formulaCastsLeft", a.formulaCastsLeft, "the fish formula", {0, kMaxCount});
  w.field("castForbidden", a.castForbidden, "the last cast");
  w.field("hoursLeft", a.hoursLeft, "a fishing clock", {0, kDaySeconds / 3600});
  w.field("minutesLeft", a.minutesLeft, "a fishing clock", {0, 59});
  w.field("secondsLeft", a.secondsLeft, "a fishing clock", {0, 59});
  w.field("secondsUsed", a.secondsUsed, "a fishing clock", {0, kDaySeconds});
  w.field("timeLost", a.timeLost, "the penalties", {0, kMaxPenalty});
  w.field("timeLostHours", a.timeLostHours, "the penalties", {0, kMaxPenalty});
  w.field("timeLostMinutes", a.timeLostMinutes, "the penalties", {0, kMaxPenalty});
  w.field("cash", a.cash, "the penalties", {0, kMaxPenalty});
  w.field("citations", a.citations, "the penalties", {0, kMaxPenalty});
  w.field("cursor", a.cursor, "a player's pointer");
}

template <typename W>
void ListFields(W& w, BoatState& b) {
  using namespace saved_limits;
  w.field("column", b.column, "the boat's position", {0, kMapColumns - 1});
  w.field("row", b.row, "the boat's position", {0, kMapRows - 1});
  w.field("heading", b.heading, "the boat's heading", Codes(Heading::North, Heading::NorthWest));
  w.field("lastMoveKey", b.lastMoveKey, "the boat's state");
  w.field("hungUp", b.hungUp, "the boat's state");
  w.field("stuckCount", b.stuckCount, "the boat's state", {0, kMaxCount});
  w.field("castsSinceMove", b.castsSinceMove, "the boat's state", {0, kMaxCount});
  w.field("outboardRunning", b.outboardRunning, "the boat's state");
  w.field("outboardSpeed", b.outboardSpeed, "the outboard's speed", {1, kTopSpeed});
  w.field("trollingMotorDown", b.trollingMotorDown, "the boat's state");
  w.field("paddleInUse", b.paddleInUse, "the boat's state");
  w.field("propIntact", b.propIntact, "the boat's state");
  w.field("inletClogged", b.inletClogged, "the boat's state");
  // The outboard burns only with fuel in the tank and stops once a burn
  // has emptied it, the battery likewise by one step's drain.
  w.field("gasoline", b.gasoline, "the gasoline", {-MostGasPerMove(), kFullGasoline});
  w.field("gasPerMove", b.gasPerMove, "the gasoline", {0, MostGasPerMove()});
  w.field("batteryCharge", b.batteryCharge, "the battery", {-LargestStepDrain(), kFullBattery});
  w.field("batteryPercent", b.batteryPercent, "the battery", {-100, 100});
  w.field("batteryDrain", b.batteryDrain, "the battery", {-kFullBattery, kFullBattery});
  w.field("rotationMarker", b.rotationMarker, "the boat's state");
  w.field("anchorText", b.anchorText, "the anchor");
  w.field("anchorLost", b.anchorLost, "the boat's state");
  w.field("driftAllowed", b.driftAllowed, "the boat's state");
  w.field("aeratorOn", b.aeratorOn, "the boat's state");
  w.field("aeratorText", b.aeratorText, "the aerator");
  w.field("lcdOn", b.lcdOn, "the boat's state");
  w.field("lcdScale", b.lcdScale, "the depth finder", {1, kMaxCount});
}

template <typename W>
void ListFields(W& w, LakeState& l) {
  w.field("lakeName", l.lakeName, "the lake's name");
  w.field("mapFileName", l.mapFileName, "the lake file name");
  w.field("mapLines", l.mapLines, "the lake's map");
  w.field("tileGrid", l.tileGrid, "the lake's map");
  // The depths and the fish a cell may hold follow from the map: they are
  // judged against it after the fields are read.
  w.field("depthGrid", l.depthGrid, "the lake's depths");
  w.field("cellFishCount", l.cellFishCount, "the fish in the lake", {0, kMaxFishSpots - 1});
  w.field("fishSpots", l.fishSpots, "the fish in the lake");
  w.field("flagColumn", l.flagColumn, "the weigh-in flag", {0, kMapColumns - 1});
  w.field("flagRow", l.flagRow, "the weigh-in flag", {0, kMapRows - 1});
  w.notSaved("lakeList", l.lakeList);
  w.notSaved("tileTable", l.tileTable);
}

template <typename W>
void ListFields(W& w, ConditionsState& c) {
  using namespace saved_limits;
  const char* const report = "the weather report";
  w.field("windSpeed", c.windSpeed, "the wind", Drawn(kWindSpeedDraw));
  w.field("windSpeedText", c.windSpeedText, report);
  w.field("windDirection", c.windDirection, "the wind", Drawn(kWindDirectionDraw));
  w.field("windDirectionText", c.windDirectionText, report);
  w.field("sky", c.sky, "the sky", Drawn(kSkyDraw));
  w.field("skyText", c.skyText, report);
  w.field("airTemperature", c.airTemperature, "the temperatures", Drawn(kAirTemperatureDraw));
  w.field("airTemperatureText", c.airTemperatureText, report);
  w.field("barometer", c.barometer, "the barometer",
          {kBarometerTenthsDraw.lowest / 10.0 - kBarometerSlack,
           kBarometerTenthsDraw.highest() / 10.0 + kBarometerSlack});
  w.field("tendency", c.tendency, report);
  w.field("humidity", c.humidity, "the humidity", Drawn(kHumidityDraw));
  w.field("waterTemperature", c.waterTemperature, "the temperatures", Drawn(kWaterTemperatureDraw));
  w.field("waterTemperatureText", c.waterTemperatureText, report);
  w.field("clarity", c.clarity, "the water clarity", Drawn(kClarityDraw));
  w.field("clarityText", c.clarityText, report);
}

template <typename W>
void ListFields(W& w, TournamentState& t) {
  using namespace saved_limits;
  const char* const state = "the tournament's state";
  w.field("dayNumber", t.dayNumber, "the tournament day", {1, 3});
  w.field("dayOver", t.dayOver, state);
  w.field("weighedIn", t.weighedIn, state);
  w.field("clockStopped", t.clockStopped, state);
  w.field("warningGiven", t.warningGiven, state);
  w.field("bigFishHooked", t.bigFishHooked, state);
  w.field("bigFishDrawn", t.bigFishDrawn, state);
  w.field("pendingCharge", t.pendingCharge, "the time charge", {0, kDaySeconds});
  w.field("aeratorSeconds", t.aeratorSeconds, "the aerator's time", {0, 2 * kDaySeconds});
  w.field("redrawReadouts", t.redrawReadouts, state);
  w.field("currentFishWeight", t.currentFishWeight, "the fish just landed", {0, kHeaviestFish});
}

template <typename W>
void ListFields(W& w, FieldState& f) {
  w.field("roster", f.roster, "the field's names");
  w.field("totals", f.totals, "the field's weights", {0, saved_limits::kLargeTotal});
}

template <typename W>
void ListFields(W& w, ScreenState& s) {
  const char* const state = "the screen's state";
  w.field("viewColumn", s.viewColumn, "the map view", {0, kLastViewColumn});
  w.field("viewRow", s.viewRow, "the map view", {0, kLastViewRow});
  w.field("actorMain", s.actorMain, state);
  w.field("actorPartner", s.actorPartner, state);
  w.field("lastKey", s.lastKey, state);
  w.field("escPressed", s.escPressed, state);
  w.notSaved("mouse", s.mouse);
  w.notSaved("joystick", s.joystick);
  w.field("messageLines", s.messageLines, "a message");
  w.field("keyWait", s.keyWait, state);
  w.field("anyInputWait", s.anyInputWait, state);
  w.field("longTimedWait", s.longTimedWait, state);
  w.field("shortTimedWait", s.shortTimedWait, state);
  w.field("idleWait", s.idleWait, state);
  w.field("noteText", s.noteText, "a note");
  w.field("noteLine2", s.noteLine2, "a note");
  w.field("noteLine3", s.noteLine3, "a note");
  w.field("soundOn", s.soundOn, state);
  w.notSaved("maxX", s.maxX);
  w.notSaved("maxY", s.maxY);
}

template <typename W>
void ListFields(W& w, HonorRecord& r) {
  const char* const rolls = "the honor rolls";
  w.field("area", r.area, rolls);
  w.field("weight", r.weight, rolls);
  w.field("angler", r.angler, rolls);
  w.field("date", r.date, rolls);
  w.field("skill", r.skill, rolls);
}

template <typename W>
void ListFields(W& w, HonorRollsState& h) {
  using namespace saved_limits;
  w.nested("bigFish", h.bigFish);
  w.nested("heavyStringer", h.heavyStringer);
  w.field("bigFishTenth", h.bigFishTenth, "the honor rolls", {-kLargeTotal, kLargeTotal});
  w.field("heavyStringerTenth", h.heavyStringerTenth, "the honor rolls",
          {-kLargeTotal, kLargeTotal});
}

template <typename W>
void ListFields(W& w, GameState& s) {
  w.nested("setup", s.setup);
  w.nested("anglers", s.anglers);
  w.nested("boat", s.boat);
  w.nested("lake", s.lake);
  w.nested("conditions", s.conditions);
  w.nested("tournament", s.tournament);
  w.nested("field", s.field);
  w.nested("screen", s.screen);
  w.nested("honorRolls", s.honorRolls);
}

}  // namespace tw
