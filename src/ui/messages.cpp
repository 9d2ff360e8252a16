#include "ui/messages.h"

#include "ui/input.h"

namespace tw {

// The box itself is not drawn yet; the waits that need an answer already
// take it, so the questions of the day end can be answered.
void ShowMessage(Game& g, WaitMode mode) {
  if (mode == WaitMode::Key) {
    FlushKeyboard(g);
    g.state.screen.lastKey = ReadKey(g);
  } else if (mode == WaitMode::AnyInput) {
    WaitForInput(g);
  }
}

void ShowMessage(Game& g, std::initializer_list<std::string_view> lines, WaitMode mode) {
  auto& out = g.state.screen.messageLines;
  size_t i = 0;
  for (std::string_view line : lines)
    if (i < out.size()) out[i++] = line;
  for (; i < out.size(); ++i) out[i] = "";
  ShowMessage(g, mode);
}

void ShowNote(Game&) {}
void ShowBigNote(Game&) {}

void Beep(Game& g) {
  g.platform.speaker.tone(440);
  g.platform.delay(250);
  g.platform.speaker.silence();
}

}  // namespace tw
