// Part of Tarnwick, under the MIT licence (see LICENSE).
// TKCONFIG.TXT, the setup screen's choices: read, shown on the setup screen
// (with a mouse and a joystick plugged in, so that every device can be
// chosen), and saved with the screen's S. What the game saves it must read
// back as the same choices: a second save writes the same file.
#include <string>

#include "fuzz_rig.h"
#include "lake/lake_files.h"
#include "shell/setup_screen.h"

namespace tw::fuzz {
namespace {

struct ChoicesRig {
  FuzzGame rig;
  Script save = FuzzGame::ScriptOf("key S\n");

  ChoicesRig() {
    for (const char* name : {"amber.map", "birch.map", "cobble.map"})
      rig.put(name, std::string("Lake ") + name + "\n");
    ScanLakeList(rig.game());
    JoystickDevice& stick = rig.platform().joystick;
    stick.present = true;
    stick.rawX = JoystickDevice::kCentreX;
    stick.rawY = JoystickDevice::kCentreY;
    rig.keepStart();
  }
};

void ReadChoices(std::string_view file) {
  static ChoicesRig choices;
  FuzzGame& rig = choices.rig;
  Game& g = rig.game();
  rig.reset(choices.save);
  rig.put(kSetupChoicesFile, file);

  const bool saved = Survives([&] {
    ReadSetupChoices(g);
    ShowSetupScreen(g, false);
  });
  if (!saved) return;
  const auto first = g.platform.files.read(kSetupChoicesFile, kSetupChoicesLimit);
  Survives([&] {
    ReadSetupChoices(g);
    WriteSetupChoices(g);
  });
  const auto second = g.platform.files.read(kSetupChoicesFile, kSetupChoicesLimit);
  if (first.ok() != second.ok() || (first && *first != *second))
    Fail("the choices saved read back otherwise:\n" + first.valueOr("(none)") + "\n---\n" +
         second.valueOr("(none)"));
}

}  // namespace
}  // namespace tw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::ReadChoices(tw::fuzz::AsText(data, size));
  return 0;
}
