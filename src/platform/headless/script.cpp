// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/headless/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/codepage437.h"
#include "platform/files.h"
#include "platform/gamepad.h"
#include "platform/keycodes.h"

namespace tw {

namespace {

constexpr int kLeftButton = 1, kRightButton = 2;
constexpr int kMaxRawJoystick = 65535;  // the BIOS reports 16-bit counts

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> SplitWords(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    size_t start = i;
    while (i < s.size() && !IsBlank(s[i])) ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// One byte, or one well-formed UTF-8 character beyond ASCII. A lone byte of
// 128 or more counts too, so that it is refused as broken UTF-8 rather than
// looked up as a key name.
bool IsOneCharacter(std::string_view text) {
  if (text.size() == 1) return true;
  return TakeUtf8Character(text) && text.empty();
}

// Builds the events of one line, or says what is wrong with it.
class LineParser {
 public:
  LineParser(std::string_view line, int number, Script& script)
      : line_(line), number_(number), script_(script) {}

  bool parse();
  const std::string& reason() const { return reason_; }

 private:
  bool fail(std::string reason) {
    reason_ = std::move(reason);
    return false;
  }
  bool expectArgs(size_t min, size_t max, const char* usage);
  bool number(std::string_view word, int min, int max, int& out);
  bool button(std::string_view word, int& mask);
  bool typed(std::string_view text);
  ScriptEvent& add(ScriptEventKind kind);

  bool parseKey();
  bool parseType();
  bool parseMouse();
  bool parseClick();
  bool parseHold(bool down);
  bool parseJoy();
  bool parseJoypress();
  bool parsePad();
  bool parseWait();
  bool parseClose();
  bool parseFile(ScriptEventKind kind, const char* usage);

  std::string_view line_;
  int number_;
  Script& script_;
  std::string_view rest_;  // the text after the command word and one blank
  std::vector<std::string_view> args_;
  std::string reason_;
};

ScriptEvent& LineParser::add(ScriptEventKind kind) {
  ScriptEvent& event = script_.events.emplace_back();
  event.kind = kind;
  event.line = number_;
  return event;
}

bool LineParser::expectArgs(size_t min, size_t max, const char* usage) {
  if (args_.size() >= min && args_.size() <= max) return true;
  return fail(std::string("expected: ") + usage);
}

bool LineParser::number(std::string_view word, int min, int max, int& out) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  if (ec != std::errc() || end != word.data() + word.size())
    return fail("'" + std::string(word) + "' is not a whole number");
  if (out < min || out > max)
    return fail(std::string(word) + " is outside " + std::to_string(min) + ".." +
                std::to_string(max));
  return true;
}

bool LineParser::button(std::string_view word, int& mask) {
  std::string name = Lower(word);
  if (name == "left") {
    mask = kLeftButton;
  } else if (name == "right") {
    mask = kRightButton;
  } else {
    return fail("'" + std::string(word) + "' is not a mouse button (left or right)");
  }
  return true;
}

// Characters as a keyboard types them, written in UTF-8: ASCII as itself,
// a letter of the game's character set beyond ASCII (é, Ñ) as its code-page
// byte, since the keyboard codes are single PC bytes. A character the set
// lacks is refused rather than typed as something else. Nor a NUL: in the
// keyboard buffer a 0 begins an extended key, which would take the next key
// for its scan code.
bool LineParser::typed(std::string_view text) {
  while (!text.empty()) {
    const std::optional<char32_t> c = TakeUtf8Character(text);
    if (!c) return fail("the text is not valid UTF-8");
    if (*c == 0) return fail("a NUL cannot be typed: it would begin an extended key");
    const std::optional<uint8_t> code =
        *c < 0x80 ? std::optional<uint8_t>(static_cast<uint8_t>(*c)) : TypeableCp437(*c);
    if (!code)
      return fail("'" + Utf8Of(*c) +
                  "' cannot be typed: the game's character set (code page 437) has no such "
                  "letter");
    add(ScriptEventKind::Key).bytes = {*code};
  }
  return true;
}

bool LineParser::parseKey() {
  // A single character is taken as it is, so "key  " is the space bar and
  // "key #" the hash key; "key é" types that letter.
  std::string_view name = rest_.size() == 1 ? rest_ : TrimBlanks(rest_);
  if (name.empty()) return fail("expected: key K");
  if (IsOneCharacter(name)) return typed(name);
  auto bytes = KeyBytesForName(name);
  if (!bytes) return fail("unknown key '" + std::string(name) + "'");
  add(ScriptEventKind::Key).bytes = *bytes;
  return true;
}

bool LineParser::parseType() {
  if (rest_.empty()) return fail("expected: type TEXT");
  if (rest_.size() > kMaxTypedText)
    return fail("a type line holds at most " + std::to_string(kMaxTypedText) + " bytes");
  return typed(rest_);
}

bool LineParser::parseMouse() {
  int x, y;
  if (!expectArgs(2, 2, "mouse X Y") || !number(args_[0], -99999, 99999, x) ||
      !number(args_[1], -99999, 99999, y))
    return false;
  ScriptEvent& event = add(ScriptEventKind::Mouse);
  event.move = true;
  event.x = x;
  event.y = y;
  return true;
}

// A click is two events: move and press at one read of the mouse, release
// at a later one, so the game sees the button down and then up.
bool LineParser::parseClick() {
  int x, y, mask = kLeftButton;
  if (!expectArgs(2, 3, "click X Y [left|right]") || !number(args_[0], -99999, 99999, x) ||
      !number(args_[1], -99999, 99999, y) || (args_.size() == 3 && !button(args_[2], mask)))
    return false;
  ScriptEvent& press = add(ScriptEventKind::Mouse);
  press.move = true;
  press.x = x;
  press.y = y;
  press.press = mask;
  add(ScriptEventKind::Mouse).release = mask;
  return true;
}

bool LineParser::parseHold(bool down) {
  int mask;
  if (!expectArgs(1, 1, down ? "hold left|right" : "release left|right") || !button(args_[0], mask))
    return false;
  ScriptEvent& event = add(ScriptEventKind::Mouse);
  (down ? event.press : event.release) = mask;
  return true;
}

bool LineParser::parseJoy() {
  int x, y;
  if (!expectArgs(2, 2, "joy X Y") || !number(args_[0], 0, kMaxRawJoystick, x) ||
      !number(args_[1], 0, kMaxRawJoystick, y))
    return false;
  ScriptEvent& event = add(ScriptEventKind::Joystick);
  event.move = true;
  event.x = x;
  event.y = y;
  script_.usesJoystick = true;
  return true;
}

bool LineParser::parseJoypress() {
  int n;
  if (!expectArgs(1, 1, "joypress N") || !number(args_[0], 1, 4, n)) return false;
  add(ScriptEventKind::Joystick).press = 1 << (n - 1);
  add(ScriptEventKind::Joystick).release = 1 << (n - 1);
  script_.usesJoystick = true;
  return true;
}

// pad N press|release BUTTON, pad N stick X Y.
bool LineParser::parsePad() {
  constexpr const char* kUsage = "pad N press|release BUTTON or pad N stick X Y";
  if (args_.size() < 2) return fail(std::string("expected: ") + kUsage);
  int n;
  if (!number(args_[0], 1, kPadCount, n)) return false;
  const std::string action = Lower(args_[1]);
  ScriptEvent event;
  event.kind = ScriptEventKind::Pad;
  event.line = number_;
  event.pad = n - 1;
  if (action == "stick") {
    if (args_.size() != 4) return fail("expected: pad N stick X Y");
    if (!number(args_[2], -32768, 32767, event.x) || !number(args_[3], -32768, 32767, event.y))
      return false;
    event.padAction = ScriptEvent::PadAction::Stick;
  } else if (action == "press" || action == "release") {
    if (args_.size() != 3) return fail("expected: pad N " + action + " BUTTON");
    const std::optional<PadButton> button = PadButtonNamed(args_[2]);
    if (!button)
      return fail("'" + std::string(args_[2]) +
                  "' is not a gamepad button (a b x y back start leftshoulder rightshoulder "
                  "lefttrigger righttrigger dpup dpdown dpleft dpright leftstick)");
    event.padButton = static_cast<int>(*button);
    event.padAction =
        action == "press" ? ScriptEvent::PadAction::Press : ScriptEvent::PadAction::Release;
  } else {
    return fail("'" + std::string(args_[1]) + "' is not a pad action (press, release or stick)");
  }
  script_.usesPad[event.pad] = true;
  script_.events.push_back(std::move(event));
  return true;
}

bool LineParser::parseWait() {
  int ms;
  if (!expectArgs(1, 1, "wait MS") || !number(args_[0], 0, kMaxWaitMs, ms)) return false;
  add(ScriptEventKind::Wait).ms = ms;
  return true;
}

bool LineParser::parseClose() {
  if (!expectArgs(0, 0, "close")) return false;
  add(ScriptEventKind::Close);
  return true;
}

// The file name is the rest of the line, so it may contain blanks.
bool LineParser::parseFile(ScriptEventKind kind, const char* usage) {
  std::string_view file = TrimBlanks(rest_);
  if (file.empty()) return fail(std::string("expected: ") + usage);
  add(kind).file = std::string(file);
  return true;
}

bool LineParser::parse() {
  std::string_view body = line_;
  while (!body.empty() && IsBlank(body.front())) body.remove_prefix(1);
  size_t wordEnd = 0;
  while (wordEnd < body.size() && !IsBlank(body[wordEnd])) ++wordEnd;
  std::string command = Lower(body.substr(0, wordEnd));
  rest_ = wordEnd < body.size() ? body.substr(wordEnd + 1) : std::string_view();
  args_ = SplitWords(rest_);

  if (command == "key") return parseKey();
  if (command == "type") return parseType();
  if (command == "mouse") return parseMouse();
  if (command == "click") return parseClick();
  if (command == "hold") return parseHold(true);
  if (command == "release") return parseHold(false);
  if (command == "joy") return parseJoy();
  if (command == "joypress") return parseJoypress();
  if (command == "pad") return parsePad();
  if (command == "wait") return parseWait();
  if (command == "screenshot") return parseFile(ScriptEventKind::Screenshot, "screenshot FILE");
  if (command == "state") return parseFile(ScriptEventKind::State, "state FILE");
  if (command == "close") return parseClose();
  return fail("unknown command '" + std::string(body.substr(0, wordEnd)) + "'");
}

bool IsIgnored(std::string_view line) {
  std::string_view body = TrimBlanks(line);
  return body.empty() || body.front() == '#';
}

}  // namespace

Result<Script, ScriptError> ParseScript(std::string_view text) {
  Script script;
  int number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number;
    if (IsIgnored(line)) continue;
    LineParser parser(line, number, script);
    if (!parser.parse()) return Fail(ScriptError{number, parser.reason()});
  }
  return script;
}

Result<Script> LoadScript(const std::string& path) {
  FileBytes text = ReadInputFile(path);  // an empty file is an empty script
  if (!text) return Fail("cannot read the script " + path);
  Result<Script, ScriptError> script = ParseScript(*text);
  if (!script) {
    const ScriptError& bad = script.reason();
    return Fail("script line " + std::to_string(bad.line) + ": " + bad.reason);
  }
  return std::move(script).value();
}

}  // namespace tw
