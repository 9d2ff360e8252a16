// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "soak/player.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "fishing/tackle.h"
#include "lake/map_view.h"
#include "shell/first_day_keys.h"
#include "soak/aim.h"
#include "tournament/weigh_in.h"

namespace tw::soak {

namespace {

// The left panel's command rows (the main player's mouse) and the right
// panel's (the partner's joystick), clicked in their middles.
constexpr int kLeftX = 57, kRightX = 584;
constexpr Point kJacket{kLeftX, 19}, kAnchor{kLeftX, 29}, kOutboard{kLeftX, 39},
    kTrolling{kLeftX, 59}, kPaddle{kLeftX, 69}, kFormula{kLeftX, 79}, kRodBox{kLeftX, 89},
    kTackleBox{kLeftX, 99}, kWeather{kLeftX, 109}, kAerator{kLeftX, 119},
    kAeratorOnOff{kLeftX, 129}, kLivewell{kLeftX, 139}, kDepthFinder{kLeftX, 149},
    kSound{kLeftX, 159}, kStatus{kLeftX, 169}, kContourMap{kLeftX, 179}, kSave{kLeftX, 189},
    kAbout{kLeftX, 199}, kQuit{kLeftX, 209}, kDepthFinderOn{563, 190}, kDepthFinderOff{602, 190};
constexpr Point kPartnerJacket{kRightX, 19}, kPartnerFormula{kRightX, 29},
    kPartnerRodBox{kRightX, 39}, kPartnerTackleBox{kRightX, 49}, kPartnerLivewell{kRightX, 59},
    kPartnerStatus{kRightX, 69};
// Five cells, 16 pixels apart, in the row at y 49 that lies between kOutboard at 39 and kTrolling
// at 59.
constexpr int kSpeedCellX[] = {20, 36, 52, 68, 84};
constexpr int kSpeedRowY = 49;

constexpr int kRodRows = 9;  // eight rods and "No Rod Selected"
// Counts the activities chosen while heading back, not single lines, and ends the attempt in
// practice only.
constexpr int kMostInputsHeadingBack = 400;

std::string Click(Point p, bool right = false) {
  return "click " + std::to_string(p.x) + " " + std::to_string(p.y) + (right ? " right" : "");
}

std::string Key(const std::string& name) { return "key " + name; }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

bool AnyPropulsion(const BoatState& b) {
  return b.outboardRunning || b.trollingMotorDown || b.paddleInUse;
}

int SecondsLeft(const AnglerState& a) {
  // Not floored at 0, unlike the namesake in invariants.cpp; the callers here only ask whether it
  // is below a limit.
  return a.hoursLeft * 3600 + a.minutesLeft * 60 + a.secondsLeft;
}

bool Practice(const GameState& s) { return s.setup.practice; }

// The anglers whose clocks run: the partner's only in a two-player game.
bool ClockRanOut(const GameState& s) {
  // In practice no clock can run out, so the time-out's messages are not expected there.
  if (Practice(s)) return false;
  if (SecondsLeft(s.angler(Angler::Main)) <= 0) return true;
  return !s.setup.noPartner && SecondsLeft(s.angler(Angler::Partner)) <= 0;
}

// The last day's results are in, or its time ran out: the questions of the
// tournament's end follow.
bool AfterTheLastDay(const GameState& s) {
  const TournamentState& t = s.tournament;
  // On day 3 itself the weigh-in or the time-out must have happened; any higher day number is
  // enough alone.
  return t.dayNumber > 3 || (t.dayNumber == 3 && (t.weighedIn || t.dayOver));
}

bool Rigged(const AnglerState& a) {
  // A rod without bait is not enough: cast needs both, and chooseActivity sends the angler to
  // rigBait or rigRod depending on which is missing.
  return a.rodInHand >= 1 && a.rodInHand <= kRodsPerAngler && a.baitName != "No Bait";
}

// The keys act for the partner when the partner plays on the keyboard,
// otherwise for the main player.
Angler KeyboardOwner(const GameState& s) {
  return s.setup.partnerUsesKeyboard ? Angler::Partner : Angler::Main;
}

// Arrow keys that move a keyboard player's cross by 8 pixels a press.
std::vector<std::string> PointerKeys(Point from, Point to) {
  // Diagonal keys come first, then straight ones for the rest. From (100, 100) to (140, 84) is 5
  // presses right and 2 up: PgUp twice, then Right three times. Rounding leaves the cross up to 4
  // pixels off on each axis.
  int dx = static_cast<int>(std::lround((to.x - from.x) / 8.0));
  int dy = static_cast<int>(std::lround((to.y - from.y) / 8.0));
  std::vector<std::string> keys;
  while (dx != 0 && dy != 0) {
    keys.push_back(Key(dx < 0 ? (dy < 0 ? "Home" : "End") : (dy < 0 ? "PgUp" : "PgDn")));
    dx -= dx < 0 ? -1 : 1;
    dy -= dy < 0 ? -1 : 1;
  }
  for (; dx != 0; dx -= dx < 0 ? -1 : 1) keys.push_back(Key(dx < 0 ? "Left" : "Right"));
  for (; dy != 0; dy -= dy < 0 ? -1 : 1) keys.push_back(Key(dy < 0 ? "Up" : "Down"));
  return keys;
}

// What the player's inputs can change: the anglers, the boat, the day, the
// standings, the setup and the view.
uint64_t Fingerprint(const GameState& s) {
  uint64_t hash = 0xCBF29CE484222325ull;
  // Hashes an item's raw bytes, so whatever is added must hold its content within itself. A
  // std::string, for one, would be hashed by its pointer and size and not reliably by its text.
  auto add = [&hash](const auto& item) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&item);
    for (size_t i = 0; i < sizeof(item); ++i) hash = (hash ^ bytes[i]) * 0x100000001B3ull;
  };
  add(s.anglers);
  add(s.boat);
  add(s.tournament);
  add(s.field.totals);
  add(s.setup);
  add(s.screen.viewColumn);
  add(s.screen.viewRow);
  return hash;
}

}  // namespace

