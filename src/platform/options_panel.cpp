// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/options_panel.h"

#include <algorithm>
#include <string_view>

#include "platform/codepage437.h"
#include "platform/keycodes.h"

namespace tw {

namespace {

// The game's message-box look: cyan with a blue frame and blue writing.
constexpr int kFill = 3, kInk = 1, kChosenInk = 15, kFieldFill = 15, kFieldInk = 0;
constexpr int kBoxWidth = 400, kRowHeight = 14;
constexpr int kTitleHeight = 30, kHintHeight = 34;
constexpr int kMargin = 16;       // from the box's sides to the writing
constexpr int kLabelWidth = 136;  // 17 characters
constexpr int kArrowCell = 16;    // the click target of a < or > arrow
constexpr uint8_t kEnter = 13, kEscape = 27, kBackspace = 8;
constexpr char kLeftArrow = '\x1b', kRightArrow = '\x1a', kUpArrow = '\x18', kDownArrow = '\x19';

std::string_view Label(PanelItem item) {
  switch (item) {
    case PanelItem::Scale: return "Window size";
    case PanelItem::Fullscreen: return "Fullscreen";
    case PanelItem::Aspect: return "Screen shape";
    case PanelItem::IntegerScaling: return "Integer scaling";
    case PanelItem::Volume: return "Volume";
    case PanelItem::Mute: return "Mute";
    case PanelItem::Printer: return "Printer";
    case PanelItem::Close: return "Close";
  }
  return "";
}

bool IsToggle(PanelItem item) {
  return item == PanelItem::Fullscreen || item == PanelItem::Aspect ||
         item == PanelItem::IntegerScaling || item == PanelItem::Mute;
}

bool* ToggleOf(PlayerSettings& s, PanelItem item) {
  switch (item) {
    case PanelItem::Fullscreen: return &s.fullscreen;
    case PanelItem::Aspect: return &s.squarePixels;
    case PanelItem::IntegerScaling: return &s.integerScaling;
    case PanelItem::Mute: return &s.mute;
    default: return nullptr;
  }
}

const char* OnOff(bool on) { return on ? "ON" : "OFF"; }

// UTF-8 text in the font's code page; a character it lacks shows as '?'.
std::string DrawableText(std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    std::optional<char32_t> c = TakeUtf8Character(utf8);
    if (!c) {
      utf8.remove_prefix(1);
      out += '?';
      continue;
    }
    if (*c >= 32 && *c < 127) {
      out += static_cast<char>(*c);
    } else {
      std::optional<uint8_t> code = TypeableCp437(*c);
      out += code ? static_cast<char>(*code) : '?';
    }
  }
  return out;
}

// The last `width` characters: the end of a long path is the part that
// tells it apart.
std::string Tail(const std::string& text, size_t width) {
  return text.size() <= width ? text : text.substr(text.size() - width);
}

// A plain key that types a character: printable ASCII or a code-page letter.
bool IsTypedCharacter(uint8_t code) { return (code >= 32 && code < 127) || code >= 128; }

}  // namespace

PanelFeatures BuildPanelFeatures() {
#ifdef __EMSCRIPTEN__
  return PanelFeatures{false, false};
#else
  return PanelFeatures{};
#endif
}

OptionsPanel::OptionsPanel(PanelFeatures features)
    : features_(features), fb_(std::make_unique<Framebuffer>()), gfx_(*fb_) {
  if (features_.windowScale) items_.push_back(PanelItem::Scale);
  for (PanelItem item : {PanelItem::Fullscreen, PanelItem::Aspect, PanelItem::IntegerScaling,
                         PanelItem::Volume, PanelItem::Mute})
    items_.push_back(item);
  if (features_.printer) items_.push_back(PanelItem::Printer);
  items_.push_back(PanelItem::Close);
}

void OptionsPanel::open(const PlayerSettings& settings) {
  settings_ = settings;
  selected_ = 0;
  editing_ = false;
  draft_ = settings.printer;
}

PanelBox OptionsPanel::box() const {
  const int height = kTitleHeight + kRowHeight * static_cast<int>(items_.size()) + kHintHeight;
  const int x1 = (kScreenWidth - kBoxWidth) / 2, y1 = (kScreenHeight - height) / 2;
  return {x1, y1, x1 + kBoxWidth - 1, y1 + height - 1};
}

int OptionsPanel::rowTop(size_t index) const {
  return box().y1 + kTitleHeight + kRowHeight * static_cast<int>(index);
}

void OptionsPanel::select(size_t index) { selected_ = index; }

// --- Keys and clicks --------------------------------------------------------

