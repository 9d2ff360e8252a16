// Part of Tarnwick, under the MIT licence (see LICENSE).
// What a player relies on, looked at in the game state whenever the game
// waits for input: the catch adds up, the boat stays on the lake, the
// counts stay sensible, and the day's clocks, fuel and battery and the
// tournament's totals only ever run one way until a new day or tournament
// starts them afresh.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/game_state.h"

namespace tw::soak {

struct Violation {
  std::string invariant;  // what broke, in words
  std::string values;     // the figures that show it
};

class InvariantWatch {
 public:
  // Whether the next looks may find anything a change of lake or a restored
  // game can bring (a new tournament, another saved day); each such look
  // starts the comparisons afresh.
  void allowNewGame(bool allowed) { newGameAllowed_ = allowed; }

  // The state now against the state at the last look; nothing when all holds.
  std::optional<Violation> look(const GameState& s);

  int daysStarted() const { return daysStarted_; }
  int tournamentsStarted() const { return tournamentsStarted_; }

 private:
  // The figures that only run one way, as one look found them.
  struct Figures {
    int day = 0;
    std::array<int, 2> secondsLeft{};  // what the clocks show, an overdrawn clock as 0
    double gasoline = 0.0, battery = 0.0;
    std::array<double, 2> tournamentTotals{};
    std::array<double, kFieldSize> fieldTotals{};  // heaviest first
    bool freshDay = false;                         // as the day's start leaves it
    bool freshTournament = false;                  // nothing weighed in yet
    bool dayOver = false;
  };
  static Figures FiguresOf(const GameState& s);

  std::optional<Violation> compareWithLast(const Figures& now);
  bool dayStartsAfresh(const Figures& now) const;
  bool tournamentStartsAfresh(const Figures& now) const;
  void countStarts(const Figures& now);

  std::optional<Figures> last_;
  bool newGameAllowed_ = false;
  int daysStarted_ = 0;
  int tournamentsStarted_ = 0;
};

// The invariants that hold of every state on its own; the first broken one.
std::optional<Violation> CheckState(const GameState& s);

}  // namespace tw::soak
