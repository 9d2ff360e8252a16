// Part of Tarnwick, under the MIT licence (see LICENSE).
// The options panel the window opens over the game (F11): the player's
// window, sound and printer settings as a list of rows in a framed box in
// the game's own look, changed with the keys, the mouse or a pad. This is
// the panel's model and its drawing; the backend feeds it keys and clicks,
// applies what changed, and shows the picture over the game's page without
// touching the game's pages.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/settings.h"

namespace tw {

enum class PanelItem { Scale, Fullscreen, Aspect, IntegerScaling, Volume, Mute, Printer, Close };

// What a build can change from the panel: a web page has no window size
// of its own and no printing command.
struct PanelFeatures {
  bool windowScale = true;
  bool printer = true;
};
// The features of this build (the browser build leaves out both).
PanelFeatures BuildPanelFeatures();

// The panel's box on the 640 x 350 screen, inclusive.
struct PanelBox {
  int x1, y1, x2, y2;
  bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// What a key or a click did.
struct PanelOutcome {
  bool changed = false;  // `item`'s setting has a new value, to apply and remember
  PanelItem item = PanelItem::Close;
  bool closed = false;  // the panel asks to be closed
  bool redraw = false;  // the picture changed
};

inline constexpr int kVolumeStep = 10;

class OptionsPanel {
 public:
  explicit OptionsPanel(PanelFeatures features = BuildPanelFeatures());

  // Opens on the settings as they are now, the first row chosen.
  void open(const PlayerSettings& settings);
  const PlayerSettings& settings() const { return settings_; }
  // Fullscreen changed by other means (Alt+Enter) while the panel is open.
  void showFullscreen(bool on) { settings_.fullscreen = on; }

  const std::vector<PanelItem>& items() const { return items_; }
  PanelItem selected() const { return items_[selected_]; }
  bool editing() const { return editing_; }
  // The printer destination as it is being typed.
  const std::string& draft() const { return draft_; }

  // A key in the keyboard buffer's codes: a plain character (Enter 13, Esc
  // 27, Backspace 8, code-page letters) or an extended key's scan code
  // (arrows, Home, End, Del).
  PanelOutcome key(uint8_t code, bool extended);
  // A left click at a screen pixel.
  PanelOutcome click(int x, int y);

  PanelBox box() const;
  // The screen row (top pixel) of an item, and the item under a pixel.
  int rowTop(size_t index) const;

  // The panel drawn as 640 x 350 0xAARRGGBB pixels: the box opaque in the
  // standard colours, everything around it fully transparent.
  void render(std::vector<uint32_t>& argb);

 private:
  PanelOutcome step(PanelItem item, int direction);
  PanelOutcome activate(PanelItem item);
  PanelOutcome editKey(uint8_t code, bool extended);
  PanelOutcome commitDraft();
  void select(size_t index);
  void draw();
  void drawRow(size_t index);
  std::string valueText(PanelItem item) const;

  PanelFeatures features_;
  std::vector<PanelItem> items_;
  size_t selected_ = 0;
  PlayerSettings settings_;
  bool editing_ = false;
  std::string draft_;  // UTF-8
  std::unique_ptr<Framebuffer> fb_;
  Graphics gfx_;
};

}  // namespace tw