// Settles the joystick and the whole way through the start screens before the first call of next.
// Every choice comes from dice_ in sequence, so adding, dropping or reordering a draw changes what
// a given seed plays from there on.
Player::Player(uint64_t seed, int lakeCount, bool savedGameAtStart)
    : dice_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull),
      lakeCount_(lakeCount),
      savedGame_(savedGameAtStart) {
  // Decided once for the run: closeWhatIsOpen, randomInput and changeLake go by it later.
  joystick_ = dice_.chance(0.25);
  if (joystick_) leadIn_.push_back("joy 107 110");  // plugged in, centred
  if (dice_.chance(0.2)) {
    // The tests' own way in: the start choices as they stand.
    for (const std::string& line : Lines(testing::kIntoFirstDay)) leadIn_.push_back(line);
    return;
  }
  const SetupChoices choices = RandomChoices(dice_, lakeCount_, joystick_);
  leadIn_.push_back(dice_.chance(0.7) ? Key("Enter") : Key(dice_.pick({"Space", "x", "Esc"})));
  for (const std::string& line : SetupScreenLines(dice_, StartingChoices(), choices, lakeCount_,
                                                  savedGame_, dice_.chance(0.15)))
    leadIn_.push_back(line);
  for (const std::string& line : EntryFormLines(dice_, choices.partner != PartnerDevice::None))
    leadIn_.push_back(line);
}

// --- What the screen asks for ----------------------------------------------------

std::optional<std::string> Player::answerTheScreen(const GameState& s) {
  const TournamentState& t = s.tournament;
  if (weighInAnswers_ > 0) {
    // The day's results and standings, and after the last day the field
    // standings and the question whether to fish again: Y does for them
    // all, and P prints the results and standings on the way.
    if (t.dayNumber != weighInDay_ && t.dayNumber <= 3) {
      // The day number has moved on from weighInDay_, so the results are behind us and the answers
      // left of the ten are dropped; a stray Y could answer some later question. A number above 3
      // does not count as moving on, as the questions of the tournament's end still want their Y.
      weighInAnswers_ = 0;
    } else {
      --weighInAnswers_;
      const bool printable = t.dayNumber <= 3 && !t.weighedIn && !t.dayOver;
      return Key(printable && dice_.chance(0.1) ? "P" : "Y");
    }
  }
  // After the last day: the standings, the field standings and fishing again.
  if (AfterTheLastDay(s)) return Key("Y");
  // The time-out's messages; any key but Q goes on fishing.
  if (ClockRanOut(s) || t.dayOver) return Key(dice_.pick({"Space", "Enter", "Esc"}));
  // Nothing to answer: next goes on with the plan.
  return std::nullopt;
}

// --- The day ---------------------------------------------------------------------

