// Part of Tarnwick, under the MIT licence (see LICENSE).
// A boat on a lake of open water, for the boat and clock tests: the tile
// pictures are patterns that tell every picture apart, the view sits in the
// middle of the map, and every message box the game shows is read back as
// its lines of text.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lake/lake_fixture.h"
#include "lake/map_view.h"
#include "test_helpers.h"
#include "ui/lcd_digits.h"

namespace tw::testing {

// Enough keys to dismiss every message box a test shows; the ones left over
// are never read.
inline std::string Dismissals(int n = 12) {
  std::string script;
  for (int i = 0; i < n; ++i) script += "key Space\n";
  return script;
}

using MessageText = std::vector<std::string>;

// The lines of the message box on a page, or nothing when no box is shown.
// Trailing spaces cannot be seen and are not read.
inline std::vector<std::string> ReadMessageBox(const Page& page) {
  constexpr int kFill = 3, kInk = 1;
  if (page[5][5] != kFill || page[7][8] != kInk) return {};
  int right = 5;
  while (right + 1 < kScreenWidth && page[5][right + 1] == kFill) ++right;
  int bottom = 5;
  while (bottom + 1 < kScreenHeight && page[bottom + 1][5] == kFill) ++bottom;
  const int width = (right - 40) / 8;
  std::vector<std::string> lines;
  for (int k = 1; k <= kMessageLineCount && 10 + 10 * k + 7 < bottom - 2; ++k)
    lines.push_back(ReadTrimmedText(page, 20, 10 + 10 * k, width, kInk));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// Whether the big-digit cell at x (bottom row at y = 14, as the top bar's
// readouts draw) shows the glyph of c in red, looking only at its top
// `rows` rows and left `columns` columns: the rest may be covered, or shared
// with the next cell (the clock's minutes start inside the colon's cell).
inline bool LcdCellShows(const Page& page, int x, char c, int rows = kLcdRows, int columns = 10) {
  const auto glyph = LcdGlyph(c);
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < columns; ++col) {
      const bool ink = page[1 + row][x + col] == 4;
      const bool wanted = (glyph[row] >> (9 - col)) & 1;
      if (ink != wanted) return false;
    }
  return true;
}

// The big-digit text drawn from x, one character every 14 pixels; "?" for a
// cell that shows no glyph.
inline std::string ReadLcdText(const Page& page, int x, int characters) {
  std::string text;
  for (int i = 0; i < characters; ++i) {
    char seen = '?';
    for (char c : std::string_view("-.0123456789: "))
      if (LcdCellShows(page, x + 14 * i, c)) {
        seen = c;
        break;
      }
    text += seen;
  }
  return text;
}

// A clock readout as "H:MM", the hours from x and the minutes from
// minutesX; "?" where a cell shows no glyph.
inline std::string ReadClock(const Page& page, int x, int minutesX) {
  const bool colon = LcdCellShows(page, x + 14, ':', kLcdRows, minutesX - (x + 14));
  return ReadLcdText(page, x, 1) + (colon ? ":" : "?") + ReadLcdText(page, minutesX, 2);
}

class BoatRig {
 public:
  // The lake is all open water unless a test draws on the sketch first.
  explicit BoatRig(const std::string& script = Dismissals(), MapSketch sketch = MapSketch('R'))
      : lake_(std::make_unique<LakeGame>(script)) {
    lake_->load(sketch);
    // Ten feet under every cell: these tests are about moves and their costs,
    // not about running aground.
    for (auto& column : lake_->game.state.lake.depthGrid) column.fill(10);
    GameState& s = state();
    s.screen.viewColumn = 20;
    s.screen.viewRow = 5;
    s.boat.column = 30;
    s.boat.row = 12;
    s.boat.heading = Heading::North;
    s.boat.lcdOn = false;
    s.tournament.clockStopped = false;
    s.screen.mouse.sprite = {600, 330};  // out of the way of what the tests look at
    lake_->backend.onWait = [this] { noteMessage(); };
  }

  Game& g() { return lake_->game; }
  GameState& state() { return lake_->game.state; }
  AnglerState& main() { return state().angler(Angler::Main); }
  AnglerState& partner() { return state().angler(Angler::Partner); }
  BoatState& boat() { return state().boat; }
  const Page& page() const { return lake_->platform.fb.visible(); }
  int pixel(int x, int y) const { return page()[y][x]; }

  // The messages shown since the last call, each as its lines.
  std::vector<MessageText> takeMessages() {
    std::vector<MessageText> out = std::move(messages_);
    messages_.clear();
    boxShown_ = false;
    return out;
  }
  // What the screen looked like while each message was up.
  std::vector<Page> takeScreens() {
    std::vector<Page> out;
    for (auto& p : screens_) out.push_back(*p);
    screens_.clear();
    return out;
  }

  void setClock(Angler who, int hours, int minutes, int seconds) {
    AnglerState& a = state().angler(who);
    a.hoursLeft = hours;
    a.minutesLeft = minutes;
    a.secondsLeft = seconds;
    a.secondsUsed = kDaySeconds - (hours * 3600 + minutes * 60 + seconds);
  }
  static int secondsLeft(const AnglerState& a) {
    return a.hoursLeft * 3600 + a.minutesLeft * 60 + a.secondsLeft;
  }

 private:
  void noteMessage() {
    MessageText lines = ReadMessageBox(page());
    if (lines.empty() && page()[5][5] != 3) {
      boxShown_ = false;
      return;
    }
    if (boxShown_ && !messages_.empty() && messages_.back() == lines) return;
    boxShown_ = true;
    messages_.push_back(lines);
    screens_.push_back(std::make_unique<Page>(page()));
  }

  std::unique_ptr<LakeGame> lake_;
  std::vector<MessageText> messages_;
  std::vector<std::unique_ptr<Page>> screens_;
  bool boxShown_ = false;
};

}  // namespace tw::testing
