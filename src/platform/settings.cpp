// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/settings.h"

#include <charconv>
#include <filesystem>
#include <sstream>

#include "platform/files.h"
#include "platform/system_files.h"

namespace tw {

namespace {

// The result is a view into the caller's text, not a copy, so it must not outlive it. Carriage
// returns count as blanks, so a file with Windows line endings reads the same; a text of blanks
// alone gives an empty view.
std::string_view Trim(std::string_view s) {
  const char* blanks = " \t\r";
  size_t first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// Changes the ASCII letters alone, whatever the locale; the bytes of accented UTF-8 letters pass
// through as they are.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

// from_chars takes no leading blank or plus sign and reports overflow as an error. The whole text
// must be used up: "3x" parses as 3 but stops before the x, so it is refused.
std::optional<int> WholeNumber(std::string_view s, int low, int high) {
  int value = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

std::optional<bool> OnOff(std::string_view s) {
  std::string v = Lower(s);
  for (const char* yes : {"on", "yes", "true", "1"})
    if (v == yes) return true;
  for (const char* no : {"off", "no", "false", "0"})
    if (v == no) return false;
  return std::nullopt;
}

// The answer is for squarePixels, so "4:3" gives false, which is a valid value and not a failure.
std::optional<bool> SquareAspect(std::string_view s) {
  std::string v = Lower(s);
  if (v == "4:3") return false;
  if (v == "square") return true;
  return std::nullopt;
}

// "WIDTHxHEIGHT", or "auto" for the size the scale gives (0 x 0).
bool WindowSize(std::string_view s, int& w, int& h) {
  // Lower case first, so that "800X600" splits at the x as well.
  std::string v = Lower(s);
  if (v == "auto") {
    w = h = 0;
    return true;
  }
  size_t x = v.find('x');
  if (x == std::string::npos) return false;
  // For "800x600" x is 3, giving "800" and "600". Blanks around the x are refused, and so is
  // "800x600x2", whose height part would be "600x2".
  auto width = WholeNumber(std::string_view(v).substr(0, x), kMinWindowSide, kMaxWindowSide);
  auto height = WholeNumber(std::string_view(v).substr(x + 1), kMinWindowSide, kMaxWindowSide);
  if (!width || !height) return false;
  // Written only once both sides are valid, so a bad line never leaves half a size behind.
  w = *width;
  h = *height;
  return true;
}

const char* OnOffText(bool on) { return on ? "on" : "off"; }

// A text as a warning quotes it: in quotes, and cut to a length that reads
// on one line, so a damaged file cannot fill the terminal with one value.
std::string Quoted(std::string_view text) {
  constexpr size_t kMostShown = 40;
  std::string shown(text.substr(0, kMostShown));
  if (text.size() > kMostShown) shown += "...";
  return "\"" + shown + "\"";
}

// Sets the named setting from its value text, or gives the reason the line
// cannot be used.
Status ApplySetting(PlayerSettings& s, const std::string& name, std::string_view value) {
  // Both helpers touch the field only after the value has passed, so a refused line leaves what
  // was there before.
  auto setBool = [&](bool& field) -> Status {
    auto v = OnOff(value);
    if (!v) return Fail(Quoted(value) + " is not on or off");
    field = *v;
    return Done();
  };
  auto setNumber = [&](int& field, int low, int high) -> Status {
    auto v = WholeNumber(value, low, high);
    if (!v)
      return Fail(Quoted(value) + " is not a whole number from " + std::to_string(low) + " to " +
                  std::to_string(high));
    field = *v;
    return Done();
  };
  // The names compare exactly and in lower case; ParseSettings lowers them before the call. They
  // must stay the same as those FormatSettings writes, or a saved setting comes back as unknown.
  if (name == "scale") return setNumber(s.scale, kMinScale, kMaxScale);
  if (name == "window-size") {
    if (!WindowSize(value, s.windowWidth, s.windowHeight))
      return Fail(Quoted(value) + " is not auto or WIDTHxHEIGHT");
    return Done();
  }
  if (name == "fullscreen") return setBool(s.fullscreen);
  if (name == "aspect") {
    auto v = SquareAspect(value);
    if (!v) return Fail(Quoted(value) + " is not 4:3 or square");
    s.squarePixels = *v;
    return Done();
  }
  if (name == "integer-scaling") return setBool(s.integerScaling);
  if (name == "volume") return setNumber(s.volume, 0, 100);
  if (name == "mute") return setBool(s.mute);
  // Any text is accepted here, with its case kept; an empty value restores the default.
  if (name == "printer") {
    s.printer = std::string(value);
    return Done();
  }
  return Fail("unknown setting " + Quoted(name));
}

}  // namespace

void ApplyOverrides(PlayerSettings& s, const SettingsOverrides& o) {
  if (o.scale) {
    s.scale = *o.scale;
    s.windowWidth = s.windowHeight = 0;
  }
  if (o.fullscreen) s.fullscreen = *o.fullscreen;
  if (o.squarePixels) s.squarePixels = *o.squarePixels;
  if (o.integerScaling) s.integerScaling = *o.integerScaling;
  if (o.volume) s.volume = *o.volume;
  if (o.mute) s.mute = *o.mute;
  if (o.printer) s.printer = *o.printer;
}

// Every line is applied to the same settings in file order, so of two valid lines for one name the
// later wins. An empty text gives the defaults.
ParsedSettings ParseSettings(std::string_view text) {
  ParsedSettings out;
  int number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before comments and blank lines are skipped, so a warning's number matches the line
    // in an editor.
    ++number;
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    // Only the first equals sign splits the line: "printer = |lp -o a=b" keeps "|lp -o a=b" as its
    // value.
    size_t eq = line.find('=');
    const Status used = eq == std::string_view::npos
                            ? Fail("not a \"name = value\" line")
                            : ApplySetting(out.settings, Lower(Trim(line.substr(0, eq))),
                                           Trim(line.substr(eq + 1)));
    if (!used) out.warnings.push_back("line " + std::to_string(number) + ": " + used.reason());
  }
  return out;
}

std::string FormatSettings(const PlayerSettings& s) {
  std::ostringstream out;
  out << "# Tarnwick's window, sound and printer settings. The game rewrites this\n"
         "# file when a setting changes; command-line options override it.\n"
      << "scale = " << s.scale << "\n"
      << "window-size = ";
  // Unless both sides are positive the size is written as auto, which reads back as 0 x 0.
  if (s.windowWidth > 0 && s.windowHeight > 0)
    out << s.windowWidth << 'x' << s.windowHeight << "\n";
  else
    out << "auto\n";
  out << "fullscreen = " << OnOffText(s.fullscreen) << "\n"
      << "aspect = " << (s.squarePixels ? "square" : "4:3") << "\n"
      << "integer-scaling = " << OnOffText(s.integerScaling) << "\n"
      << "volume = " << s.volume << "\n"
      << "mute = " << OnOffText(s.mute) << "\n"
      << "# Empty: LPT1.TXT in the game directory; |command args: a printing command.\n"
      << "printer = " << s.printer << "\n";
  return out.str();
}

Result<ParsedSettings, FileProblem> LoadSettingsFile(const std::string& path) {
  FileBytes file = ReadRegularFile(path, kSettingsFileLimit);
  if (!file) return Fail(file.reason());
  return ParseSettings(*file);
}

// The switch has no default, so a compiler can point out a problem added later without a case.
std::string SettingsReadWarning(FileProblem problem) {
  switch (problem) {
    case FileProblem::Missing: return {};
    case FileProblem::TooLarge: return "the file is larger than a settings file can be";
    case FileProblem::NotRegular:
    case FileProblem::Failed: break;
  }
  return "the file cannot be read";
}

Status SaveSettingsFile(const std::string& path, const PlayerSettings& settings) {
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare file name has no parent, and there is no directory to make. With ec the call reports
  // trouble without throwing; the Status returned comes from the write alone.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  return ReplaceFileContent(path, FormatSettings(settings));
}

std::string AbsolutePrinterDestination(const std::string& destination) {
  if (destination.empty() || destination.front() == '|') return destination;
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(os::PathOf(destination), ec);
  // Dots are folded by text alone, without looking at the disk: "out/../p.txt" named in /games
  // becomes /games/p.txt. If no absolute path can be had, the name stays as given.
  return ec ? destination : os::Utf8Of(absolute.lexically_normal());
}

}  // namespace tw