void Player::planTheDay(const GameState& s) {
  // A new lake within the same day also gets a new plan.
  if (s.tournament.dayNumber == dayPlan_.day && s.lake.lakeName == dayPlan_.lake) return;
  dayPlan_.day = s.tournament.dayNumber;
  dayPlan_.lake = s.lake.lakeName.str();
  // The lines next hands out use this up one by one, those of a plan already queued included.
  // Answers to the screen, closing inputs and the lines of a lake change are not counted.
  dayPlan_.inputsLeft = Practice(s) ? dice_.between(15, 250) : dice_.between(15, 600);
  dayPlan_.headBackSeconds = dice_.between(900, 5400);
  // Overrides both other reasons to head back, so on such a day the player keeps fishing until the
  // clock has run out.
  dayPlan_.letTimeRunOut = !Practice(s) && dice_.chance(0.25);
  // The draw gives 0, 1 or 2 with chances of 50, 30 and 20 percent, and the cast relies on Style
  // having these values in the intended order.
  dayPlan_.style = static_cast<Style>(dice_.weighted({5, 3, 2}));
  headingBack_ = false;
  inputsHeadingBack_ = 0;
  destination_.reset();
  stepsLeft_ = 0;
  // Lines queued under the old day or lake no longer fit the screen, nor does the old destination.
  plan_.clear();
}

bool Player::timeToHeadBack(const GameState& s) const {
  if (dayPlan_.letTimeRunOut) return false;
  if (dayPlan_.inputsLeft <= 0) return true;
  // Only the main player's clock counts here, though ClockRanOut also heeds the partner's.
  return !Practice(s) && SecondsLeft(s.angler(Angler::Main)) < dayPlan_.headBackSeconds;
}

void Player::noteEffect(const GameState& s) {
  const uint64_t now = Fingerprint(s);
  // Compares with the state at the previous call, so next must call this exactly once per input. A
  // single change brings the count back to 0.
  inputsWithoutEffect_ = now == lastFingerprint_ ? inputsWithoutEffect_ + 1 : 0;
  lastFingerprint_ = now;
}

// A screen the player lost track of: the keys and buttons that close one.
std::string Player::closeWhatIsOpen() {
  static const std::vector<std::string> kClosers = {
      "key Esc", "key Enter", "click 320 200 right", "key Space", "joypress 2", "key n"};
  // The count walks through the list, so a closer that does nothing is followed by the next one: a
  // count of 8 gives entry 2, the right click. Without a joystick its press is replaced by Esc.
  const std::string& closer = kClosers[static_cast<size_t>(inputsWithoutEffect_) % kClosers.size()];
  return closer.starts_with("joy") && !joystick_ ? "key Esc" : closer;
}

Player::Input Player::next(const GameState& s) {
  noteEffect(s);
  // Only Y goes on after the last day: any other answer to "fish again?"
  // ends the program.
  if (inputsWithoutEffect_ >= kTriesBeforeClosing && !AfterTheLastDay(s)) {
    // The rest of the plan was meant for a screen that is evidently not there.
    plan_.clear();
    weighInAnswers_ = 0;
    return {closeWhatIsOpen(), 1};
  }
  // The flag lasts until the last line of the lake change has been handed out.
  if (plan_.empty()) changingLake_ = false;
  // The weights add up to 100, so they read as percentages: 85 in 100 inputs follow after 1 ms and
  // 1 in 200 after 41 s.
  const int think = dice_.weighted({85, 12, 2.5, 0.5});
  const int thinkMs = think == 0   ? 1
                      : think == 1 ? dice_.between(20, 1500)
                      : think == 2 ? dice_.between(2000, 9000)
                                   : 41000;  // long enough for a message to close itself
  // During a lake change neither a question nor a new day may clear plan_, or the setup screen
  // would be left half filled in.
  if (!changingLake_) {
    if (auto line = answerTheScreen(s)) {
      plan_.clear();
      return {*line, thinkMs};
    }
    planTheDay(s);
    --dayPlan_.inputsLeft;
  }
  if (plan_.empty()) chooseActivity(s);
  // An activity may queue nothing, as headFor does when there is no step to take. randomInput
  // queues a line in every case, so front() below has something to return.
  if (plan_.empty()) randomInput();
  Input input{plan_.front(), thinkMs};
  plan_.pop_front();
  // weighIn sets weighInDay_ to -1 and queues Y as its last line; the two together tell this Y
  // from others. Storing the day then keeps a later Y from starting the answers again.
  if (input.line == "key Y" && plan_.empty() && weighInDay_ < 0) {
    // The weigh-in confirmed: the results and standings follow.
    weighInDay_ = s.tournament.dayNumber;
    // An upper limit, not a count of screens: answerTheScreen drops the remainder once the next
    // day begins.
    weighInAnswers_ = 10;
  }
  return input;
}

// Hands the lines back instead of queueing them, so plan_ and the day's count of inputs stay as
// they are.
std::vector<std::string> Player::quitLines() {
  if (dice_.chance(0.5)) return {Click(kQuit), Key("y")};
  return {Key("Alt-Q"), Key("Y")};
}

