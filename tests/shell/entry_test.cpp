// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "shell/entry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "shell/headless_game.h"
#include "tournament/tournament_rig.h"
#include "ui/scripted_game.h"

namespace tw::testing {
namespace {

using nlohmann::json;

TEST(EntryForm, EnterAtOnceGivesTheDefaultNames) {
  struct Case {
    bool noPartner;
    std::string script;
  };
  for (const Case& c :
       {Case{false, "key Enter\nkey Enter\nkey Enter\n"}, Case{true, "key Enter\nkey Enter\n"}}) {
    SCOPED_TRACE(c.noPartner ? "one player" : "two players");
    ScriptedUi ui(c.script);
    ui.state().setup.noPartner = c.noPartner;
    RunEntryForm(ui.g());
    EXPECT_EQ(ui.state().angler(Angler::Main).name, " PLAYER #1");
    EXPECT_EQ(ui.state().angler(Angler::Partner).name, " PLAYER #2");
    EXPECT_FALSE(ui.platform->keyPressed());  // the closing key was read
  }
}

TEST(EntryForm, NamesAreStoredInCapitalsAndCutTo25) {
  ScriptedUi ui(
      "type mae brook of the long eastern shore\nkey Enter\ntype lon reed\nkey Enter\nkey Enter\n");
  ui.state().setup.skill = Skill::Professional;
  RunEntryForm(ui.g());
  EXPECT_EQ(ui.state().angler(Angler::Main).name, "MAE BROOK OF THE LONG EAS");
  EXPECT_EQ(ui.state().angler(Angler::Partner).name, "LON REED");
  EXPECT_TRUE(ui.state().boat.driftAllowed);  // professional skill
}

// Names keep their accents: typed in UTF-8 as a keyboard types them, held as
// the character set's bytes, upper-cased within it (ë has no capital there),
// shown on the panel and dumped in UTF-8.
TEST(EntryForm, AccentedNamesAreKeptThroughTheWholeRun) {
  auto run = RunHeadless(
      "key Enter\nkey O\ntype Zoë\nkey Enter\ntype Renée Muñoz\nkey Enter\nkey Enter\n");
  ASSERT_TRUE(run->finished);
  const GameState& s = run->game->state;
  EXPECT_EQ(s.angler(Angler::Main).name, "ZO\x89");
  EXPECT_EQ(s.angler(Angler::Partner).name,
            "REN\x90"
            "E MU\xA5"
            "OZ");
  const json dump = json::parse(run->state());
  EXPECT_EQ(dump["anglers"][0]["name"], "ZOë");
  EXPECT_EQ(dump["anglers"][1]["name"], "RENÉE MUÑOZ");
  EXPECT_EQ(dump["field"][29]["name"], "ZOë");
  ExpectText(run->platform->fb.visible(), 10, 5, 4, "ZO\x89");  // the main panel's name
}

TEST(TextInput, BackspaceLengthAndExtendedKeys) {
  struct Case {
    const char* name;
    std::string script;
    std::string typed;
  };
  const std::string thirtyFive(35, 'x');
  const Case cases[] = {
      {"backspace on empty does nothing", "key Backspace\ntype ab\nkey Enter\n", "ab"},
      {"backspace removes the last", "type abc\nkey Backspace\nkey Enter\n", "ab"},
      {"nothing past the limit", "type " + thirtyFive + "\nkey Enter\n", std::string(30, 'x')},
      {"extended keys are ignored", "type a\nkey F1\nkey Up\ntype b\nkey Enter\n", "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedUi ui(c.script);
    ui.g().gfx.setColor(15);
    ui.g().gfx.moveTo(100, 100);
    EXPECT_EQ(ReadTextInput(ui.g(), 30), c.typed);
    EXPECT_EQ(ui.g().gfx.getX(), 100 + 8 * int(c.typed.size()));
  }
}

TEST(TextInput, BackspaceClearsTheCellAndMovesTheCursor) {
  ScriptedUi ui("type o\nkey Backspace\nkey Enter\n");
  Graphics& gfx = ui.g().gfx;
  gfx.setFillStyle(kSolidFill, 1);
  gfx.bar(0, 0, 200, 200);
  gfx.setColor(15);
  gfx.moveTo(100, 100);
  ReadTextInput(ui.g(), 30);
  EraseTextCursor(ui.g());
  int white = 0;
  for (int y = 100; y <= 108; ++y)
    for (int x = 100; x <= 116; ++x) white += ui.pixel(x, y) == 15;
  EXPECT_EQ(white, 0);  // the letter and both cursors are gone
}

// NONE at the start, then KEYBOARD for the partner through ALT-L: the
// partner's entry asks once; a later lake change does not ask again.
const std::string kOnePlayerStart =
    "key Enter\nkey Right\nkey Right\nkey Down\nkey O\nkey Enter\nkey Enter\n";
const std::string kPartnerJoins = "key Alt-L\nkey Right\nkey Right\nkey Up\nkey O\n";

TEST(PartnerEntry, APartnerJoiningThroughTheLakeChangeIsAskedOnce) {
  auto alone = RunHeadless(kOnePlayerStart);
  EXPECT_EQ(json::parse(alone->state())["anglers"][1]["name"], "NO PARTNER");

  auto asking = RunHeadless(kOnePlayerStart + kPartnerJoins);
  ASSERT_TRUE(asking->finished);
  EXPECT_GT(asking->countColour(1, 0, 320, 120, 7), 30000);  // the panel is up
  EXPECT_GT(asking->countColour(10, 10, 300, 57, 1), 200);   // with its blue text

  auto joined =
      RunHeadless(kOnePlayerStart + kPartnerJoins + "type lon reed\nkey Enter\nkey Alt-L\nkey O\n");
  ASSERT_TRUE(joined->finished);
  const json s = json::parse(joined->state());
  EXPECT_EQ(s["anglers"][1]["name"], "LON REED");
  EXPECT_LT(joined->countColour(1, 0, 320, 120, 7), 20000);  // not asked again
}

}  // namespace
}  // namespace tw::testing
