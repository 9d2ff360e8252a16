// Part of Tarnwick, under the MIT licence (see LICENSE).
// The soak player: plays Tarnwick through its input devices with random but
// plausible choices. It picks one input at a time, looking at the game state
// as a player looks at the screen: it rigs rods, drives, casts, looks at the
// livewell and the weather, weighs in near the flag or lets the time run
// out, answers the questions, and now and then changes lakes, saves, hides
// behind the boss screen or presses a key at random.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "lake/lake_files.h"
#include "soak/dice.h"
#include "soak/setup_choices.h"

namespace tw::soak {

class Player {
 public:
  // lakeCount: the lakes in the game directory, for the setup screen;
  // savedGameAtStart: the directory holds a saved game, which the screen
  // then offers to restore.
  Player(uint64_t seed, int lakeCount, bool savedGameAtStart);

  // The script lines from the title to the first day.
  const std::vector<std::string>& leadIn() const { return leadIn_; }
  bool usesJoystick() const { return joystick_; }

  // The next input for the game as it stands, as one script line, with the
  // milliseconds the player thinks before giving it.
  struct Input {
    std::string line;
    int thinkMs = 1;
  };
  Input next(const GameState& s);
  // The lines of a player who quits: the quit command and the answer.
  std::vector<std::string> quitLines();

  // Whether the inputs given lately may have changed the lake (and with it
  // the tournament, or brought back a saved game).
  bool changingLake() const { return changingLake_; }
  // Inputs in a row after which the game's state was the same as before.
  int inputsWithoutEffect() const { return inputsWithoutEffect_; }
  // After that many the player tries the keys and buttons that close any
  // screen, one after the other.
  static constexpr int kTriesBeforeClosing = 20;

 private:
  enum class Device { Keyboard, Mouse, Joystick };
  struct Hand {
    Angler who;
    Device device;
  };

  // What the day is about: how the anglers spend it, and when they head
  // back to weigh in.
  enum class Style {
    Fishing,   // mostly casting, a short run now and then
    Roaming,   // long runs, fast: the tank may run dry, the prop may break
    Trolling,  // the trolling motor, the aerator and the depth finder: the battery runs down
  };
  struct DayPlan {
    int day = -1;
    std::string lake;
    Style style = Style::Fishing;
    int inputsLeft = 0;       // inputs before heading back
    int headBackSeconds = 0;  // fishing time left when heading back
    bool letTimeRunOut = false;
  };

  std::optional<std::string> answerTheScreen(const GameState& s);
  void noteEffect(const GameState& s);
  std::string closeWhatIsOpen();
  void planTheDay(const GameState& s);
  bool timeToHeadBack(const GameState& s) const;
  void chooseActivity(const GameState& s);

  std::vector<Hand> hands(const GameState& s) const;
  Hand someHand(const GameState& s);
  std::optional<Hand> handWithoutRig(const GameState& s) const;

  // Plans: lines queued for the next inputs.
  void rigRod(const GameState& s, Hand h);
  void rigBait(const GameState& s, Hand h);
  void cast(const GameState& s, Hand h);
  void startPropulsion(const GameState& s);
  void headFor(const GameState& s, int steps);
  void stepTowardTheFlag(const GameState& s);
  void weighIn();
  void anglerCommand(const GameState& s, Hand h);
  void boatCommand(const GameState& s);
  void lookAround(const GameState& s);
  void changeLake(const GameState& s);
  void randomInput();

  // One angler's panel command by the angler's device: the key for the
  // keyboard's owner, a click on the left panel for the main player's mouse,
  // the joystick on the right panel for the partner's.
  void byHand(const GameState& s, Hand h, const std::string& key, Point leftPanel,
              std::optional<Point> rightPanel);
  void pointJoystick(const GameState& s, Point at);
  void dismiss(const GameState& s);
  // rows: the rows the keys step through; pointerRows: those a pointer can take.
  void pickRow(const GameState& s, Hand h, int from, int to, int rows, int pointerRows,
               Point firstRow, int rowStep);
  void queue(const std::string& line) { plan_.push_back(line); }

  Dice dice_;
  int lakeCount_;
  bool savedGame_;
  bool joystick_ = false;
  std::vector<std::string> leadIn_;

  std::deque<std::string> plan_;
  DayPlan dayPlan_;
  bool headingBack_ = false;
  int inputsHeadingBack_ = 0;
  std::optional<MapCell> destination_;
  int stepsLeft_ = 0;
  int weighInDay_ = 0;  // the day whose weigh-in the answers are going through
  int weighInAnswers_ = 0;
  bool changingLake_ = false;
  uint64_t lastFingerprint_ = 0;
  int inputsWithoutEffect_ = 0;
};

}  // namespace tw::soak