void Player::chooseActivity(const GameState& s) {
  if (headingBack_ || timeToHeadBack(s)) {
    // Stays set until planTheDay sees another day or lake, so the anglers do not turn back to
    // fishing halfway to the flag.
    headingBack_ = true;
    // Practice has no time-out to end a day whose flag the boat cannot
    // reach: after long enough the anglers try another lake.
    if (++inputsHeadingBack_ > kMostInputsHeadingBack && Practice(s)) {
      // Starts the count again, since headingBack_ remains set if the change should end on the
      // same lake and day.
      inputsHeadingBack_ = 0;
      changeLake(s);
      return;
    }
    if (NearWeighInFlag(s))
      weighIn();
    else
      stepTowardTheFlag(s);
    return;
  }
  // In the other 15 percent play goes on without rod or bait, so commands are also tried by an
  // angler who is not rigged.
  if (auto h = handWithoutRig(s); h && dice_.chance(0.85)) {
    const AnglerState& a = s.angler(h->who);
    if (a.rodInHand >= 1 && a.rodInHand <= kRodsPerAngler)
      rigBait(s, *h);
    else
      rigRod(s, *h);
    return;
  }
  // headFor queues one input at a time, so a journey is carried on here, call after call, until
  // its steps are used up.
  if (stepsLeft_ > 0 && destination_) {
    headFor(s, stepsLeft_);
    return;
  }
  const bool fishing = dayPlan_.style == Style::Fishing;
  // The weights need not add up to 100. In the fishing style they sum to 79.12, which makes a cast
  // about 57 percent of the choices; in the others they sum to 119.12 and a cast drops to about 38
  // percent.
  switch (dice_.weighted({45, fishing ? 12.0 : 45.0, 8, fishing ? 7.0 : 14.0, 4, 3, 0.12})) {
    case 0: cast(s, someHand(s)); break;
    case 1:
      destination_ = CellToHeadFor(dice_, s, dice_.chance(fishing ? 0.7 : 0.2));
      headFor(s, fishing ? dice_.between(1, 12) : dice_.between(5, 40));
      break;
    case 2: anglerCommand(s, someHand(s)); break;
    case 3: boatCommand(s); break;
    case 4: lookAround(s); break;
    case 5: randomInput(); break;
    default: changeLake(s); break;
  }
}

// --- Hands -----------------------------------------------------------------------

std::vector<Player::Hand> Player::hands(const GameState& s) const {
  std::vector<Hand> out;
  // The main player comes first, so handWithoutRig sees to him before the partner.
  out.push_back({Angler::Main, s.setup.mainUsesMouse ? Device::Mouse : Device::Keyboard});
  if (!s.setup.noPartner)
    out.push_back(
        {Angler::Partner, s.setup.partnerUsesJoystick ? Device::Joystick : Device::Keyboard});
  return out;
}

Player::Hand Player::someHand(const GameState& s) { return dice_.pick(hands(s)); }

std::optional<Player::Hand> Player::handWithoutRig(const GameState& s) const {
  for (const Hand& h : hands(s))
    if (!Rigged(s.angler(h.who))) return h;
  return std::nullopt;
}

void Player::byHand(const GameState& s, Hand h, const std::string& key, Point leftPanel,
                    std::optional<Point> rightPanel) {
  // Keys act for one angler only. A mouse player uses them now and then if they are his, but must
  // click when the partner has the keyboard, or the command would go to the wrong angler.
  const bool keyActs = KeyboardOwner(s) == h.who;
  if (h.device == Device::Mouse && !(keyActs && dice_.chance(0.2))) {
    queue(Click(leftPanel));
  } else if (h.device == Device::Joystick && rightPanel) {
    pointJoystick(s, *rightPanel);
    queue("joypress 1");
  } else {
    queue(Key(key));
  }
}

void Player::pointJoystick(const GameState& s, Point at) {
  const JoystickState& j = s.screen.joystick;
  // Turns a pixel back into the raw reading that the calibration maps onto it: pixel 300 with
  // offset 20 and scale 4 needs raw 80. Readings are held within 1 and most, so a pixel out of
  // range ends at the edge. A scale of 0 or less cannot be divided by and gives the middle.
  auto raw = [](int pixel, int offset, double scale, int most) {
    if (scale <= 0) return most / 2;
    return std::clamp(static_cast<int>(std::lround((pixel + offset) / scale)), 1, most);
  };
  queue("joy " + std::to_string(raw(at.x, j.offsetX, j.scaleX, JoystickDevice::kMaxRawX)) + " " +
        std::to_string(raw(at.y, j.offsetY, j.scaleY, JoystickDevice::kMaxRawY)));
}

