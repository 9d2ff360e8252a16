// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "soak/soak_run.h"

#include <unistd.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

#include "core/game.h"
#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "shell/program.h"
#include "shell/state_dump.h"
#include "soak/dice.h"
#include "soak/invariants.h"
#include "soak/player.h"
#include "soak/tally.h"
#include "tournament/saved_game.h"

namespace tw::soak {

namespace fs = std::filesystem;

// --- The log ---------------------------------------------------------------------

void ScriptLog::start(uint64_t seed, const std::string& text) {
  std::lock_guard lock(mutex_);
  seed_ = seed;
  text_ = text;
  // Restarting the clock here keeps the time spent before this run out of its first
  // sinceLastWait().
  lastWait_ = WallClock::now();
}

void ScriptLog::append(const std::string& text) {
  std::lock_guard lock(mutex_);
  text_ += text;
}

std::string ScriptLog::text() const {
  std::lock_guard lock(mutex_);
  return text_;
}

uint64_t ScriptLog::seed() const {
  std::lock_guard lock(mutex_);
  return seed_;
}

WallClock::duration ScriptLog::sinceLastWait() const {
  std::lock_guard lock(mutex_);
  return WallClock::now() - lastWait_;
}

void ScriptLog::waited() {
  std::lock_guard lock(mutex_);
  lastWait_ = WallClock::now();
}

namespace {

// How often a player with a key still unread looks again.
constexpr int kPendingLookMs = 250;
// Inputs in a row without any effect on the game after which it is taken to
// have stopped responding.
constexpr int kInputsWithoutEffect = 600;

// Thrown from a look at the game to end the run there.
struct Broken {
  // Both strings end up in the RunFailure that Run::play() builds. The type does not derive from
  // std::exception, so play() catches it by name.
  std::string what, values;
};

// Every save the player restores is one the game wrote in this run: the
// restore must take it.
void ExpectNoRefusedRestore(const GameState& s) {
  const auto& lines = s.screen.messageLines;
  if (lines[0] == "Sorry....the saved game cannot be restored.")
    throw Broken{"a saved game the game wrote was refused", lines[1].str()};
}

// Copies the regular files at the top level of the directory and leaves subdirectories out. The
// process id and seed in the name keep soaks running side by side apart, and anything left under
// that name is removed first, so the run does not start with old saves or choices.
std::string FreshCopyOf(const std::string& from, uint64_t seed) {
  const fs::path dir = fs::temp_directory_path() /
                       ("tarnwick_soak_" + std::to_string(getpid()) + "_" + std::to_string(seed));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& entry : fs::directory_iterator(from))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), dir / entry.path().filename());
  return dir.string();
}

// Every line gets its own newline, the last one too, so the result can be appended to the log as
// it is.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Whole seconds, rounded down: 3725999 ms gives s = 3725, which prints as "1h 2m 5s".
std::string ClockText(uint64_t ms) {
  const uint64_t s = ms / 1000;
  std::ostringstream out;
  out << s / 3600 << "h " << s / 60 % 60 << "m " << s % 60 << "s";
  return out.str();
}

class Run {
 public:
  // The members are built in the order they are declared, and each needs the one before: files_
  // opens the copy that directory_ names, and player_ counts the maps and looks for a saved game
  // through files_. Keep the declarations in that order. The XOR gives dice_ a seed different from
  // the player's.
  Run(const RunSettings& settings, ScriptLog& log)
      : settings_(settings),
        log_(log),
        directory_(FreshCopyOf(settings.gameDir, settings.seed)),
        files_(directory_),
        player_(settings.seed, static_cast<int>(files_.list("*.map").size()),
                files_.exists(kSavedGameFile)),
        dice_(settings.seed ^ 0xA5A5F00DULL) {}
  // The error_code form reports a failed removal without throwing, which a destructor must not do.
  ~Run() {
    std::error_code ec;
    fs::remove_all(directory_, ec);
  }

  RunOutcome play();

 private:
  Script onWait(const InputRequest& request);
  Script give(const std::vector<std::string>& lines, const InputRequest& request, int thinkMs);
  bool timeToStop() const;
  std::string where() const;
  RunFigures figures() const;

  // Held by reference, as the log is, so the caller's settings and log must outlive the run.
  const RunSettings& settings_;
  ScriptLog& log_;
  std::string directory_;
  GameFiles files_;
  Player player_;
  Dice dice_;
  InvariantWatch watch_;
  PlayTally tally_;

  // Borrowed from the locals of play(), and set only while they live. onWait() and where() use
  // them without a null check.
  HeadlessBackend* backend_ = nullptr;
  Platform* platform_ = nullptr;
  Game* game_ = nullptr;
  // Virtual time of the first look that found a key unread; empty again once a look finds the
  // queue empty.
  std::optional<uint64_t> keyWaitingSince_;
  bool quitting_ = false;
  long inputs_ = 0;
};

// The limit is passed when the day after the last one starts, so the last day is played out: with
// days = 6 the run stops once daysStarted() is 7. figures() cuts that 7 back to 6.
bool Run::timeToStop() const {
  return WallClock::now() >= settings_.deadline || watch_.daysStarted() > settings_.days;
}

std::string Run::where() const {
  const GameState& s = game_->state;
  const SetupState& setup = s.setup;
  std::ostringstream out;
  out << "day " << s.tournament.dayNumber << " on " << s.lake.lakeName.str() << ", "
      << (setup.practice ? "practice" : std::string("skill ") + DigitOf(setup.skill))
      << ", main player on " << (setup.mainUsesMouse ? "the mouse" : "the keyboard") << ", "
      << (setup.noPartner             ? "no partner"
          : setup.partnerUsesJoystick ? "partner on the joystick"
                                      : "partner on the keyboard");
  return out.str();
}

