// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "shell/entry.h"

#include "core/fatal.h"
#include "lake/lake_files.h"
#include "platform/codepage437.h"
#include "shell/setup_screen.h"
#include "tournament/honor_rolls.h"
#include "tournament/saved_game.h"
#include "ui/draw_kit.h"
#include "ui/input.h"
#include "ui/pointers.h"

namespace tw {

namespace {

// Takes the players from the setup screen to a loaded lake, with their names entered on the way.
// At the first start RunFirstEntry repeats the setup screen until a game is restored or the chosen
// map exists, then shows the form and loads the lake. ChangeLake serves later changes and asks
// only for a partner who joins. Both report a restore through setup.restoredGame. Names are typed
// through ReadTextInput, which works at the current graphics position, so callers move there
// first, and NameFrom then tidies the result.
constexpr int kBlue = 1, kLightGrey = 7, kLightCyan = 11, kYellow = 14, kWhite = 15;
constexpr uint8_t kEnter = 13, kBackspace = 8;
constexpr size_t kInputLength = 30;
constexpr size_t kNameLength = 25;
constexpr int kCell = 8;

// The names are kept in capitals, cut to what the records hold. Accented
// letters take their capital where the character set has one (é -> É).
std::string NameFrom(std::string_view typed, std::string_view otherwise) {
  // An empty entry takes the fallback exactly as given. Anything else is cut before it is
  // capitalised, so 30 typed characters keep their first 25.
  if (typed.empty()) return std::string(otherwise);
  return Cp437UpperText(typed.substr(0, kNameLength));
}

// Underlines the cell where the next character will go: at (100, 60) the line runs from x 101 to
// 108 on row 68, just below the 8-pixel letters. Colour and position are put back, because typing
// continues from them.
void DrawTextCursor(Game& g) {
  Graphics& gfx = g.gfx;
  const int x = gfx.getX(), y = gfx.getY(), colour = gfx.getColor();
  gfx.setColor(kWhite);
  gfx.line(x + 1, y + 8, x + 8, y + 8);
  gfx.setColor(colour);
  gfx.moveTo(x, y);
}

// A name typed after a prompt written at (x, y).
std::string PromptedName(Game& g, int x, int y, std::string_view prompt) {
  g.gfx.outTextXY(x, y, prompt);
  // outTextXY leaves the current position alone, so it is moved to the prompt's end by hand.
  g.gfx.moveTo(x + g.gfx.textWidth(prompt), y);
  std::string typed = ReadTextInput(g, kInputLength);
  EraseTextCursor(g);
  return typed;
}

// The first showing scans the lakes; a restore that fails or a map that
// has gone brings the screen back. The screen only lets the players go
// with a lake to play.
void ChooseFirstLake(Game& g) {
  SetupState& s = g.state.setup;
  for (bool first = true;; first = false) {
    const bool restore = ShowSetupScreen(g, first);
    if (restore) {
      // A failed restore goes round again, now with first false.
      if (!RestoreGame(g)) continue;
      s.restoredGame = true;
      return;
    }
    if (g.platform.files.exists(g.state.lake.mapFileName)) return;
    ShowMissingMapMessage(g);
  }
}

}  // namespace

std::string ReadTextInput(Game& g, size_t maxLength) {
  Graphics& gfx = g.gfx;
  std::string text;
  PadScreenScope entry(g, PadScreen::NameEntry);
  DrawTextCursor(g);
  for (;;) {
    bool extended = false;
    const uint8_t key = ReadKey(g, &extended);
    // Function and cursor keys have no place in a name.
    if (extended) continue;
    if (key == kEnter) return text;
    // Handled before the length check, so a full line can still be corrected or ended with Enter.
    if (key == kBackspace) {
      if (text.empty()) continue;
      EraseTextCursor(g);
      // The position stands after the last letter, so that letter's cell starts 8 pixels back:
      // from x 116 it is 108. The bar covers it in the colour of its top-left pixel, and typing
      // resumes there.
      const int x = gfx.getX() - kCell, y = gfx.getY();
      gfx.setFillStyle(kSolidFill, gfx.getPixel(x, y));
      gfx.bar(x, y, x + 8, y + 8);
      gfx.moveTo(x, y);
      text.pop_back();
      DrawTextCursor(g);
      continue;
    }
    if (text.size() >= maxLength) continue;
    text.push_back(char(key));
    // The cursor goes before the letter is written, since outText moves the position on and the
    // old underline could no longer be found from it.
    EraseTextCursor(g);
    gfx.outText(std::string(1, char(key)));
    DrawTextCursor(g);
  }
}

// Redraws the underline in the colour found at the top right of the cursor's cell. It must be
// called while the position is still where the cursor was drawn.
void EraseTextCursor(Game& g) {
  Graphics& gfx = g.gfx;
  const int x = gfx.getX(), y = gfx.getY(), colour = gfx.getColor();
  gfx.setColor(gfx.getPixel(x + 8, y));
  gfx.line(x + 1, y + 8, x + 8, y + 8);
  gfx.setColor(colour);
  gfx.moveTo(x, y);
}

void RunEntryForm(Game& g) {
  GameState& s = g.state;
  Graphics& gfx = g.gfx;
  s.boat.driftAllowed = s.setup.skill == Skill::Professional;
  gfx.setTextStyle(kDefaultFont, 0, 1);
  // outText advances the position only for left-justified text, and ReadTextInput relies on that.
  gfx.setTextJustify(kLeftText, kTopText);
  FramedBox(g, 50, 20, 500, 150, kBlue, kWhite);
  gfx.setColor(kLightCyan);
  gfx.outTextXY(115, 30, "Official Tarnwick Tournament Entry Form");
  gfx.setColor(kWhite);
  s.angler(Angler::Main).name =
      NameFrom(PromptedName(g, 60, 60, "Enter your name: "), " PLAYER #1");
  // Stays empty when there is no partner, so NameFrom supplies the fallback name.
  std::string partner;
  if (!s.setup.noPartner) partner = PromptedName(g, 60, 80, "Enter PARTNER'S name: ");
  s.angler(Angler::Partner).name = NameFrom(partner, " PLAYER #2");
  gfx.setColor(kYellow);
  gfx.outTextXY(10, 180, "After the officials have examined your boat, tested your livewell, and");
  gfx.outTextXY(10, 190, "accepted your entry fees, you can finally launch your boat.");
  gfx.outTextXY(10, 210,
                "Your boat is now in the water, and you can begin fishing. Press any key....");
  ReadKey(g);
  gfx.clearDevice();
}

void RunPartnerEntry(Game& g) {
  Graphics& gfx = g.gfx;
  HideAllPointers(g);
  // Saved after the pointers are hidden, so that putting the block back does not leave stale
  // copies of them on the map.
  const Block under = gfx.getImage(1, 0, 320, 120);
  FramedBox(g, 1, 0, 320, 120, kLightGrey, kBlue);
  gfx.setTextStyle(kDefaultFont, 0, 1);
  gfx.setTextJustify(kLeftText, kTopText);
  gfx.setColor(kBlue);
  constexpr std::string_view kLines[] = {
      "Since you have decided to fish with", "a partner, regulations require that",
      "your partner be officially entered", "in the tournament. Please enter the",
      "name of your partner below:"};
  int y = 10;
  for (std::string_view line : kLines) {
    gfx.outTextXY(10, y, line);
    y += 10;
  }
  gfx.moveTo(10, 70);
  std::string typed = ReadTextInput(g, kInputLength);
  EraseTextCursor(g);
  g.state.angler(Angler::Partner).name = NameFrom(typed, "PLAYER #2");
  gfx.putImage(1, 0, under, 0);
  DrawAllPointers(g);
}

void RunFirstEntry(Game& g) {
  ChooseFirstLake(g);
  if (g.state.setup.restoredGame) return;  // the restore loaded lake and records
  RunEntryForm(g);
  if (LoadLake(g, true)) LoadHonorRolls(g);
}

void ChangeLake(Game& g) {
  GameState& s = g.state;
  for (;;) {
    if (!ShowSetupScreen(g, false)) break;
    if (RestoreGame(g)) {
      s.setup.restoredGame = true;
      return;
    }
  }
  if (!LoadLake(g, false)) RunTimeIoError(g, kFileNotFound, s.lake.mapFileName);
  if (s.angler(Angler::Partner).name == "NO PARTNER" && !s.setup.noPartner) RunPartnerEntry(g);
}

}  // namespace tw
