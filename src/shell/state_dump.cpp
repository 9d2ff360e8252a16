// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "shell/state_dump.h"

#include <nlohmann/json.hpp>

#include "platform/codepage437.h"

namespace tw {

namespace {

using nlohmann::json;

// Builds a tree of JSON values from the game state and prints it as text. StateDumpJson is the way
// in: it calls a helper for each larger part, and AnglerJson and HonorRollsJson call further ones
// for the rods and the rolls. The helpers only read the state and hand back finished values. The
// fields are picked by hand, so one added to the state stays out until it gets a line here, as the
// boat's rotationMarker does.
json Pair(int a, int b) { return json::array({a, b}); }

// The game's texts are code page 437 (a name may hold É or ë); the dump
// gives them in UTF-8, as any JSON reader expects.
template <size_t N>
std::string Utf8(const Text<N>& text) {
  return Cp437ToUtf8(text.view());
}

json BoatJson(const BoatState& b) {
  // The braces make an object only because each inner pair is a key string and one value; a single
  // entry of another shape would turn the whole list into an array. The library writes a plain
  // char as a number, so the heading's letter is wrapped in a string: 'N' would otherwise come out
  // as 78. A lastMoveKey of zero gives an empty string, not one holding a NUL.
  return {{"column", b.column},
          {"row", b.row},
          {"heading", std::string(1, LetterOf(b.heading))},
          {"hungUp", b.hungUp},
          {"stuckCount", b.stuckCount},
          {"castsSinceMove", b.castsSinceMove},
          {"outboardRunning", b.outboardRunning},
          {"outboardSpeed", b.outboardSpeed},
          {"trollingMotorDown", b.trollingMotorDown},
          {"paddleInUse", b.paddleInUse},
          {"propIntact", b.propIntact},
          {"gasoline", b.gasoline},
          {"gasPerMove", b.gasPerMove},
          {"batteryCharge", b.batteryCharge},
          {"batteryPercent", b.batteryPercent},
          {"inletClogged", b.inletClogged},
          {"lastMoveKey", b.lastMoveKey ? std::string(1, b.lastMoveKey) : std::string()},
          {"anchorText", Utf8(b.anchorText)},
          {"anchorLost", b.anchorLost},
          {"driftAllowed", b.driftAllowed},
          {"aeratorOn", b.aeratorOn},
          {"lcdOn", b.lcdOn}};
}

json RodsJson(const AnglerState& a) {
  json rods = json::array();
  // The bait text lies in rodBaitText, apart from the rods, and the shared index joins the two.
  for (int r = 0; r < kRodsPerAngler; ++r)
    rods.push_back({{"drawer", a.rods[r].drawer},
                    {"baitNumber", a.rods[r].baitNumber},
                    {"colourNumber", a.rods[r].colourNumber},
                    {"baitText", Utf8(a.rodBaitText[r])}});
  return rods;
}

json AnglerJson(const AnglerState& a) {
  // The drawer, baitNumber and colourNumber here are the angler's own fields, not those under the
  // same keys inside rods. The lost hours and minutes are written as stored;
  // TimeLostToHoursMinutes works them out from timeLost, 3900 seconds giving 1 and 5.
  return {{"name", Utf8(a.name)},
          {"hoursLeft", a.hoursLeft},
          {"minutesLeft", a.minutesLeft},
          {"secondsLeft", a.secondsLeft},
          {"secondsUsed", a.secondsUsed},
          {"timeLost", a.timeLost},
          {"timeLostHours", a.timeLostHours},
          {"timeLostMinutes", a.timeLostMinutes},
          {"cash", a.cash},
          {"citations", a.citations},
          {"castsMade", a.castsMade},
          {"fishLanded", a.fishLanded},
          {"weightLanded", a.weightLanded},
          {"luresLost", a.luresLost},
          {"livewell", a.livewell},
          {"fishCount", a.fishCount},
          {"livewellTotal", a.livewellTotal},
          {"weighedInToday", a.weighedInToday},
          {"tournamentTotal", a.tournamentTotal},
          {"deadFish", a.deadFish},
          {"bigFishToday", a.bigFishToday},
          {"bigFishWeight", a.bigFishWeight},
          {"rodInHand", a.rodInHand},
          {"rodLine", Utf8(a.rodLine)},
          {"rods", RodsJson(a)},
          {"snagClass", a.snagClass},
          {"baitCost", a.baitCost},
          {"landingPoint", Pair(a.landingPoint.x, a.landingPoint.y)},
          {"drawer", a.drawer},
          {"baitNumber", a.baitNumber},
          {"baitName", Utf8(a.baitName)},
          {"colourNumber", a.colourNumber},
          {"colourName", Utf8(a.colourName)},
          {"jacketOn", a.jacketOn},
          {"formulaOn", a.formulaOn},
          {"formulaCastsLeft", a.formulaCastsLeft},
          {"strikeFlag", a.strikeFlag},
          {"cursor", Pair(a.cursor.x, a.cursor.y)}};
}

json WeatherJson(const ConditionsState& c) {
  // Codes and their texts are separate fields, each written as it stands; neither is worked out
  // from the other here.
  return {{"windSpeed", c.windSpeed},
          {"windDirection", c.windDirection},
          {"windDirectionText", Utf8(c.windDirectionText)},
          {"sky", c.sky},
          {"skyText", Utf8(c.skyText)},
          {"airTemperature", c.airTemperature},
          {"barometer", c.barometer},
          {"tendency", Utf8(c.tendency)},
          {"humidity", c.humidity},
          {"waterTemperature", c.waterTemperature},
          {"clarity", c.clarity},
          {"clarityText", Utf8(c.clarityText)}};
}

json FieldJson(const FieldState& f) {
  json field = json::array();
  // The position in the array is the entry's index, so the order is by total only once
  // SortStandings has run. Names could not serve as keys, as the starting roster holds "Unknown
  // Angler" twice.
  for (int i = 0; i < kFieldSize; ++i)
    field.push_back({{"name", Utf8(f.roster[i])}, {"total", f.totals[i]}});
  return field;
}

json CellFishJson(const MapGrid<uint8_t>& grid) {
  json columns = json::array();
  for (const auto& column : grid) {
    json counts = json::array();
    // A uint8_t goes in as a number, so a count of 5 reads as 5 and not as a character.
    for (uint8_t n : column) counts.push_back(n);
    columns.push_back(std::move(counts));
  }
  return columns;
}

json HonorRollJson(const HonorRoll& roll) {
  json records = json::array();
  // The weight is text in the record and so becomes a JSON string, unlike an angler's weights.
  for (const HonorRecord& r : roll)
    records.push_back({{"area", Utf8(r.area)},
                       {"weight", Utf8(r.weight)},
                       {"angler", Utf8(r.angler)},
                       {"date", Utf8(r.date)},
                       {"skill", Utf8(r.skill)}});
  return records;
}

json HonorRollsJson(const HonorRollsState& h) {
  return {{"bigFish", HonorRollJson(h.bigFish)},
          {"heavyStringer", HonorRollJson(h.heavyStringer)},
          {"bigFishTenth", h.bigFishTenth},
          {"heavyStringerTenth", h.heavyStringerTenth}};
}

}  // namespace

std::string StateDumpJson(const GameState& s) {
  const TournamentState& t = s.tournament;
  json j = {{"day", t.dayNumber},
            {"dayOver", t.dayOver},
            {"weighedIn", t.weighedIn},
            {"clockStopped", t.clockStopped},
            {"warningGiven", t.warningGiven},
            {"skill", std::string(1, DigitOf(s.setup.skill))},
            {"practice", s.setup.practice},
            {"noPartner", s.setup.noPartner},
            {"pendingCharge", t.pendingCharge},
            {"aeratorSeconds", t.aeratorSeconds},
            {"soundOn", s.screen.soundOn},
            {"lakeName", Utf8(s.lake.lakeName)},
            {"mapFileName", s.lake.mapFileName.str()},
            {"flag", Pair(s.lake.flagColumn, s.lake.flagRow)},
            {"view", Pair(s.screen.viewColumn, s.screen.viewRow)},
            {"currentFishWeight", t.currentFishWeight},
            {"bigFishHooked", t.bigFishHooked},
            {"bigFishDrawn", t.bigFishDrawn},
            {"boat", BoatJson(s.boat)},
            {"anglers", json::array({AnglerJson(s.anglers[0]), AnglerJson(s.anglers[1])})},
            {"weather", WeatherJson(s.conditions)},
            {"field", FieldJson(s.field)},
            {"honorRolls", HonorRollsJson(s.honorRolls)},
            {"cellFishCount", CellFishJson(s.lake.cellFishCount)}};
  // The lake file's name is the host's own, not the game's text; should it
  // not be valid UTF-8, its stray bytes are written as U+FFFD rather than
  // making the dump fail.
  return j.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace tw