RunFigures Run::figures() const {
  RunFigures f;
  f.days = std::min(watch_.daysStarted(), settings_.days);
  f.tournaments = watch_.tournamentsStarted();
  f.inputs = inputs_;
  f.virtualMs = backend_ ? backend_->nowMs() : 0;
  f.quit = quitting_;
  f.casts = tally_.casts;
  f.fishLanded = tally_.fishLanded;
  f.timeOuts = tally_.timeOuts;
  return f;
}

Script Run::give(const std::vector<std::string>& lines, const InputRequest& request, int thinkMs) {
  // The joystick is plugged in for a replay whose script uses it anywhere,
  // but for this run only if the lead-in did.
  for (const std::string& line : lines)
    if (line.starts_with("joy") && !player_.usesJoystick())
      throw Broken{"the soak player used a joystick that is not plugged in", line};
  // The wait first: a replay of the log then gives the lines at this moment.
  const std::string text =
      "wait " + std::to_string(request.catchUpMs() - 1 + thinkMs) + "\n" + JoinLines(lines);
  // Logged before it is parsed, so that a refused line, or one the game hangs on, is already in
  // the log.
  log_.append(text);
  auto script = ParseScript(text);
  if (!script) throw Broken{"the soak player wrote a line the script language refuses", text};
  return std::move(*script);
}

// The backend calls this for more script. The log is told first, since that is what shows the game
// is still asking for input. The watch must know whether a new game is allowed before it looks at
// the state. The checks come before any stop, so the last state is checked too.
Script Run::onWait(const InputRequest& request) {
  log_.waited();
  watch_.allowNewGame(player_.changingLake());
  if (auto broken = watch_.look(game_->state)) throw Broken{broken->invariant, broken->values};
  ExpectNoRefusedRestore(game_->state);
  tally_.look(game_->state);
  // No new input is given while a key is unread; the game gets a bare wait and is looked at again.
  // The run breaks once the key has waited more than 180000 ms of virtual time.
  if (!platform_->keys.empty()) {
    if (!keyWaitingSince_) keyWaitingSince_ = request.now;
    if (request.now - *keyWaitingSince_ > kKeyUnreadMs)
      throw Broken{"the game stopped reading the keyboard",
                   "a key has waited unread for " + ClockText(request.now - *keyWaitingSince_) +
                       " of virtual time"};
    return give({}, request, kPendingLookMs);
  }
  keyWaitingSince_.reset();
  if (player_.inputsWithoutEffect() > kInputsWithoutEffect)
    throw Broken{"the game ignores every input",
                 std::to_string(player_.inputsWithoutEffect()) +
                     " inputs in a row, the closing keys and buttons among them, changed nothing"};
  // The quit lines are given once. If the game still asks for input after them, it gets an empty
  // script.
  if (quitting_) return {};
  if (timeToStop()) {
    // About one time in ten the run ends through the player's own quit, which tries the game's way
    // out; otherwise the script just stops.
    if (!dice_.chance(0.1)) return {};
    quitting_ = true;
    return give(player_.quitLines(), request, 1);
  }
  const Player::Input input = player_.next(game_->state);
  // Counts the player's moves only, not the waits for an unread key or the quit lines.
  ++inputs_;
  return give({input.line}, request, input.thinkMs);
}

RunOutcome Run::play() {
  std::string lead = "# tarnwick_soak seed " + std::to_string(settings_.seed) + "\n";
  lead += JoinLines(player_.leadIn());
  log_.start(settings_.seed, lead);

  HeadlessOptions options;
  options.script = ParseScript(lead).valueOr(Script{});
  options.source = [this](const InputRequest& request) { return onWait(request); };
  HeadlessBackend backend(std::move(options));
  Platform platform(backend);
  platform.files.setDirectory(directory_);
  platform.printer.setDestination((fs::path(directory_) / "LPT1.TXT").string());
  platform.setFixedSeed(settings_.seed);
  auto game = std::make_unique<Game>(platform);
  platform.stateDump = [g = game.get()] { return StateDumpJson(g->state); };
  // onWait() reads these as soon as the game asks for input, so they are set before RunProgram().
  backend_ = &backend;
  platform_ = &platform;
  game_ = game.get();

  RunOutcome outcome;
  try {
    // A normal return is right only after the quit lines, and with code 0. RunFinished counts as a
    // proper end and leaves no failure.
    const int code = RunProgram(*game);
    if (!quitting_ || code != 0)
      outcome.failure = RunFailure{"the program ended without being asked to",
                                   "exit code " + std::to_string(code), ""};
  } catch (const RunFinished&) {
  } catch (const Broken& broken) {
    outcome.failure = RunFailure{broken.what, broken.values, ""};
  } catch (const std::exception& e) {
    outcome.failure = RunFailure{"the game threw an exception", e.what(), ""};
  }
  // A printout that failed was told on the game's screen, as the soak saw.
  (void)platform.printer.endJob();
  // Taken while backend_ is still set, or virtualMs would be 0; where() below needs game_ in the
  // same way.
  outcome.figures = figures();
  if (outcome.failure) {
    std::ostringstream when;
    when << where() << ", after " << inputs_ << " inputs and " << ClockText(backend.nowMs())
         << " of virtual time";
    outcome.failure->when = when.str();
  }
  backend_ = nullptr;
  platform_ = nullptr;
  game_ = nullptr;
  return outcome;
}

}  // namespace

// The copied directory goes when run is destroyed, even if play() throws; the script stays in the
// caller's log.
RunOutcome PlayOneRun(const RunSettings& settings, ScriptLog& log) {
  Run run(settings, log);
  return run.play();
}

}  // namespace tw::soak
