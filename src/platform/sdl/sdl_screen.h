// Part of Tarnwick, under the MIT licence (see LICENSE).
// The window and its renderer: shows the visible page letterboxed in the
// window, sharp (nearest-neighbour integer enlargement, then a smooth scale
// to the final size; with integer scaling nearest-neighbour alone), and maps
// window coordinates back to screen pixels.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/result.h"
#include "platform/sdl/sdl_layout.h"
#include "platform/sdl/shown_page.h"

namespace tw {

struct SdlOptions;

class SdlScreen {
 public:
  // The window, or SDL's error text when it or its renderer cannot be made.
  static Result<std::unique_ptr<SdlScreen>> create(const SdlOptions& options);
  ~SdlScreen();

  SdlScreen(const SdlScreen&) = delete;
  SdlScreen& operator=(const SdlScreen&) = delete;

  // Bring the page texture up to the visible page: the rows that differ
  // from what it shows, or all of them after a palette change or a new
  // texture; false when the window already shows that very picture.
  bool upload(const Framebuffer& fb);
  // Draw the page texture into the window, the overlay over it, and show it.
  void render();

  // A 640 x 350 texture drawn over the page in the page's place (the
  // options panel), blended by its alpha; null for none. The page's own
  // texture is left as it is.
  void setOverlay(SDL_Texture* overlay) { overlay_ = overlay; }
  SDL_Renderer* renderer() const { return renderer_; }

  // The page's display shape, changed while the window is open.
  void setShape(bool squarePixels, bool integerScaling) {
    squarePixels_ = squarePixels;
    integerScaling_ = integerScaling;
  }
  // A new size out of fullscreen (kept for when fullscreen ends), which then
  // counts as the size the window opened at: only a resize by the player
  // afterwards is remembered as the player's window size.
  void resizeWindow(WindowSize size) {
    SDL_SetWindowSize(window_, size.w, size.h);
    openedSize_ = windowedSize_ = size;
  }

  // The textures' contents were lost (renderer reset): make them again.
  void recreateTextures();

  void toggleFullscreen();
  bool isFullscreen() const;

  // The window's size changed: remember it when it is the windowed size.
  void noteWindowSize();
  // The window's size out of fullscreen (window units), and the size it
  // opened at.
  WindowSize windowedSize() const;
  WindowSize openedSize() const { return openedSize_; }

  // The screen pixel under a window position (window coordinates, as mouse
  // events give them).
  ScreenPoint windowToScreen(int wx, int wy) const;

  // The time between two display refreshes, in milliseconds; asked again
  // when the window moves to another display.
  double refreshIntervalMs() const { return refreshIntervalMs_; }
  void updateRefreshRate();

  SDL_Window* window() const { return window_; }
  uint32_t windowId() const { return SDL_GetWindowID(window_); }

 private:
  SdlScreen(SDL_Window* window, SDL_Renderer* renderer, bool squarePixels, bool integerScaling);

  // Where the page goes in an output of outW x outH pixels.
  ViewRect pageRect(int outW, int outH) const;

  // The window's size now, when that is its windowed size: not while it is
  // fullscreen, nor while, having left fullscreen, it still has the
  // fullscreen size (the window manager gives the old size back a little
  // later, and never to a window hidden on its way out).
  bool settledWindowedSize(WindowSize& size) const;

  Status createPageTexture();
  void fillPageTexture(Uint32 pixel);
  SDL_Texture* prescaled(const ViewRect& rect);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool squarePixels_;
  bool integerScaling_;
  WindowSize openedSize_{0, 0};
  WindowSize windowedSize_{0, 0};
  // The size the window had when it last left fullscreen, while it has not
  // yet been given another.
  bool leavingFullscreen_ = false;
  WindowSize fullscreenSize_{0, 0};
  SDL_Texture* page_ = nullptr;  // 640 x 350, nearest
  SDL_PixelFormat* pageFormat_ = nullptr;
  SDL_Texture* enlarged_ = nullptr;  // page * (fx, fy), smooth
  SDL_Texture* overlay_ = nullptr;   // not owned
  int enlargedFx_ = 0, enlargedFy_ = 0;
  bool targetsSupported_ = false;
  int maxTextureSize_ = 4096;
  double refreshIntervalMs_ = 1000.0 / 60;
  ShownPage shown_;
};

}  // namespace tw
