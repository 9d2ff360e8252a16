// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/headless/script.h"

#include <gtest/gtest.h>

#include "headless_rig.h"
#include "platform/gamepad.h"

namespace tw {
namespace {

// A compact picture of the events, one "|"-separated item each:
// K <bytes>, M [x,y] [+press] [-release], J likewise, W ms, S file, D file,
// C for close, P<pad> +button / -button / stick x,y for a gamepad.
std::string Describe(const Script& script) {
  std::string out;
  for (const ScriptEvent& e : script.events) {
    // Each case below appends at least one letter, so out is empty only before the first event. An
    // empty script therefore gives "", and no bar is left at the end.
    if (!out.empty()) out += '|';
    switch (e.kind) {
      case ScriptEventKind::Key:
        out += 'K';
        // The byte is promoted to int, so it prints as a number: 'a' gives 97. A key of two bytes
        // stays one item, "K 0 59" for F1, while typed letters are separate events and so separate
        // items.
        for (uint8_t b : e.bytes) out += ' ' + std::to_string(b);
        break;
      case ScriptEventKind::Mouse:
      case ScriptEventKind::Joystick:
        out += e.kind == ScriptEventKind::Mouse ? 'M' : 'J';
        // Move, press and release are independent parts of one event. "click 5 6" gives "M 5,6
        // +1", a move and press together, and then "M -1", a release that has no position to
        // print.
        if (e.move) out += ' ' + std::to_string(e.x) + ',' + std::to_string(e.y);
        // Press and release hold button bits, not button numbers: right is 2, and "joypress 4"
        // shows as +8. Zero means no button and prints nothing.
        if (e.press) out += " +" + std::to_string(e.press);
        if (e.release) out += " -" + std::to_string(e.release);
        break;
      case ScriptEventKind::Wait: out += "W " + std::to_string(e.ms); break;
      case ScriptEventKind::Screenshot: out += "S " + e.file; break;
      case ScriptEventKind::State: out += "D " + e.file; break;
      case ScriptEventKind::Close: out += 'C'; break;
      case ScriptEventKind::Pad:
        // Pads count from 0 in the event but from 1 in the script, so pad 0 prints as P1.
        out += 'P' + std::to_string(e.pad + 1);
        // A stick event reuses x and y for its position and has no button to name. Whatever is
        // neither Stick nor Press prints as a release.
        if (e.padAction == ScriptEvent::PadAction::Stick)
          out += " stick " + std::to_string(e.x) + ',' + std::to_string(e.y);
        else
          out += std::string(e.padAction == ScriptEvent::PadAction::Press ? " +" : " -") +
                 std::string(PadButtonName(static_cast<PadButton>(e.padButton)));
        break;
    }
  }
  return out;
}

TEST(ScriptParsing, GoodLinesGiveTheirEvents) {
  struct Case {
    const char* line;
    const char* events;
  };
  // The blank cases fix where an argument begins. One blank ends the command word, so "key" with
  // two blanks is the space key and "type  x " keeps a blank on both sides of x. Named keys drop
  // trailing blanks. Command and key names ignore case, but a single letter keeps its own: 97 for
  // a, 65 for A. Mouse positions are not range-checked here, so -5 and 9999 pass through.
  const Case cases[] = {
      {"key Enter", "K 13"},
      {"key a", "K 97"},
      {"key A", "K 65"},
      {"key #", "K 35"},
      {"key  ", "K 32"},
      {"key F1", "K 0 59"},
      {"key alt-q", "K 0 16"},
      {"key Enter  ", "K 13"},
      {"KEY Esc", "K 27"},
      {"type a b", "K 97|K 32|K 98"},
      {"type  x ", "K 32|K 120|K 32"},
      {"type #1", "K 35|K 49"},
      // Letters beyond ASCII arrive as their byte in code page 437.
      {"key \xc3\xa9", "K 130"},                // é
      {"key \xc3\x91 ", "K 165"},               // Ñ
      {"type Zo\xc3\xab", "K 90|K 111|K 137"},  // Zoë
      {"type \xc3\x87"
       "a\xc3\x9f",
       "K 128|K 97|K 225"},  // Çaß
      {"mouse 10 20", "M 10,20"},
      {"mouse -5 9999", "M -5,9999"},
      {"click 5 6", "M 5,6 +1|M -1"},
      {"click 5 6 right", "M 5,6 +2|M -2"},
      {"hold left", "M +1"},
      {"release Right", "M -2"},
      {"joy 10 200", "J 10,200"},
      {"joypress 1", "J +1|J -1"},
      {"joypress 4", "J +8|J -8"},
      {"wait 0", "W 0"},
      {"wait 250", "W 250"},
      {"screenshot out/a b.png", "S out/a b.png"},
      {"state  s.json ", "D s.json"},
      {"close", "C"},
      {"  \twait 5", "W 5"},
      {"key Enter\r", "K 13"},
      {"pad 1 press a", "P1 +a"},
      {"pad 2 release DPLEFT", "P2 -dpleft"},
      {"Pad 1 press RightTrigger", "P1 +righttrigger"},
      {"pad 1 press back", "P1 +back"},
      {"pad 2 stick -32768 32767", "P2 stick -32768,32767"},
      {"pad 1 stick 0 0", "P1 stick 0,0"},
  };
  for (const Case& c : cases) {
    auto script = ParseScript(c.line);
    // ASSERT leaves the test here, because the next line dereferences the script and needs a
    // successful parse.
    ASSERT_TRUE(script.ok()) << c.line << ": " << script.reason().reason;
    EXPECT_EQ(Describe(*script), c.events) << c.line;
  }
}

TEST(ScriptParsing, BadLinesAreReportedWithTheirNumberAndReason) {
  struct Case {
    // A view with an explicit length keeps the bytes after an embedded NUL; a plain C string would
    // end "key \0" after four bytes instead of five.
    std::string_view line;
    const char* reason;  // a part of the reason
  };
  // One byte over the limit. The table holds only a view of this string, so it has to outlive the
  // loop.
  static const std::string longType = "type " + std::string(kMaxTypedText + 1, 'a');
  // Numeric limits are tried just outside their ends: 0 and 5 for 1..4, 0 and 3 for pads 1..2, and
  // -32769 for the stick.
  const Case cases[] = {
      {"jump 1", "unknown command 'jump'"},
      {longType, "at most 4096 bytes"},
      {std::string_view("key \0", 5), "NUL"},
      {std::string_view("type Bo\0 Quince", 15), "NUL"},
      {"key", "expected: key K"},
      {"key Enterr", "unknown key 'Enterr'"},
      {"key \xc3\x98", "'\xc3\x98' cannot be typed"},  // Ø: code page 437 has none
      {"key \xe9", "not valid UTF-8"},                 // é in Latin-1
      {"type", "expected: type TEXT"},
      {"type Zo\xc3\xab \xc3\x98rsted", "'\xc3\x98' cannot be typed"},
      {"type \xc2\xbd", "cannot be typed"},  // ½ is in the code page, but no letter
      {"type caf\xe9", "not valid UTF-8"},
      {"type \xc0\xa9", "not valid UTF-8"},  // an overlong form
      {"mouse 10", "expected: mouse X Y"},
      {"mouse 10 20 30", "expected: mouse X Y"},
      {"mouse 10 y", "'y' is not a whole number"},
      {"mouse 1.5 2", "'1.5' is not a whole number"},
      {"click 1 2 middle", "'middle' is not a mouse button"},
      {"click 1", "expected: click X Y [left|right]"},
      {"hold", "expected: hold left|right"},
      {"release up", "not a mouse button"},
      {"joy 10", "expected: joy X Y"},
      {"joy -1 5", "outside"},
      {"joypress 0", "0 is outside 1..4"},
      {"joypress 5", "5 is outside 1..4"},
      {"wait", "expected: wait MS"},
      {"wait -1", "outside"},
      {"wait 3600001", "outside"},  // more than an hour
      {"wait 1073741824", "outside"},
      {"wait 1s", "not a whole number"},
      {"screenshot", "expected: screenshot FILE"},
      {"state   ", "expected: state FILE"},
      {"close now", "expected: close"},
      {"pad", "expected: pad N press|release BUTTON or pad N stick X Y"},
      {"pad 1", "expected: pad N"},
      {"pad 3 press a", "3 is outside 1..2"},
      {"pad 0 press a", "0 is outside 1..2"},
      {"pad one press a", "'one' is not a whole number"},
      {"pad 1 press z", "'z' is not a gamepad button"},
      {"pad 1 press", "expected: pad N press BUTTON"},
      {"pad 1 release a b", "expected: pad N release BUTTON"},
      {"pad 1 push a", "'push' is not a pad action"},
      {"pad 1 stick 5", "expected: pad N stick X Y"},
      {"pad 2 stick 40000 0", "40000 is outside -32768..32767"},
      {"pad 2 stick 0 -32769", "outside"},
  };
  for (const Case& c : cases) {
    // Comments and blank lines count in the line number.
    std::string text = "# a comment\n\n   # another\nkey a\n" + std::string(c.line) + "\nkey b\n";
    const auto script = ParseScript(text);
    ASSERT_FALSE(script.ok()) << c.line;
    const ScriptError& error = script.reason();
    // Two comments, a blank line and "key a" come first, which puts the bad line fifth. The good
    // lines around it do not save the script: the whole parse fails.
    EXPECT_EQ(error.line, 5) << c.line;
    // Only a fragment has to occur, so the wording around it can change without touching the
    // table.
    EXPECT_NE(error.reason.find(c.reason), std::string::npos)
        << c.line << " gave: " << error.reason;
  }
}

TEST(ScriptParsing, WholeScriptKeepsOrderAndNotesJoystickUse) {
  // CR LF and bare LF endings are mixed, and a line holding only CR counts as blank. "type ok"
  // becomes two key events, 111 and 107.
  Script script = ParseOrFail("# start\r\nkey Enter\r\n\r\ntype ok\nwait 10\n# joy 1 1\n");
  EXPECT_EQ(Describe(script), "K 13|K 111|K 107|W 10");
  EXPECT_FALSE(script.usesJoystick);  // a commented-out joy does not count
  EXPECT_TRUE(ParseOrFail("key a\njoy 1 1").usesJoystick);
  EXPECT_TRUE(ParseOrFail("joypress 2").usesJoystick);
  // Each gamepad is plugged in only for a script that uses it.
  EXPECT_EQ(ParseOrFail("key a").usesPad, (std::array<bool, 2>{false, false}));
  // Index 0 stands for pad 1, so using pad 2 alone sets only the second flag.
  EXPECT_EQ(ParseOrFail("pad 2 press a").usesPad, (std::array<bool, 2>{false, true}));
  // A stick move or a release marks its pad as used just as a press does.
  EXPECT_EQ(ParseOrFail("pad 1 stick 1 1\npad 2 release b").usesPad,
            (std::array<bool, 2>{true, true}));
  EXPECT_EQ(ParseOrFail("").events.size(), 0u);
  EXPECT_EQ(ParseOrFail("key a").events[0].line, 1);
  // Both events of a click carry the line they came from; events[1] is the release, and lines
  // count from 1.
  EXPECT_EQ(ParseOrFail("\n\nclick 1 1").events[1].line, 3);
}

TEST(ScriptParsing, LoadScriptGivesTheMessageToPrint) {
  ScratchDir dir;
  {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before LoadScript reads it.
    std::ofstream(dir.file("good.txt")) << "key a\nwait 5\n";
    std::ofstream(dir.file("bad.txt")) << "key a\nwiat 5\n";
    // Opening the stream is enough to create the file with nothing in it.
    std::ofstream(dir.file("empty.txt"));
  }
  auto good = LoadScript(dir.file("good.txt"));
  ASSERT_TRUE(good.ok()) << good.reason();
  EXPECT_EQ(good->events.size(), 2u);
  const auto empty = LoadScript(dir.file("empty.txt"));
  // An empty file is a valid script without events, not a failure to load.
  ASSERT_TRUE(empty.ok()) << empty.reason();

  // The loader puts the line number into the text itself. The fallback "" cannot match, so a load
  // that succeeded would fail this check.
  EXPECT_EQ(LoadScript(dir.file("bad.txt")).reasonOr(""), "script line 2: unknown command 'wiat'");
  const std::string missing = LoadScript(dir.file("missing.txt")).reasonOr("");
  // Only the file name is looked for, which leaves the rest of the message free.
  EXPECT_NE(missing.find("missing.txt"), std::string::npos) << missing;
}

}  // namespace
}  // namespace tw
