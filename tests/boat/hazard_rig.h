// Part of Tarnwick, under the MIT licence (see LICENSE).
// A boat on a lake sketched cell by cell, for the tests of what the water
// does to the boat and the lures: incidents, the anchor and the jackets,
// the drift and the snags. The water is 10 feet deep unless a test dries a
// cell. The rig keeps every message box shown, counts the shakes of the
// screen and keeps the first shaken page; the random generator can be made
// to give a chosen number next.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "boat/boat_rig.h"
#include "lake/lake_fixture.h"
#include "lake/map_view.h"
#include "test_helpers.h"

namespace tw::testing {

// The text of a notes box as the 8 x 8 font wrote it (white on cyan from
// x = left), its lines joined by spaces.
inline std::string ReadNoteBox(const Page& page, int left) {
  constexpr int kInk = 15, kTop = 230, kLineChars = 12, kLines = 10;
  std::string text;
  for (int k = 0; k < kLines; ++k) {
    const std::string line = ReadTrimmedText(page, left, kTop + 10 * k, kLineChars, kInk);
    if (line.empty()) break;
    text += (text.empty() ? "" : " ") + line;
  }
  return text;
}

// Texts compared without their spaces: the notes box drops the space at
// each line break.
inline std::string WithoutSpaces(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

// Advance the generator until its next draw of Random(n) gives `value`.
inline void NextDrawGives(Game& g, int n, int value) {
  for (int tries = 0; tries < 1000000; ++tries) {
    RandomGenerator peek = g.random;
    if (peek.below(n) == value) return;
    g.random.next();
  }
  FAIL() << "Random(" << n << ") never gives " << value;
}

class HazardRig {
 public:
  static constexpr int kColumn = 30, kRow = 12;  // the boat's cell
  static constexpr int kViewColumn = 20, kViewRow = 5;

  explicit HazardRig(const MapSketch& sketch = MapSketch('R'), int dismissals = 40)
      : lake_(std::make_unique<LakeGame>(Dismissals(dismissals))) {
    lake_->load(sketch);
    GameState& s = state();
    for (auto& column : s.lake.depthGrid) column.fill(10);
    s.screen.viewColumn = kViewColumn;
    s.screen.viewRow = kViewRow;
    s.boat.column = kColumn;
    s.boat.row = kRow;
    s.boat.heading = Heading::North;
    s.tournament.clockStopped = false;
    s.screen.soundOn = false;
    s.screen.mouse.sprite = {600, 330};  // out of the way of what the tests look at
    s.angler(Angler::Partner).cursor = {600, 300};
    lake_->backend.onWait = [this] { watch(); };
  }

  Game& g() { return lake_->game; }
  GameState& state() { return lake_->game.state; }
  AnglerState& main() { return state().angler(Angler::Main); }
  AnglerState& partner() { return state().angler(Angler::Partner); }
  BoatState& boat() { return state().boat; }
  Framebuffer& fb() { return lake_->platform.fb; }
  const Page& page() { return fb().visible(); }
  int pixel(int x, int y) { return page()[y][x]; }

  void dry(int column, int row) { state().lake.depthGrid[column][row] = 0; }
  // The screen pixel at the centre of a map cell.
  static Point CellCentre(int column, int row) {
    return {(column - kViewColumn + 7) * 16 + 8, (row - kViewRow + 1) * 16 + 8};
  }

  // Both clocks back to a fresh day's, so that long runs of incidents never
  // end the day.
  void freshClocks() {
    for (AnglerState& a : state().anglers) {
      a.hoursLeft = 6;
      a.minutesLeft = a.secondsLeft = 0;
      a.secondsUsed = 0;
    }
  }

  std::vector<MessageText> takeMessages() {
    std::vector<MessageText> out = std::move(messages_);
    messages_.clear();
    return out;
  }
  // Pauses with page 1 on the screen: fifteen to a shake.
  int takeFlips() { return std::exchange(flips_, 0); }
  // Page 1 as it was the first time it was shown.
  const std::optional<Page>& shakenPage() const { return shaken_; }

 private:
  void watch() {
    Framebuffer& f = fb();
    if (f.visualPage == 1) {
      ++flips_;
      if (!shaken_) shaken_ = f.pages[1];
      return;
    }
    if (f.changeCount == boxChanges_) return;  // nothing drawn since the last look
    MessageText lines = ReadMessageBox(f.visible());
    boxChanges_ = f.changeCount;
    // The same lines again after the screen was drawn on are a new box: the
    // old one was taken off and the new one drawn.
    if (!lines.empty()) messages_.push_back(lines);
  }

  std::unique_ptr<LakeGame> lake_;
  std::vector<MessageText> messages_;
  uint64_t boxChanges_ = ~uint64_t{0};
  int flips_ = 0;
  std::optional<Page> shaken_;
};

}  // namespace tw::testing
