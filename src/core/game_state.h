// Part of Tarnwick, under the MIT licence (see LICENSE).
// The whole state of the game in one plain record, grouped by meaning:
// setup choices, the two anglers, the boat, the lake and its conditions, the
// tournament and its field, and the screen and input devices. It is trivially
// copyable; the saved game holds its members as the list of saved fields
// (tournament/saved_fields.h) gives them.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "core/bounded_text.h"
#include "core/choices.h"
#include "core/heading.h"

namespace tw {

constexpr int kMapColumns = 75;
constexpr int kMapRows = 30;
constexpr int kMapLineLength = 80;
constexpr int kViewColumns = 26;
constexpr int kViewRows = 20;
constexpr int kRodsPerAngler = 8;
constexpr int kNoRod = 9;
constexpr int kLivewellPlaces = 5;
constexpr int kFieldSize = 31;
constexpr int kMainPlayerSlot = 29;
constexpr int kPartnerSlot = 30;
constexpr int kMessageLineCount = 8;
constexpr int kDaySeconds = 21600;
constexpr double kFullGasoline = 20.0;
constexpr double kFullBattery = 10000.0;

enum class Angler { Main = 0, Partner = 1 };

// One fish's tastes: how eager it is (1..10), and its favourite colour
// (1..25, a position in a drawer's colour list), drawer (1..6) and bait
// (1..28, a position in a drawer's list).
struct FishSpot {
  uint8_t eagerness = 0, colour = 0, drawer = 0, bait = 0;
};
// A cell keeps count + 1 spots, up to three fish and spot 0.
constexpr int kMaxFishSpots = 4;

template <typename T>
using MapGrid = std::array<std::array<T, kMapRows>, kMapColumns>;  // [column][row]

struct Point {
  int x = 0, y = 0;
};

struct SetupState {
  Skill skill = Skill::Novice;
  bool practice = false;  // plays as professional without a clock
  MainDevice mainDevice = MainDevice::Mouse;
  PartnerDevice partnerDevice = PartnerDevice::Keyboard;
  Text<2> lakeNumber{"1"};  // number of the chosen lake in the lake list
  bool mainUsesMouse = true;
  bool mainUsesKeyboard = false;
  bool partnerUsesJoystick = false;
  bool partnerUsesKeyboard = true;
  bool noPartner = false;
  bool mouseDriverPresent = false;
  bool restoredGame = false;

  // The level the game is played at: practice plays as a professional.
  Skill playingSkill() const { return practice ? Skill::Professional : skill; }
};

struct RodRigState {
  int drawer = 0;
  int baitNumber = 0;
  int colourNumber = 0;
};

struct AnglerState {
  Text<25> name;

  // Tackle: the rod in hand, each rod's rig and the bait being chosen.
  Text<49> rodLine;
  int rodInHand = kNoRod;
  std::array<RodRigState, kRodsPerAngler> rods{};
  std::array<Text<25>, kRodsPerAngler> rodBaitText{};
  int drawer = 1;
  int baitNumber = 0;
  Text<40> baitName;
  int colourNumber = 1;
  Text<20> colourName;
  int snagClass = 2;  // how easily the bait in use hangs up, 0..4
  int baitCost = 0;   // dollars to replace the bait in use

  // The cast: where the lure landed, the line on the screen, and how the
  // last cast's checks and retrieve came out.
  Point landingPoint;
  bool lineDrawn = false;
  Point lineStart, lineEnd;  // the line drawn last: boat centre to lure
  bool castAborted = false;  // by a backlash or a snag
  bool castTooFar = false;
  bool strikeFlag = false;  // a fish took the lure at the last strike test

  bool jacketOn = false;

  // Livewell and the day's catch.
  std::array<double, kLivewellPlaces> livewell{};
  int fishCount = 0;
  double livewellTotal = 0.0;
  int fishLanded = 0;
  double weightLanded = 0.0;
  int castsMade = 0;
  int luresLost = 0;
  bool bigFishToday = false;  // landed a fish over 7.5 lb today
  double bigFishWeight = 0.0;
  double weighedInToday = 0.0;
  double tournamentTotal = 0.0;
  int deadFish = 0;

  bool formulaOn = false;
  int formulaCastsLeft = 0;
  bool castForbidden = false;  // toward the rear (main player) or the front (partner)

  // Fishing clock.
  int hoursLeft = 6, minutesLeft = 0, secondsLeft = 0;
  int secondsUsed = 0;
  int timeLost = 0;  // seconds
  int timeLostHours = 0, timeLostMinutes = 0;
  int cash = 0;  // penalties and expenses, whole dollars
  int citations = 0;

  Point cursor;  // where this angler points, in screen pixels
};

struct BoatState {
  int column = 0, row = 0;
  Heading heading = Heading::North;
  char lastMoveKey = 0;  // the move key last typed (a letter, '+' or '-'), 0 when none
  bool hungUp = false;
  int stuckCount = 0;
  int castsSinceMove = 0;
  bool outboardRunning = false;
  int outboardSpeed = 1;
  bool trollingMotorDown = false;
  bool paddleInUse = false;
  bool propIntact = true;
  bool inletClogged = false;
  double gasoline = kFullGasoline;
  double gasPerMove = 0.0;
  double batteryCharge = kFullBattery;
  double batteryPercent = 100.0;
  double batteryDrain = 0.0;
  bool rotationMarker = false;
  Text<5> anchorText{"Up"};
  bool anchorLost = false;
  bool driftAllowed = false;
  bool aeratorOn = false;
  Text<3> aeratorText{"OFF"};
  bool lcdOn = false;
  int lcdScale = 5;  // the depth finder's scale value
};

struct LakeState {
  static constexpr int kMaxLakes = 50;
  using Lines = std::array<std::array<char, kMapLineLength>, kMapRows>;  // [row][column]
  // The lakes found in the game directory, numbered 1..count on the setup screen.
  struct ListEntry {
    Text<30> name;  // the file's first line, as written
    Text<12> fileName;
  };
  struct List {
    std::array<ListEntry, kMaxLakes> entries{};
    int count = 0;
  };