// Whatever closes a screen that waits for any input.
void Player::dismiss(const GameState& s) {
  // A weight of 0 takes out the devices that nobody plays with.
  const int how = dice_.weighted(
      {6, 2, 2, s.setup.mainUsesMouse ? 2.0 : 0.0, s.setup.partnerUsesJoystick ? 1.0 : 0.0});
  switch (how) {
    case 0: queue(Key("Space")); break;
    case 1: queue(Key("Esc")); break;
    case 2: queue(Key("Enter")); break;
    case 3: queue(Click({dice_.between(120, 520), dice_.between(20, 330)})); break;
    default: queue("joypress 1"); break;
  }
}

// A list of rows in a box: the keys step to the row and Enter (or ESC)
// takes it; a mouse clicks the row and ends with the right button; a
// joystick presses on the row and then outside every row.
void Player::pickRow(const GameState& s, Hand h, int from, int to, int rows, int pointerRows,
                     Point firstRow, int rowStep) {
  // Rows count from 1: with the first row at y 33 and a step of 10, row 3 is clicked at y 53.
  const Point row{firstRow.x, firstRow.y + rowStep * (to - 1)};
  // Rows past pointerRows can be reached by keys only; in the rod list that is the row after the
  // eight rods.
  const bool pointable = to <= pointerRows;
  if (h.device == Device::Mouse && pointable && dice_.chance(0.6)) {
    queue(Click(row));
    queue(Click(row, true));
    return;
  }
  if (h.device == Device::Joystick && pointable && dice_.chance(0.6)) {
    pointJoystick(s, row);
    queue("joypress 1");
    if (dice_.chance(0.5)) {
      queue("joypress 2");
    } else {
      pointJoystick(s, {firstRow.x, 340});
      queue("joypress 1");
    }
    return;
  }
  // The list wraps round, and the shorter way is taken. From row 8 to row 1 of 9, (1 - 8) % 9 is
  // -7, and adding 9 gives 2 presses of Down. Without that addition the remainder would stay
  // negative. rows must be at least 1.
  const int down = ((to - from) % rows + rows) % rows;
  if (down <= rows / 2) {
    for (int i = 0; i < down; ++i) queue(Key("Down"));
  } else {
    for (int i = 0; i < rows - down; ++i) queue(Key("Up"));
  }
  queue(Key(dice_.chance(0.93) ? "Enter" : "Esc"));
}

// --- Fishing ---------------------------------------------------------------------

void Player::rigRod(const GameState& s, Hand h) {
  const AnglerState& a = s.angler(h.who);
  byHand(s, h, dice_.chance(0.7) ? "R" : "F9", kRodBox, kPartnerRodBox);
  const int rod = dice_.chance(0.05) ? kNoRod : dice_.between(1, kRodsPerAngler);
  pickRow(s, h, a.rodInHand, rod, kRodRows, kRodsPerAngler, {150, 33}, 10);
  // Read from the state before the rod is picked up. Rods count from 1 but the array from 0, and
  // kNoRod is ruled out first so that it does not index it.
  const bool unbaited = rod != kNoRod && a.rods[rod - 1].drawer == 0;
  if (unbaited ? dice_.chance(0.8) : dice_.chance(0.15)) rigBait(s, h);
}

void Player::rigBait(const GameState& s, Hand h) {
  byHand(s, h, dice_.chance(0.7) ? "B" : "F10", kTackleBox, kPartnerTackleBox);
  if (dice_.chance(0.04)) {
    queue(Key("Esc"));
    return;
  }
  // Three lists follow one another: drawer, bait and colour. Each is stepped through from its
  // first row, and all the lines are queued at once without looking at the screen in between.
  const int drawer = dice_.between(1, kDrawerCount);
  pickRow(s, h, 1, drawer, kDrawerCount, kDrawerCount, {140, 37}, 10);
  // At least 1, because both the draw and pickRow's remainder need a row to work with.
  const int baits = std::max(1, BaitCount(drawer));
  pickRow(s, h, 1, dice_.between(1, baits), baits, baits, {80, 20}, 6);
  const int colours = std::max(1, BuildColourList(drawer).count);
  pickRow(s, h, 1, dice_.between(1, colours), colours, colours, {240, 20}, 6);
}

