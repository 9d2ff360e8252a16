// Part of Tarnwick, under the MIT licence (see LICENSE).
// The options panel's picture as a texture over the page: made when the
// panel opens, refreshed when it changes, gone when it closes.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace tw {

class SdlScreen;

class SdlPanelView {
 public:
  SdlPanelView() = default;
  ~SdlPanelView() { destroy(); }
  SdlPanelView(const SdlPanelView&) = delete;
  SdlPanelView& operator=(const SdlPanelView&) = delete;

  // Shows 640 x 350 0xAARRGGBB pixels over the page from the next render.
  void show(SdlScreen& screen, const std::vector<uint32_t>& argb);
  // The page alone again; also when the texture's contents were lost (a
  // device reset), before showing the picture again.
  void hide(SdlScreen& screen);

 private:
  void destroy();

  SDL_Texture* texture_ = nullptr;
};

}  // namespace tw
