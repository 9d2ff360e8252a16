// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "tournament/big_bertha.h"

#include <cctype>

#include "tournament/honor_rolls.h"
#include "tournament/printing.h"
#include "ui/messages.h"

namespace tw {

// Announces the catch, waits for a key and prints the certificate if it was P. The hooked flag is
// cleared first, so it is off whichever key ends the wait. The date is also taken before the wait,
// so a key pressed after midnight does not change it.
void AwardBigBertha(Game& g, Angler who) {
  g.state.tournament.bigFishHooked = false;
  const std::string date = RecordDate(g.platform.dateTime());
  ShowMessageLines(g,
                   {g.angler(who).name.str() + ".....CONGRATULATIONS!!",
                    "It has been determined that you have caught BIG BERTHA!",
                    "She is the largest fish in the lake. If you have a printer",
                    "connected, press P to print your special certificate.",
                    "Press P to print your certificate...."},
                   WaitMode::Key);
  // Either case of P will do; any other key ends the award without printing.
  if (std::toupper(g.state.screen.lastKey) != 'P') return;
  PrintIfReady(g, BigBerthaCertificate(g.state, who, date));
}

std::vector<std::string> BigBerthaCertificate(const GameState& s, Angler who,
                                              std::string_view date) {
  // The date is copied into a string because a string_view cannot be joined with + here.
  return {
      "                 Official Tarnwick BIG BERTHA Award, v1.1",
      " ",
      " ",
      "This is to certify that " + s.angler(who).name.str() + " has successfully overcome all odds",
      " ",
      "and caught the largest fish in " + s.lake.lakeName.str() + " on " + std::string(date) +
          ". It is with great",
      " ",
      "pleasure that this certificate is awarded.",
      " "};
}

}  // namespace tw