void Player::cast(const GameState& s, Hand h) {
  const AnglerState& a = s.angler(h.who);
  const bool again = a.castsMade > 0 && dice_.chance(0.35);  // the same spot once more
  const Point target = again ? a.landingPoint : CastTarget(dice_, s, h.who);
  switch (h.device) {
    case Device::Mouse:
      // Moving the pointer and pressing Space casts for the main player only while the keys are
      // his.
      if (KeyboardOwner(s) == Angler::Main && dice_.chance(0.2)) {
        queue("mouse " + std::to_string(target.x) + " " + std::to_string(target.y));
        queue(Key("Space"));
      } else {
        queue(Click(target));
      }
      break;
    case Device::Joystick:
      pointJoystick(s, target);
      queue("joypress 1");
      break;
    case Device::Keyboard:
      // The presses are relative to where the cross stands now, so they land right only if nothing
      // moves it before they are played.
      for (const std::string& key : PointerKeys(a.cursor, target)) queue(key);
      queue(Key("Space"));
      break;
  }
}

void Player::anglerCommand(const GameState& s, Hand h) {
  switch (dice_.weighted({3, 3, 2, 2, 1, 1})) {
    case 0: byHand(s, h, dice_.chance(0.7) ? "J" : "Alt-F2", kJacket, kPartnerJacket); break;
    case 1:
      // The command opens a screen, so the input that closes it is queued with it.
      byHand(s, h, dice_.chance(0.7) ? "L" : "F3", kLivewell, kPartnerLivewell);
      if (dice_.chance(0.15))
        queue(Key("P"));
      else
        dismiss(s);
      break;
    case 2:
      byHand(s, h, dice_.chance(0.7) ? "S" : "Alt-F10", kStatus, kPartnerStatus);
      dismiss(s);
      break;
    case 3: byHand(s, h, "F", kFormula, kPartnerFormula); break;
    case 4: rigRod(s, h); break;
    default: rigBait(s, h); break;
  }
}

// --- The boat --------------------------------------------------------------------

void Player::startPropulsion(const GameState& s) {
  const BoatState& b = s.boat;
  const bool mouse = s.setup.mainUsesMouse && dice_.chance(0.4);
  const bool outboard = b.propIntact && b.gasoline > 0;
  const bool battery = b.batteryCharge > 0;
  const bool trolling = dayPlan_.style == Style::Trolling;
  // Means that cannot run get weight 0, while the paddle keeps 1, so there is a choice even with
  // tank and battery empty. With both usable the trolling motor is taken in 12 of 14 cases in the
  // trolling style, and the outboard in 6 of 10 otherwise.
  switch (dice_.weighted(
      {outboard ? (trolling ? 1.0 : 6.0) : 0.0, battery ? (trolling ? 12.0 : 3.0) : 0.0, 1})) {
    case 0: queue(mouse ? Click(kOutboard) : Key(dice_.chance(0.8) ? "O" : "Alt-F9")); break;
    case 1: queue(mouse ? Click(kTrolling) : Key(dice_.chance(0.8) ? "T" : "F2")); break;
    default: queue(mouse ? Click(kPaddle) : Key(dice_.chance(0.8) ? "P" : "Alt-F3")); break;
  }
}

void Player::headFor(const GameState& s, int steps) {
  // Stored first, so that starting a motor or changing speed puts the journey off without using up
  // a step.
  stepsLeft_ = steps;
  if (!AnyPropulsion(s.boat)) {
    startPropulsion(s);
    return;
  }
  const bool roaming = dayPlan_.style == Style::Roaming;
  // Below speed 5 a roaming player reaches for Ins in 30 percent of the calls; in every other case
  // the speed is touched in 5 percent.
  if (s.boat.outboardRunning && dice_.chance(roaming && s.boat.outboardSpeed < 5 ? 0.3 : 0.05)) {
    if (roaming) {
      queue(Key("Ins"));  // flat out
      return;
    }
    if (s.setup.mainUsesMouse && dice_.chance(0.5))
      queue(Click({kSpeedCellX[dice_.below(5)], kSpeedRowY}));
    else
      queue(Key(dice_.chance(0.6) ? "Ins" : "Del"));
    return;
  }
  const std::optional<char> step = destination_ ? FirstStepToward(s, *destination_) : std::nullopt;
  if (!step) {
    // The boat has arrived or no way leads there. Ending the journey lets chooseActivity pick
    // something new next time.
    stepsLeft_ = 0;
    return;
  }
  --stepsLeft_;
  // A boat that is hung up tries "-" about half the time, since steering on may not free it.
  const int how = s.boat.hungUp && dice_.chance(0.5) ? 2 : dice_.weighted({90, 6, 2, 2});
  if (how == 1) {
    queue(Key("+"));
  } else if (how == 2) {
    queue(Key("-"));
  } else if (how == 3) {
    queue(Key(dice_.chance(0.5) ? "Ctrl-Left" : "Ctrl-Right"));
  } else {
    // One press in ten is sent in lower case, 'w' for 'W', so both forms are tried.
    const char key = dice_.chance(0.1) ? static_cast<char>(*step - 'A' + 'a') : *step;
    queue(Key(std::string(1, key)));
  }
}