PanelOutcome OptionsPanel::key(uint8_t code, bool extended) {
  if (editing_) return editKey(code, extended);
  PanelOutcome none;
  const size_t n = items_.size();
  if (extended) {
    switch (code) {
      case scan::kUp: select((selected_ + n - 1) % n); break;
      case scan::kDown: select((selected_ + 1) % n); break;
      case scan::kHome: select(0); break;
      case scan::kEnd: select(n - 1); break;
      case scan::kLeft: return step(selected(), -1);
      case scan::kRight: return step(selected(), +1);
      default: return none;
    }
    none.redraw = true;
    return none;
  }
  if (code == kEscape) {
    none.closed = true;
    return none;
  }
  if (code == kEnter || code == ' ') return activate(selected());
  // Typing on the printer row starts a new destination with that character.
  if (selected() == PanelItem::Printer && IsTypedCharacter(code)) {
    editing_ = true;
    draft_.clear();
    return editKey(code, false);
  }
  return none;
}

// Left and right: the previous and next value; a number stops at its ends.
PanelOutcome OptionsPanel::step(PanelItem item, int direction) {
  PanelOutcome out;
  out.item = item;
  if (IsToggle(item)) {
    bool* flag = ToggleOf(settings_, item);
    *flag = !*flag;
    out.changed = out.redraw = true;
  } else if (item == PanelItem::Scale) {
    const int scale = std::clamp(settings_.scale + direction, kMinScale, kMaxScale);
    // A window size chosen by resizing gives way to the scale's.
    out.changed = scale != settings_.scale || settings_.windowWidth != 0;
    settings_.scale = scale;
    settings_.windowWidth = settings_.windowHeight = 0;
  } else if (item == PanelItem::Volume) {
    const int volume = std::clamp(settings_.volume + direction * kVolumeStep, 0, 100);
    out.changed = volume != settings_.volume;
    settings_.volume = volume;
  }
  out.redraw = out.changed;
  return out;
}

// Enter: a switch flips, a number goes to its next value (round to the
// first after the last), the printer row takes typing, Close closes.
PanelOutcome OptionsPanel::activate(PanelItem item) {
  PanelOutcome out;
  out.item = item;
  switch (item) {
    case PanelItem::Scale:
      if (settings_.scale >= kMaxScale && settings_.windowWidth == 0) {
        settings_.scale = kMinScale;
        out.changed = out.redraw = true;
        return out;
      }
      return step(item, +1);
    case PanelItem::Volume:
      if (settings_.volume >= 100) {
        settings_.volume = 0;
        out.changed = out.redraw = true;
        return out;
      }
      return step(item, +1);
    case PanelItem::Printer:
      editing_ = true;
      draft_ = settings_.printer;
      out.redraw = true;
      return out;
    case PanelItem::Close: out.closed = true; return out;
    default: return step(item, +1);
  }
}

PanelOutcome OptionsPanel::editKey(uint8_t code, bool extended) {
  PanelOutcome out;
  out.item = PanelItem::Printer;
  out.redraw = true;
  if (extended) {
    // Del empties the field; an arrow up or down leaves it as Enter does.
    if (code == scan::kDel) {
      draft_.clear();
    } else if (code == scan::kUp || code == scan::kDown) {
      PanelOutcome kept = commitDraft();
      select((selected_ + (code == scan::kUp ? items_.size() - 1 : 1)) % items_.size());
      return kept;
    } else {
      out.redraw = false;
    }
    return out;
  }
  if (code == kEnter) return commitDraft();
  if (code == kEscape) {
    editing_ = false;
    draft_ = settings_.printer;
  } else if (code == kBackspace) {
    // Whole UTF-8 characters: drop continuation bytes with their lead.
    while (!draft_.empty() && (static_cast<uint8_t>(draft_.back()) & 0xC0) == 0x80)
      draft_.pop_back();
    if (!draft_.empty()) draft_.pop_back();
  } else if (IsTypedCharacter(code)) {
    draft_ += Utf8Of(Cp437ToUnicode(code));
  } else {
    out.redraw = false;
  }
  return out;
}

PanelOutcome OptionsPanel::commitDraft() {
  PanelOutcome out;
  out.item = PanelItem::Printer;
  out.redraw = true;
  editing_ = false;
  // A file is kept by its full name, to be found from wherever the game
  // starts next time.
  draft_ = AbsolutePrinterDestination(draft_);
  out.changed = draft_ != settings_.printer;
  settings_.printer = draft_;
  return out;
}

PanelOutcome OptionsPanel::click(int x, int y) {
  PanelOutcome none;
  const PanelBox b = box();
  const int firstRow = rowTop(0);
  if (!b.contains(x, y) || y < firstRow || y >= rowTop(items_.size())) return none;
  const size_t index = static_cast<size_t>((y - firstRow) / kRowHeight);
  const PanelItem item = items_[index];
  // A click elsewhere ends the typing as Enter does.
  PanelOutcome kept;
  if (editing_ && item != PanelItem::Printer) kept = commitDraft();
  select(index);
  PanelOutcome out;
  const int valueLeft = b.x1 + kMargin + kLabelWidth, valueRight = b.x2 - kMargin;
  if (item == PanelItem::Printer) {
    if (!editing_) out = activate(item);
  } else if (item == PanelItem::Close) {
    out = activate(item);
  } else if (x >= valueLeft && x < valueLeft + kArrowCell) {
    out = step(item, -1);
  } else if (x > valueRight - kArrowCell && x <= valueRight) {
    out = step(item, +1);
  } else if (x >= valueLeft && IsToggle(item)) {
    out = step(item, +1);
  }
  out.redraw = true;
  if (kept.changed) {
    // Only one setting is reported at a time: the typed one, which would
    // otherwise be lost; the click still moved the choice.
    if (!out.changed) return kept;
    out.changed = true;
  }
  return out;
}

