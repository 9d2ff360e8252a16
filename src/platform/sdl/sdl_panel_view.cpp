// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/sdl/sdl_panel_view.h"

#include "platform/framebuffer.h"
#include "platform/sdl/sdl_screen.h"

namespace tw {

void SdlPanelView::show(SdlScreen& screen, const std::vector<uint32_t>& argb) {
  if (!texture_) {
    texture_ = SDL_CreateTexture(screen.renderer(), SDL_PIXELFORMAT_ARGB8888,
                                 SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
    if (!texture_) return;
    // Sharp letters, and the game's page showing round the box.
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  }
  SDL_UpdateTexture(texture_, nullptr, argb.data(), kScreenWidth * 4);
  screen.setOverlay(texture_);
}

void SdlPanelView::hide(SdlScreen& screen) {
  screen.setOverlay(nullptr);
  destroy();
}

void SdlPanelView::destroy() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

}  // namespace tw