void Player::stepTowardTheFlag(const GameState& s) {
  if (!AnyPropulsion(s.boat)) {
    startPropulsion(s);
    return;
  }
  // In the other half of the calls the boat tries to move with the anchor down.
  if (s.boat.anchorText == "Down" && dice_.chance(0.5)) {
    queue(Key("N"));
    return;
  }
  if (s.boat.hungUp && dice_.chance(0.6)) {
    queue(Key("-"));  // backing out is the way off what the boat ran into
    return;
  }
  // chooseActivity calls this only away from the flag, so no step means no way over water, and any
  // of the eight directions is tried instead.
  const std::optional<char> step = FirstStepTowardTheFlag(s);
  queue(
      Key(std::string(1, step ? *step : dice_.pick({"Q", "W", "E", "A", "D", "Z", "X", "C"})[0])));
}

void Player::weighIn() {
  queue(Key(dice_.chance(0.8) ? "Alt-W" : "alt-w"));
  if (dice_.chance(0.08)) {
    queue(Key("N"));  // not yet after all
    return;
  }
  weighInDay_ = -1;  // the answer that follows starts the results
  queue(Key("Y"));
}

void Player::boatCommand(const GameState& s) {
  const bool mouse = s.setup.mainUsesMouse && dice_.chance(0.5);
  // Multiplies the weights of the aerator and the depth finder. In the trolling style the two take
  // 17.5 of 29.4, about 60 percent, against 3.5 of 15.4, about 23 percent, in the others.
  const double electric = dayPlan_.style == Style::Trolling ? 5 : 1;
  switch (dice_.weighted({2, 2, 1.5, 0.7, 2, 2 * electric, 1.5 * electric, 0.7, 1.5, 1.5})) {
    case 0: queue(mouse ? Click(kOutboard) : Key("O")); break;
    case 1:
      // The speed cells are clicked only while the outboard runs; otherwise the keys are used even
      // by a mouse player.
      if (mouse && s.boat.outboardRunning)
        queue(Click({kSpeedCellX[dice_.below(5)], kSpeedRowY}));
      else
        queue(Key(dice_.chance(0.6) ? "Ins" : "Del"));
      break;
    case 2: queue(mouse ? Click(kTrolling) : Key(dice_.chance(0.7) ? "T" : "F2")); break;
    case 3: queue(mouse ? Click(kPaddle) : Key("P")); break;
    case 4: queue(mouse ? Click(kAnchor) : Key(dice_.chance(0.7) ? "N" : "F8")); break;
    case 5: queue(mouse ? Click(dice_.chance(0.5) ? kAerator : kAeratorOnOff) : Key("K")); break;
    case 6:
      if (mouse)
        queue(Click(dice_.pick(std::vector<Point>{kDepthFinder, kDepthFinderOn, kDepthFinderOff})));
      else
        queue(Key(dice_.chance(0.7) ? "G" : "Alt-F1"));
      break;
    case 7: queue(mouse ? Click(kSound) : Key("F4")); break;
    case 8: queue(Key(dice_.chance(0.5) ? "Ctrl-Left" : "Ctrl-Right")); break;
    default: queue(Key(dice_.pick({"2", "4", "6", "8"}))); break;
  }
}

// --- Screens to look at ----------------------------------------------------------

void Player::lookAround(const GameState& s) {
  const bool mouse = s.setup.mainUsesMouse && dice_.chance(0.5);
  // Each case queues what closes its screen together with what opens it, or the next activity
  // would be typed into that screen.
  switch (dice_.weighted({3, 2, 1.5, 1.5, 1.5, 1, 1, 0.5})) {
    case 0:
      queue(mouse ? Click(kWeather) : Key("Alt-F4"));
      dismiss(s);
      break;
    case 1:
      queue(mouse ? Click(kContourMap) : Key("M"));
      dismiss(s);
      break;
    case 2:
      if (s.setup.partnerUsesJoystick && dice_.chance(0.3)) {
        pointJoystick(s, kAbout);
        queue("joypress 1");
      } else {
        queue(mouse ? Click(kAbout) : Key(dice_.pick({"U", "Alt-A"})));
      }
      dismiss(s);
      break;
    case 3:
      queue(Key("V"));
      queue(Key(dice_.chance(0.1) ? "P" : "Space"));
      queue(Key(dice_.chance(0.1) ? "P" : "Space"));
      break;
    case 4:
      queue(Key(dice_.pick({"F1", "Alt-C"})));
      dismiss(s);
      break;
    case 5:
      queue(Key("Alt-Z"));
      queue(Key(dice_.pick({"Space", "Enter", "z"})));
      break;
    case 6:
      // Saving: the message that follows offers Q to quit; any other key plays on.
      queue(mouse ? Click(kSave) : Key("Alt-S"));
      queue(Key(dice_.pick({"Space", "Enter", "c"})));
      // From here on changeLake may choose to restore a game.
      savedGame_ = true;
      break;
    default:
      queue(Key("Shift-F2"));
      if (s.setup.partnerUsesJoystick) {
        // With a joystick the two ends of its range are pressed, lowest reading first, before the
        // screen is dismissed.
        queue("joy 1 1");
        queue("joypress 1");
        queue("joy " + std::to_string(JoystickDevice::kMaxRawX) + " " +
              std::to_string(JoystickDevice::kMaxRawY));
        queue("joypress 1");
      }
      dismiss(s);
      break;
  }
}