  Text<30> lakeName;
  Text<12> mapFileName;
  Lines mapLines{};
  MapGrid<uint8_t> tileGrid{};
  MapGrid<uint8_t> depthGrid{};                              // feet, 0 = dry
  MapGrid<uint8_t> cellFishCount{};                          // catchable fish left today, 0..3
  MapGrid<std::array<FishSpot, kMaxFishSpots>> fishSpots{};  // the day's tastes, per cell
  int flagColumn = 0, flagRow = 0;
  List lakeList;
  std::array<uint8_t, 128> tileTable{};  // tile picture of each map character, by its code
};

struct ConditionsState {
  int windSpeed = 0;
  Text<10> windSpeedText;
  int windDirection = 1;
  Text<10> windDirectionText;
  int sky = 1;
  Text<8> skyText;
  int airTemperature = 0;
  Text<3> airTemperatureText;
  double barometer = 0.0;
  Text<1> tendency;
  int humidity = 0;
  int waterTemperature = 0;
  Text<4> waterTemperatureText;
  int clarity = 1;
  Text<10> clarityText;
};

struct TournamentState {
  int dayNumber = 1;
  bool dayOver = false;
  bool weighedIn = false;
  bool clockStopped = true;
  bool warningGiven = false;
  bool bigFishHooked = false;  // the fish on the line is BIG BERTHA
  bool bigFishDrawn = false;   // BIG BERTHA has been drawn today
  int pendingCharge = 0;       // seconds to charge for the current action
  int aeratorSeconds = 0;
  bool redrawReadouts = false;
  double currentFishWeight = 0.0;  // the fish being fought or just landed
};

// The roster a program run starts with: the computer anglers' names in
// entries 0..28 and placeholders in 29 and 30 (tournament/field.cpp).
std::array<Text<25>, kFieldSize> StartingRoster();

struct FieldState {
  // 0..28 computer anglers, 29 main, 30 partner
  std::array<Text<25>, kFieldSize> roster = StartingRoster();
  std::array<double, kFieldSize> totals{};
};

struct MouseState {
  int buttonsNow = 0, buttonsBefore = 0;
  Point read;
  Point sprite;
  bool spriteDrawn = false;
  int shape = 3;
};

struct JoystickState {
  int buttonsNow = 0, buttonsBefore = 0;
  Point crosshair;
  bool crosshairDrawn = false;
  bool present = false;
  double scaleX = 3.0, scaleY = 1.6;
  int offsetX = 10, offsetY = 10;
};

struct ScreenState {
  int viewColumn = 0, viewRow = 0;
  bool actorMain = true, actorPartner = false;
  uint8_t lastKey = 0;
  bool escPressed = false;
  MouseState mouse;
  JoystickState joystick;
  std::array<Text<70>, kMessageLineCount> messageLines{};
  bool keyWait = false, anyInputWait = false, longTimedWait = false, shortTimedWait = false,
       idleWait = false;
  Text<120> noteText;
  Text<30> noteLine2;
  Text<12> noteLine3;
  bool soundOn = false;
  int maxX = 639, maxY = 349;
};

// One record of an honor roll: five texts, as the record files hold them.
struct HonorRecord {
  Text<25> area;    // the fishing area (the lake's name)
  Text<25> weight;  // decimal text such as "6.0"; compared as a number
  Text<25> angler;
  Text<25> date;   // month/day/two-digit year, no leading zeros: "1/23/92"
  Text<25> skill;  // "NOV", "INT" or "PRO", with " (PRAC)" after it in practice
};
constexpr int kHonorRollPlaces = 10;
using HonorRoll = std::array<HonorRecord, kHonorRollPlaces>;

// The BIG FISH and HEAVY STRINGER honor rolls, heaviest first, and the
// weights a new record must beat: those of the tenth places.
struct HonorRollsState {
  HonorRoll bigFish{};
  HonorRoll heavyStringer{};
  double bigFishTenth = 0.0;
  double heavyStringerTenth = 0.0;
};

struct GameState {
  SetupState setup;
  std::array<AnglerState, 2> anglers{};
  BoatState boat;
  LakeState lake;
  ConditionsState conditions;
  TournamentState tournament;
  FieldState field;
  ScreenState screen;
  HonorRollsState honorRolls;

  AnglerState& angler(Angler a) { return anglers[static_cast<int>(a)]; }
  const AnglerState& angler(Angler a) const { return anglers[static_cast<int>(a)]; }
};

static_assert(std::is_trivially_copyable_v<GameState>, "the state is one plain record");
// A member added here wants its line in the list of saved fields
// (tournament/saved_fields.h), saved with the values it may hold or marked
// not saved; a test fails until it has one. Values that must agree with
// others are checked in tournament/saved_game_check.cpp.

}  // namespace tw

namespace tw {

// The values set before the setup screen runs (start-up step 2).
void SetInitialSetupValues(GameState& s);
// The other start values of a program run.
void SetStartValues(GameState& s);
// Every day-lifetime item back to its value at the start of a day.
void ResetDayState(GameState& s);
// Time lost, cash penalties and expenses and citations are accounts of one
// fishing day (the day's results show them as the day's): empty for both.
void ResetPenaltyAccounts(GameState& s);
// A new tournament: both players' totals and the whole field's.
void ClearTournamentTotals(GameState& s);

}  // namespace tw