// --- Drawing ------------------------------------------------------------------

std::string OptionsPanel::valueText(PanelItem item) const {
  const PlayerSettings& s = settings_;
  switch (item) {
    case PanelItem::Scale: return std::to_string(s.scale) + " x 640";
    case PanelItem::Fullscreen: return OnOff(s.fullscreen);
    case PanelItem::Aspect: return s.squarePixels ? "SQUARE" : "4:3";
    case PanelItem::IntegerScaling: return OnOff(s.integerScaling);
    case PanelItem::Volume: return std::to_string(s.volume);
    case PanelItem::Mute: return OnOff(s.mute);
    default: return "";
  }
}

void OptionsPanel::drawRow(size_t index) {
  const PanelBox b = box();
  const PanelItem item = items_[index];
  const bool chosen = index == selected_;
  const int top = rowTop(index), textY = top + 3;
  const int left = b.x1 + kMargin, right = b.x2 - kMargin;
  const int valueLeft = left + kLabelWidth;
  if (chosen) {
    gfx_.setFillStyle(kSolidFill, kInk);
    gfx_.bar(left - 4, top, right + 4, top + kRowHeight - 1);
  }
  const int ink = chosen ? kChosenInk : kInk;
  gfx_.setColor(ink);
  if (item == PanelItem::Close) {
    gfx_.setTextJustify(kCenterText, kTopText);
    gfx_.outTextXY((b.x1 + b.x2) / 2, textY, "Close");
    gfx_.setTextJustify(kLeftText, kTopText);
    return;
  }
  gfx_.outTextXY(left, textY, Label(item));
  if (item == PanelItem::Printer) {
    const size_t width = static_cast<size_t>((right - valueLeft) / 8);
    std::string text;
    if (editing_) {
      gfx_.setFillStyle(kSolidFill, kFieldFill);
      gfx_.bar(valueLeft - 2, top + 1, right + 2, top + kRowHeight - 2);
      gfx_.setColor(kFieldInk);
      text = Tail(DrawableText(draft_) + "_", width);
    } else {
      text = Tail(settings_.printer.empty() ? "LPT1.TXT in the game folder"
                                            : DrawableText(settings_.printer),
                  width);
    }
    gfx_.outTextXY(valueLeft, textY, text);
    return;
  }
  gfx_.outTextXY(valueLeft + 4, textY, std::string(1, kLeftArrow));
  gfx_.outTextXY(right - 11, textY, std::string(1, kRightArrow));
  gfx_.setTextJustify(kCenterText, kTopText);
  gfx_.outTextXY((valueLeft + right) / 2, textY, valueText(item));
  gfx_.setTextJustify(kLeftText, kTopText);
}

void OptionsPanel::draw() {
  gfx_.graphDefaults();
  gfx_.setTextStyle(kDefaultFont, 0, 1);
  const PanelBox b = box();
  // The message boxes' frame: a solid bar with a line 3 in from its sides
  // and 2 from its top and bottom.
  gfx_.setFillStyle(kSolidFill, kFill);
  gfx_.bar(b.x1, b.y1, b.x2, b.y2);
  gfx_.setColor(kInk);
  gfx_.rectangle(b.x1 + 3, b.y1 + 2, b.x2 - 3, b.y2 - 2);
  gfx_.setTextJustify(kCenterText, kTopText);
  const int middle = (b.x1 + b.x2) / 2;
  gfx_.outTextXY(middle, b.y1 + 11, "OPTIONS");
  gfx_.setTextJustify(kLeftText, kTopText);
  for (size_t k = 0; k < items_.size(); ++k) drawRow(k);
  gfx_.setColor(kInk);
  gfx_.setTextJustify(kCenterText, kTopText);
  const int hintY = rowTop(items_.size()) + 8;
  if (editing_) {
    gfx_.outTextXY(middle, hintY, "Type a file or |command; empty:");
    gfx_.outTextXY(middle, hintY + 10, "LPT1.TXT.  Enter keeps, Esc undoes");
  } else {
    gfx_.outTextXY(middle, hintY,
                   std::string{kUpArrow, kDownArrow} + " choose   " + kLeftArrow + kRightArrow +
                       " or Enter change");
    gfx_.outTextXY(middle, hintY + 10, "Esc or F11 closes");
  }
  gfx_.setTextJustify(kLeftText, kTopText);
}

void OptionsPanel::render(std::vector<uint32_t>& argb) {
  draw();
  argb.resize(size_t(kScreenWidth) * kScreenHeight);
  VisiblePageToArgb(*fb_, argb.data());
  const PanelBox b = box();
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (!b.contains(x, y)) argb[size_t(y) * kScreenWidth + x] = 0;
}

}  // namespace tw