void Player::changeLake(const GameState& s) {
  // Shields the lines queued below from being cleared by answerTheScreen or planTheDay while next
  // plays them.
  changingLake_ = true;
  queue(Key("Alt-L"));
  if (savedGame_ && dice_.chance(0.5)) {
    for (const std::string& line : RestoreLines()) queue(line);
    return;
  }
  // The screen is filled in starting from the game's present setup, not from StartingChoices as in
  // the constructor.
  const SetupChoices from = CurrentChoices(s);
  SetupChoices to = RandomChoices(dice_, lakeCount_, joystick_);
  if (dice_.chance(0.7)) {
    // In 70 percent of the changes only the lake is taken from the new choices and everything else
    // stays as it is.
    const int lake = to.lake;
    to = from;
    to.lake = lake;
  }
  for (const std::string& line :
       SetupScreenLines(dice_, from, to, lakeCount_, savedGame_, dice_.chance(0.1)))
    queue(line);
  // A partner joining a one-player game is entered on a form of his own.
  if (s.angler(Angler::Partner).name == "NO PARTNER" && to.partner != PartnerDevice::None) {
    // Otherwise Enter alone takes the form as it stands.
    if (dice_.chance(0.5)) queue("type " + RandomName(dice_));
    queue(Key("Enter"));
  }
}

void Player::randomInput() {
  switch (dice_.weighted({5, 3, 2, 1, joystick_ ? 1.0 : 0.0})) {
    case 0: {
      // Any character but Y, which would answer a question the player has
      // not read (and after "Press Q to QUIT" confirm it).
      char c;
      do c = static_cast<char>(dice_.between(33, 126));
      while (c == 'Y' || c == 'y');
      queue(Key(std::string(1, c)));
      break;
    }
    case 1: {
      // Alt-L, Alt-S and Alt-Q are left out. changeLake and lookAround send the first two and set
      // changingLake_ and savedGame_ along with them, which a key drawn here would not do; Alt-Q
      // belongs to quitLines.
      static const std::vector<std::string> kKeys = {
          "F1",         "F2",       "F3",        "F4",     "F5",     "F6",     "F7",
          "F8",         "F9",       "F10",       "Alt-F1", "Alt-F2", "Alt-F3", "Alt-F4",
          "Alt-F5",     "Alt-F9",   "Alt-F10",   "Alt-A",  "Alt-C",  "Alt-W",  "Alt-X",
          "Alt-Z",      "Shift-F1", "Shift-F6",  "Up",     "Down",   "Left",   "Right",
          "Home",       "End",      "PgUp",      "PgDn",   "Ins",    "Del",    "Ctrl-Left",
          "Ctrl-Right", "Tab",      "Backspace", "Enter",  "Esc",    "Space"};
      queue(Key(dice_.pick(kKeys)));
      break;
    }
    case 2: {
      Point p{dice_.between(0, 639), dice_.between(0, 349)};
      // The box surrounds kQuit at (57, 209); a point inside it is moved down to y 300, so a stray
      // click does not ask to quit.
      if (p.x >= 10 && p.x <= 105 && p.y >= 205 && p.y <= 214) p.y = 300;  // not on QUIT
      queue(Click(p, dice_.chance(0.2)));
      break;
    }
    case 3:
      queue("mouse " + std::to_string(dice_.between(0, 639)) + " " +
            std::to_string(dice_.between(0, 349)));
      break;
    default:
      queue(dice_.chance(0.5) ? "joypress " + std::to_string(dice_.between(1, 2))
                              : "joy " + std::to_string(dice_.between(1, 213)) + " " +
                                    std::to_string(dice_.between(1, 219)));
      break;
  }
}

}  // namespace tw::soak
