// Part of Tarnwick, under the MIT licence (see LICENSE).
// The options panel's model: what each key and click does on each row, and
// the picture it draws.
#include "platform/options_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/keycodes.h"

namespace tw {
namespace {

// A key as the keyboard buffer gives it.
struct Key {
  // The typed byte when extended is false, a scan code when it is true, so the same number can
  // mean two different keys.
  uint8_t code;
  bool extended;
};
constexpr Key kUp{scan::kUp, true}, kDown{scan::kDown, true}, kLeft{scan::kLeft, true},
    kRight{scan::kRight, true}, kEnter{13, false}, kEsc{27, false}, kBack{8, false},
    kDel{scan::kDel, true}, kEnd{scan::kEnd, true};
// The cast matters for code-page letters: '\x82' is negative where char is signed, and this makes
// it the byte 0x82.
Key Char(char c) { return {static_cast<uint8_t>(c), false}; }

// Gives items().size() when the panel doesn't offer the item, which is not a valid row.
size_t IndexOf(const OptionsPanel& panel, PanelItem item) {
  const auto& items = panel.items();
  return static_cast<size_t>(std::find(items.begin(), items.end(), item) - items.begin());
}

// Moves the choice down to `item` with the arrow key.
void Choose(OptionsPanel& panel, PanelItem item) {
  while (panel.selected() != item) panel.key(scan::kDown, true);
}

// A printout file named in full, as the system names one: the panel keeps
// such a name as it is.
#ifdef _WIN32
constexpr const char* kPrintoutAt = "C:\\prints\\out.";
#else
constexpr const char* kPrintoutAt = "/tmp/out.";
#endif

// Scale 3 and volume 40 leave room to move both ways, and the printer name ends in txt for the
// tests that edit its tail.
PlayerSettings Remembered() {
  PlayerSettings s;
  s.scale = 3;
  s.volume = 40;
  s.printer = std::string(kPrintoutAt) + "txt";
  return s;
}

struct KeyCase {
  const char* name;
  PanelItem row;
  std::vector<Key> keys;
  std::function<void(PlayerSettings&)> expect;  // applied to Remembered()
  bool lastChanged;                             // the last key reported a change
  bool closed = false;
};

TEST(OptionsPanelKeys, EachRowChangesItsSetting) {
  // The steps start from Remembered(). Volume moves by 10, so four lefts bring 40 to 0 and the
  // fifth changes nothing, which is why lastChanged is false there. Arrows stop at the ends while
  // Enter goes round: five rights take scale 3 to 8, then Enter gives 1. On the printer row,
  // typing at once replaces the old name, while Enter first keeps it for editing.
  const std::vector<KeyCase> cases = {
      {"scale up", PanelItem::Scale, {kRight}, [](PlayerSettings& s) { s.scale = 4; }, true},
      {"scale down", PanelItem::Scale, {kLeft}, [](PlayerSettings& s) { s.scale = 2; }, true},
      {"scale stops at 1",
       PanelItem::Scale,
       {kLeft, kLeft, kLeft},
       [](PlayerSettings& s) { s.scale = 1; },
       false},
      {"scale stops at 8",
       PanelItem::Scale,
       {kRight, kRight, kRight, kRight, kRight, kRight},
       [](PlayerSettings& s) { s.scale = 8; },
       false},
      {"Enter goes round from 8 to 1",
       PanelItem::Scale,
       {kRight, kRight, kRight, kRight, kRight, kEnter},
       [](PlayerSettings& s) { s.scale = 1; },
       true},
      {"fullscreen",
       PanelItem::Fullscreen,
       {kEnter},
       [](PlayerSettings& s) { s.fullscreen = true; },
       true},
      {"fullscreen back with left",
       PanelItem::Fullscreen,
       {kRight, kLeft},
       [](PlayerSettings&) {},
       true},
      {"square pixels",
       PanelItem::Aspect,
       {kLeft},
       [](PlayerSettings& s) { s.squarePixels = true; },
       true},
      {"integer scaling",
       PanelItem::IntegerScaling,
       {Char(' ')},
       [](PlayerSettings& s) { s.integerScaling = true; },
       true},
      {"volume up", PanelItem::Volume, {kRight}, [](PlayerSettings& s) { s.volume = 50; }, true},
      {"volume down to silent",
       PanelItem::Volume,
       {kLeft, kLeft, kLeft, kLeft, kLeft},
       [](PlayerSettings& s) { s.volume = 0; },
       false},
      {"Enter goes round from 100 to 0",
       PanelItem::Volume,
       {kRight, kRight, kRight, kRight, kRight, kRight, kEnter},
       [](PlayerSettings& s) { s.volume = 0; },
       true},
      {"mute", PanelItem::Mute, {kEnter}, [](PlayerSettings& s) { s.mute = true; }, true},
      {"printer typed anew",
       PanelItem::Printer,
       {Char('|'), Char('l'), Char('p'), kEnter},
       [](PlayerSettings& s) { s.printer = "|lp"; },
       true},
      {"printer edited at its end",
       PanelItem::Printer,
       {kEnter, kBack, kBack, kBack, Char('p'), Char('r'), Char('n'), kEnter},
       [](PlayerSettings& s) { s.printer = std::string(kPrintoutAt) + "prn"; },
       true},
      {"printer emptied back to the default",
       PanelItem::Printer,
       {kEnter, kDel, kEnter},
       [](PlayerSettings& s) { s.printer.clear(); },
       true},
      {"printer typing undone with Esc",
       PanelItem::Printer,
       {Char('x'), Char('y'), kEsc},
       [](PlayerSettings&) {},
       false},
      {"a code-page letter typed as UTF-8",
       PanelItem::Printer,
       {kEnter, kDel, Char('\x82'), kEnter},
       [](PlayerSettings& s) { s.printer = AbsolutePrinterDestination("\xC3\xA9"); },
       true},
      {"Backspace takes a whole UTF-8 letter",
       PanelItem::Printer,
       {kEnter, kDel, Char('a'), Char('\x82'), kBack, kEnter},
       [](PlayerSettings& s) { s.printer = AbsolutePrinterDestination("a"); },
       true},
      {"an arrow away keeps what was typed",
       PanelItem::Printer,
       {Char('q'), kDown},
       [](PlayerSettings& s) { s.printer = AbsolutePrinterDestination("q"); },
       true},
      {"Esc closes", PanelItem::Volume, {kEsc}, [](PlayerSettings&) {}, false, true},
      {"Enter on Close closes", PanelItem::Close, {kEnter}, [](PlayerSettings&) {}, false, true},
      {"letters do nothing on a switch",
       PanelItem::Mute,
       {Char('m')},
       [](PlayerSettings&) {},
       false},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    OptionsPanel panel(PanelFeatures{});
    panel.open(Remembered());
    // Has to follow open(), which puts the choice back on the top row. It needs a row that the
    // panel offers, since Choose would otherwise go round without end.
    Choose(panel, c.row);
    PanelOutcome last;
    // Keeps the outcome of the last key alone; earlier presses may have reported changes of their
    // own.
    for (Key k : c.keys) last = panel.key(k.code, k.extended);
    PlayerSettings expected = Remembered();
    c.expect(expected);
    // Compares the settings as a whole, so a key that also touched another row's value would be
    // caught.
    EXPECT_EQ(panel.settings(), expected);
    EXPECT_EQ(last.changed, c.lastChanged);
    if (last.changed) {
      // The item is the row that changed, which needn't be the selected one: an arrow away from
      // the printer row commits its text while the choice moves on.
      EXPECT_EQ(last.item, c.row);
    }
    EXPECT_EQ(last.closed, c.closed);
    EXPECT_FALSE(panel.editing());
  }
}

TEST(OptionsPanelKeys, ArrowsGoRoundTheRows) {
  OptionsPanel panel(PanelFeatures{});
  panel.open(PlayerSettings{});
  EXPECT_EQ(panel.selected(), PanelItem::Scale);
  // Up from the first row wraps to the last and down wraps back, while End goes to the last row
  // directly.
  panel.key(kUp.code, true);
  EXPECT_EQ(panel.selected(), PanelItem::Close);
  panel.key(kDown.code, true);
  EXPECT_EQ(panel.selected(), PanelItem::Scale);
  panel.key(kEnd.code, true);
  EXPECT_EQ(panel.selected(), PanelItem::Close);
  // Opening again starts at the top with the settings given.
  panel.open(Remembered());
  EXPECT_EQ(panel.selected(), PanelItem::Scale);
  EXPECT_EQ(panel.settings(), Remembered());
}

TEST(OptionsPanelKeys, AScaleReplacesAResizedWindow) {
  OptionsPanel panel(PanelFeatures{});
  PlayerSettings resized = Remembered();
  resized.windowWidth = 1500;
  resized.windowHeight = 900;
  panel.open(resized);
  // Even at the scale's end, choosing it again means "the scale's size".
  resized.scale = kMaxScale;
  panel.open(resized);
  // Right can't raise the scale past kMaxScale, yet this counts as a change because the window
  // size of 1500 by 900 is dropped in favour of 0 by 0.
  PanelOutcome out = panel.key(kRight.code, true);
  EXPECT_TRUE(out.changed);
  EXPECT_EQ(panel.settings().windowWidth, 0);
  EXPECT_EQ(panel.settings().windowHeight, 0);
  EXPECT_EQ(panel.settings().scale, kMaxScale);
}

TEST(OptionsPanelFeatures, ThePageOffersNoWindowSizeNorPrinter) {
  // With both features off, Scale and Printer are left out and the other rows keep their order.
  // The default has both, with Printer just before Close.
  OptionsPanel page(PanelFeatures{false, false});
  const std::vector<PanelItem> expected = {PanelItem::Fullscreen,     PanelItem::Aspect,
                                           PanelItem::IntegerScaling, PanelItem::Volume,
                                           PanelItem::Mute,           PanelItem::Close};
  EXPECT_EQ(page.items(), expected);
  OptionsPanel desktop(PanelFeatures{});
  EXPECT_EQ(desktop.items().front(), PanelItem::Scale);
  EXPECT_EQ(IndexOf(desktop, PanelItem::Printer), desktop.items().size() - 2);
}

// Pixels inside a row: the left arrow, the right arrow, the middle of the
// value and the label.
struct RowPoints {
  int leftArrow, rightArrow, value, label, y;
};
RowPoints PointsOf(const OptionsPanel& panel, PanelItem item) {
  const PanelBox b = panel.box();
  // Repeats the panel's layout: a margin of 16 at either side and 136 for the labels. If the
  // panel's columns move, these numbers must follow, or the clicks land elsewhere.
  const int valueLeft = b.x1 + 16 + 136, valueRight = b.x2 - 16;
  return {valueLeft + 5, valueRight - 5, (valueLeft + valueRight) / 2, b.x1 + 30,
          panel.rowTop(IndexOf(panel, item)) + 7};
}

struct ClickCase {
  const char* name;
  PanelItem row;
  // A pointer to a member of RowPoints, so the table can name a point before a panel exists; the
  // test looks it up in the computed points.
  int RowPoints::*where;
  std::function<void(PlayerSettings&)> expect;
  bool changed;
  bool closed = false;
};

TEST(OptionsPanelClicks, EachRowAnswersItsArrowsAndValue) {
  // A click on the scale's value or on Mute's label just chooses the row, while a click on a
  // switch's value flips it. The volume arrows move by 10, from 40 to 30 or 50.
  const std::vector<ClickCase> cases = {
      {"scale left arrow", PanelItem::Scale, &RowPoints::leftArrow,
       [](PlayerSettings& s) { s.scale = 2; }, true},
      {"scale right arrow", PanelItem::Scale, &RowPoints::rightArrow,
       [](PlayerSettings& s) { s.scale = 4; }, true},
      {"scale value only chooses", PanelItem::Scale, &RowPoints::value, [](PlayerSettings&) {},
       false},
      {"fullscreen value", PanelItem::Fullscreen, &RowPoints::value,
       [](PlayerSettings& s) { s.fullscreen = true; }, true},
      {"aspect arrow", PanelItem::Aspect, &RowPoints::leftArrow,
       [](PlayerSettings& s) { s.squarePixels = true; }, true},
      {"integer scaling value", PanelItem::IntegerScaling, &RowPoints::value,
       [](PlayerSettings& s) { s.integerScaling = true; }, true},
      {"volume left arrow", PanelItem::Volume, &RowPoints::leftArrow,
       [](PlayerSettings& s) { s.volume = 30; }, true},
      {"volume right arrow", PanelItem::Volume, &RowPoints::rightArrow,
       [](PlayerSettings& s) { s.volume = 50; }, true},
      {"mute label only chooses", PanelItem::Mute, &RowPoints::label, [](PlayerSettings&) {},
       false},
      {"mute value", PanelItem::Mute, &RowPoints::value, [](PlayerSettings& s) { s.mute = true; },
       true},
      {"close", PanelItem::Close, &RowPoints::value, [](PlayerSettings&) {}, false, true},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    OptionsPanel panel(PanelFeatures{});
    panel.open(Remembered());
    const RowPoints p = PointsOf(panel, c.row);
    PanelOutcome out = panel.click(p.*c.where, p.y);
    PlayerSettings expected = Remembered();
    c.expect(expected);
    EXPECT_EQ(panel.settings(), expected);
    EXPECT_EQ(out.changed, c.changed);
    EXPECT_EQ(out.closed, c.closed);
    // Even a click that changes no setting moves the choice to its row.
    EXPECT_EQ(panel.selected(), c.row);
  }
}

TEST(OptionsPanelClicks, PrinterFieldTakesTypingUntilAClickElsewhere) {
  OptionsPanel panel(PanelFeatures{});
  panel.open(Remembered());
  const RowPoints printer = PointsOf(panel, PanelItem::Printer);
  // Starts editing with the old name kept, and isn't a change yet. Backspace then takes the last t
  // of txt and the typed x makes it txx.
  EXPECT_FALSE(panel.click(printer.value, printer.y).changed);
  EXPECT_TRUE(panel.editing());
  panel.key(8, false);
  panel.key('x', false);
  const RowPoints mute = PointsOf(panel, PanelItem::Mute);
  // Does two things: it commits the printer text, reported as the change, and moves the choice to
  // Mute. The label is used because a click on Mute's value would flip it as well.
  PanelOutcome out = panel.click(mute.label, mute.y);
  EXPECT_TRUE(out.changed);
  EXPECT_EQ(out.item, PanelItem::Printer);
  EXPECT_FALSE(panel.editing());
  EXPECT_EQ(panel.settings().printer, std::string(kPrintoutAt) + "txx");
  EXPECT_EQ(panel.selected(), PanelItem::Mute);
}

TEST(OptionsPanelClicks, OutsideTheRowsNothingHappens) {
  OptionsPanel panel(PanelFeatures{});
  panel.open(Remembered());
  const PanelBox b = panel.box();
  // One pixel left of the box, a point near the screen's corner, then the strips inside the box
  // above and below the rows. The first element names std::pair, which fixes the type for the
  // plain braces after it.
  for (auto [x, y] : {std::pair{b.x1 - 1, b.y1 + 40},
                      {5, 5},
                      {(b.x1 + b.x2) / 2, b.y1 + 5},
                      {(b.x1 + b.x2) / 2, b.y2 - 3}}) {
    PanelOutcome out = panel.click(x, y);
    EXPECT_FALSE(out.changed || out.closed || out.redraw) << x << "," << y;
  }
  EXPECT_EQ(panel.settings(), Remembered());
}

TEST(OptionsPanelPicture, TheBoxIsOpaqueAndTheRestSeeThrough) {
  OptionsPanel panel(PanelFeatures{});
  panel.open(Remembered());
  std::vector<uint32_t> argb;
  // The vector is still empty here, so render() has to size it to the full screen. The ASSERT
  // stops the test before a short one is indexed.
  panel.render(argb);
  ASSERT_EQ(argb.size(), size_t(kScreenWidth) * kScreenHeight);
  const PanelBox b = panel.box();
  auto at = [&](int x, int y) { return argb[size_t(y) * kScreenWidth + x]; };
  // Outside the box a pixel is 0 including its alpha, so what lies beneath shows through. The
  // box's edges are inclusive: x1 - 1 and x2 + 1 are already outside.
  EXPECT_EQ(at(0, 0), 0u);
  EXPECT_EQ(at(b.x1 - 1, b.y1), 0u);
  EXPECT_EQ(at(b.x2 + 1, b.y2), 0u);
  // The cyan fill at the corner, the blue frame inside it.
  EXPECT_EQ(at(b.x1, b.y1), 0xFF00AAAAu);
  EXPECT_EQ(at(b.x1 + 3, b.y1 + 10), 0xFF0000AAu);
  // The chosen row on blue, the others on cyan, each with writing.
  auto colours = [&](int top) {
    // Collects the colours in the label part of a row, then sorts them and drops repeats, so the
    // expected lists must be in ascending order.
    std::vector<uint32_t> seen;
    for (int y = top; y < top + 14; ++y)
      for (int x = b.x1 + 16; x < b.x1 + 150; ++x) seen.push_back(at(x, y));
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    return seen;
  };
  EXPECT_EQ(colours(panel.rowTop(0)), (std::vector<uint32_t>{0xFF0000AAu, 0xFFFFFFFFu}));
  // Each label starts at the rows' left margin.
  for (size_t row = 0; row < 2; ++row) {
    const uint32_t ink = row == 0 ? 0xFFFFFFFFu : 0xFF0000AAu;
    // Stays at kScreenWidth when no ink is found, and the EXPECT_LT below then fails.
    int first = kScreenWidth;
    // Looks from 6 pixels inside the box, past the frame seen at x1 + 3. The frame has the same
    // blue as the writing in row 1 and would be taken for it.
    for (int y = panel.rowTop(row); y < panel.rowTop(row) + 14; ++y)
      for (int x = b.x1 + 6; x < b.x1 + 150; ++x)
        if (at(x, y) == ink) first = std::min(first, x);
    EXPECT_GE(first, b.x1 + 16) << "row " << row;
    EXPECT_LT(first, b.x1 + 24) << "row " << row;
  }
  EXPECT_EQ(colours(panel.rowTop(1)), (std::vector<uint32_t>{0xFF0000AAu, 0xFF00AAAAu}));
  // The value changes the picture.
  std::vector<uint32_t> before = argb;
  // Scale is still the chosen row, so this raises 3 to 4 and the new value must show in the
  // picture.
  panel.key(scan::kRight, true);
  panel.render(argb);
  EXPECT_NE(argb, before);
}

}  // namespace
}  // namespace tw
