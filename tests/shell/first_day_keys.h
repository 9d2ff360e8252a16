// Part of Tarnwick, under the MIT licence (see LICENSE).
// The script lines that take a new game from the title into the first day,
// shared by the whole-run tests and the soak driver.
#pragma once

#include <string>

namespace tw::testing {

// The title's key, OK on the setup screen with its start choices (the first
// lake, the main player on the mouse, the partner on the keyboard, novice),
// and Enter for both default names and for the form's closing key. Every
// whole-run test starts with them, so the way into the game is written once.
inline const std::string kIntoFirstDay = "key Enter\nkey O\nkey Enter\nkey Enter\nkey Enter\n";

}  // namespace tw::testing
