// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "ui/messages.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "ui/draw_kit.h"
#include "ui/input.h"
#include "ui/pointers.h"

namespace tw {

namespace {

constexpr int kBoxLeft = 5, kBoxTop = 5;
constexpr int kMessageFill = 3, kMessageInk = 1;
constexpr int kNoteFill = 3, kBigNoteFill = 4, kNoteInk = 15;
constexpr int kNoteTop = 229;
constexpr int kNoteWidth = 12;  // characters on a notes line
constexpr int kIdleRounds = 200, kIdleRoundMs = 200;
constexpr int kPointerSlack = 10;  // pixels a pointer may move before a wait ends
constexpr int kStrikeNoteMs = 1000;

// Pause for ms while answering the window, so the wait never spins and a
// scripted run can end inside it.
void IdlePause(Game& g, int ms) {
  const uint64_t end = g.platform.now() + ms;
  for (uint64_t t = g.platform.now(); t < end; t = g.platform.now())
    IdleForInput(g, static_cast<int>(end - t));
}

bool MovedFarFrom(Point p, int x, int y) {
  return std::abs(x - p.x) > kPointerSlack || std::abs(y - p.y) > kPointerSlack;
}

// The answer to a question. An extended key is read whole and answers 0, so
// its second byte never reaches the main loop as a plain key of its own.
void ReadAnswerKey(Game& g) {
  bool extended = false;
  const uint8_t key = ReadKey(g, &extended);
  g.state.screen.lastKey = extended ? 0 : key;
}

// The waits every mode but IdleWait shares between the two anglers.
void PlainWait(Game& g, WaitMode mode) {
  switch (mode) {
    case WaitMode::Key: ReadAnswerKey(g); break;
    case WaitMode::AnyInput: WaitForInput(g); break;
    case WaitMode::LongTimed:
    case WaitMode::ShortTimed:
      g.platform.delay(mode == WaitMode::ShortTimed ? 3000 : 7000);
      FlushKeyboard(g);
      break;
    case WaitMode::Idle: break;
  }
}

// Until a key, the mouse moved away from where it was, or 40 seconds. A key
// that ends the wait is dropped; a mouse move leaves the keyboard alone.
void MainIdleWait(Game& g, Point mouseAtStart) {
  const bool mouse = g.state.setup.mainUsesMouse;
  for (int round = 0; round < kIdleRounds; ++round) {
    if (mouse) {
      MouseReading m = g.platform.mouseRead();
      if (MovedFarFrom(mouseAtStart, m.x, m.y)) return;
    }
    IdlePause(g, kIdleRoundMs);
    if (g.platform.keyPressed()) break;
  }
  FlushKeyboard(g);
}

// Where the joystick points now, scaled and offset like the crosshair.
Point JoystickPointsAt(Game& g) {
  const JoystickState& j = g.state.screen.joystick;
  JoystickReading raw = g.platform.joystickPosition();
  return {static_cast<int>(std::lround(raw.x * j.scaleX)) - j.offsetX,
          static_cast<int>(std::lround(raw.y * j.scaleY)) - j.offsetY};
}

// The partner's form: a joystick button or a joystick move away from the
// crosshair ends it at once, as does a key.
void PartnerIdleWait(Game& g) {
  JoystickState& j = g.state.screen.joystick;
  for (int round = 0; round < kIdleRounds; ++round) {
    if (g.state.setup.partnerUsesJoystick) {
      j.buttonsBefore = 0;
      j.buttonsNow = g.platform.joystickButtons();
      if (j.buttonsNow != 0) break;
      Point p = JoystickPointsAt(g);
      if (MovedFarFrom(j.crosshair, p.x, p.y)) break;
    }
    IdlePause(g, kIdleRoundMs);
    if (g.platform.keyPressed()) break;
  }
  FlushKeyboard(g);
}

struct NotesBox {
  int left, right;
};

NotesBox MainNotesBox() { return {9, 105}; }
NotesBox PartnerNotesBox(const ScreenState& sc) { return {sc.maxX - 103, sc.maxX - 7}; }

void FillNotesBox(Game& g, NotesBox box, int colour) {
  g.gfx.setFillStyle(kSolidFill, colour);
  g.gfx.bar(box.left - 1, kNoteTop, box.right - 1, g.state.screen.maxY - 18);
}

// The next line of a note: up to 12 characters, broken at the last space
// within the first 13 (the space itself is dropped). A word longer than 12
// characters is broken after its twelfth.
std::string TakeNoteLine(std::string& text) {
  size_t cut = kNoteWidth + 1;  // 1-based, one past the longest line
  if (text.size() > size_t(kNoteWidth))
    while (cut > 0 && text[cut - 1] != ' ') --cut;
  const size_t length = cut == 0 ? kNoteWidth : cut - 1;
  const size_t rest = cut == 0 ? kNoteWidth : cut;
  std::string line = text.substr(0, length);
  text = rest < text.size() ? text.substr(rest) : std::string();
  return line;
}

}  // namespace

void MessageWait(Game& g, WaitMode mode) {
  g.platform.delay(350);
  Point mouseAt;
  if (g.state.setup.mainUsesMouse) {
    MouseReading m = g.platform.mouseRead();
    g.state.screen.mouse.shape = m.x < 115 ? 2 : 3;
    mouseAt = {m.x, m.y};
  }
  if (mode == WaitMode::Idle)
    MainIdleWait(g, mouseAt);
  else
    PlainWait(g, mode);
}

void PartnerMessageWait(Game& g, WaitMode mode) {
  FlushKeyboard(g);
  g.platform.delay(350);
  if (mode == WaitMode::Idle)
    PartnerIdleWait(g);
  else
    PlainWait(g, mode);
}

void ShowMessage(Game& g, WaitMode mode) {
  auto& lines = g.state.screen.messageLines;
  // A later line widens the box only when it is longer than the width so far.
  int w = static_cast<int>(lines[0].size()) + 1;
  int n = 0;
  for (size_t k = 0; k < lines.size(); ++k) {
    const int length = static_cast<int>(lines[k].size());
    if (k > 0 && length > w) w = length + 1;
    if (length > 0) ++n;
  }
  TakeOffDevicePointers(g);
  const int right = 8 * w + 40, bottom = 10 * n + 30;
  const Block under = g.gfx.getImage(kBoxLeft, kBoxTop, right, bottom);
  FramedBox(g, kBoxLeft, kBoxTop, right, bottom, kMessageFill, kMessageInk);
  Graphics& gfx = g.gfx;
  gfx.setColor(kMessageInk);
  gfx.setTextStyle(kDefaultFont, 0, 1);
  gfx.setTextJustify(kLeftText, kTopText);
  // Empty lines keep their slot: line k always sits at y = 10 + 10 k.
  for (size_t k = 0; k < lines.size(); ++k)
    if (!lines[k].empty()) gfx.outTextXY(20, 20 + 10 * static_cast<int>(k), lines[k]);

  MessageWait(g, mode);

  TakeOffDevicePointers(g);
  gfx.putImage(kBoxLeft, kBoxTop, under, kCopyPut);
  PutDevicePointersOn(g);
  for (auto& line : lines) line = "";
}

void ShowMessage(Game& g, std::initializer_list<std::string_view> lines, WaitMode mode) {
  auto& out = g.state.screen.messageLines;
  size_t i = 0;
  for (std::string_view line : lines)
    if (i < out.size()) out[i++] = line;
  for (; i < out.size(); ++i) out[i] = "";
  ShowMessage(g, mode);
}

void ShowMessageLines(Game& g, const std::vector<std::string>& lines, WaitMode mode) {
  auto& out = g.state.screen.messageLines;
  for (size_t k = 0; k < out.size(); ++k) out[k] = k < lines.size() ? lines[k] : "";
  ShowMessage(g, mode);
}

void ShowNote(Game& g) {
  ScreenState& sc = g.state.screen;
  const NotesBox box = sc.actorPartner && !sc.actorMain ? PartnerNotesBox(sc) : MainNotesBox();
  FillNotesBox(g, box, kNoteFill);
  Graphics& gfx = g.gfx;
  gfx.setColor(kNoteInk);
  gfx.setTextStyle(kDefaultFont, 0, 1);
  gfx.setTextJustify(kLeftText, kTopText);
  std::string text = sc.noteText.str();
  for (int y = kNoteTop + 1; !text.empty(); y += 10) gfx.outTextXY(box.left, y, TakeNoteLine(text));
  sc.noteText = "";
}

void ShowBigNote(Game& g) {
  ScreenState& sc = g.state.screen;
  const NotesBox box = sc.actorPartner ? PartnerNotesBox(sc) : MainNotesBox();
  FillNotesBox(g, box, kBigNoteFill);
  Graphics& gfx = g.gfx;
  gfx.setColor(kNoteInk);
  gfx.setTextStyle(kTriplexFont, 0, 2);
  gfx.setTextJustify(kLeftText, kTopText);
  gfx.outTextXY(box.left + 2, 260, sc.noteText);
  if (!sc.noteLine2.empty()) gfx.outTextXY(box.left + 2, 282, sc.noteLine2);
  if (!sc.noteLine3.empty()) gfx.outTextXY(box.left + 2, 304, sc.noteLine3);
  gfx.setTextStyle(kDefaultFont, 0, 1);
  // "FISH ON !" stays a second while either angler's strike is in progress.
  const auto& anglers = g.state.anglers;
  if (anglers[0].strikeFlag || anglers[1].strikeFlag) g.platform.delay(kStrikeNoteMs);
  sc.noteText = "";
  sc.noteLine2 = "";
  sc.noteLine3 = "";
}

void Beep(Game& g) {
  g.platform.speaker.tone(440);
  g.platform.delay(250);
  g.platform.speaker.silence();
}

}  // namespace tw
