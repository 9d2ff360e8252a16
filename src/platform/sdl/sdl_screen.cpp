// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/sdl/sdl_screen.h"

#include <algorithm>
#include <cstring>

#include "platform/page_pixels.h"
#include "platform/sdl/sdl_backend.h"

namespace tw {

namespace {

constexpr int kMinWindowWidth = 320;

// The biggest scale whose window fits the desktop's usable area (at least 1).
int FittingScale(int wanted, bool squarePixels) {
  SDL_Rect usable;
  int scale = std::max(1, wanted);
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return scale;
  while (scale > 1) {
    WindowSize size = WindowSizeForScale(scale, squarePixels);
    if (size.w <= usable.w && size.h <= usable.h) break;
    --scale;
  }
  return scale;
}

// The size the window opens at: the one the player gave it last time, or
// the scale's; made smaller, keeping its shape, when the desktop is.
WindowSize OpeningSize(const SdlOptions& options) {
  if (options.settings.windowWidth <= 0 || options.settings.windowHeight <= 0)
    return WindowSizeForScale(FittingScale(options.settings.scale, options.settings.squarePixels),
                              options.settings.squarePixels);
  WindowSize size{options.settings.windowWidth, options.settings.windowHeight};
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    double shrink = std::min({1.0, double(usable.w) / size.w, double(usable.h) / size.h});
    size.w = std::max(kMinWindowWidth, int(size.w * shrink));
    size.h = std::max(1, int(size.h * shrink));
  }
  return size;
}

// The page texture's pixel format. OpenGL's own order is bytes R, G, B, A;
// Mesa stores pixels given that way with a straight copy but converts the
// B, G, R, A order SDL uses for ARGB8888 one pixel at a time, which made a
// whole page's upload on its software rasteriser four times as slow. The
// other renderers take ARGB8888 as they keep it.
Uint32 PageTextureFormat(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && std::strncmp(info.name, "opengl", 6) == 0) {
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
      if (info.texture_formats[i] == SDL_PIXELFORMAT_ABGR8888) return SDL_PIXELFORMAT_ABGR8888;
  }
  return SDL_PIXELFORMAT_ARGB8888;
}

// The palette's colours as opaque pixels of `format`.
PixelTable MapPalette(const SDL_PixelFormat* format,
                      const std::array<uint8_t, kPaletteSize>& palette) {
  PixelTable table;
  for (int i = 0; i < kPaletteSize; ++i) {
    Rgb c = PaletteValueToRgb(palette[i]);
    table[i] = SDL_MapRGBA(format, c.r, c.g, c.b, 255);
  }
  return table;
}

}  // namespace

Result<std::unique_ptr<SdlScreen>> SdlScreen::create(const SdlOptions& options) {
  WindowSize size = OpeningSize(options);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, size.w, size.h, flags);
  if (!window) return Fail(std::string(SDL_GetError()));
  // No vsync: presentation is paced by the display rate without blocking
  // the game loop in the renderer.
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) {
    std::string error = SDL_GetError();
    SDL_DestroyWindow(window);
    return Fail(std::move(error));
  }
  std::unique_ptr<SdlScreen> screen(new SdlScreen(window, renderer, options.settings.squarePixels,
                                                  options.settings.integerScaling));
  screen->openedSize_ = screen->windowedSize_ = size;
  if (Status made = screen->createPageTexture(); !made) return Fail(made.reason());
  int minH = WindowSizeForScale(1, options.settings.squarePixels).h * kMinWindowWidth / 640;
  SDL_SetWindowMinimumSize(window, kMinWindowWidth, minH);
  return screen;
}

SdlScreen::SdlScreen(SDL_Window* window, SDL_Renderer* renderer, bool squarePixels,
                     bool integerScaling)
    : window_(window),
      renderer_(renderer),
      squarePixels_(squarePixels),
      integerScaling_(integerScaling) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    targetsSupported_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    if (info.max_texture_width > 0 && info.max_texture_height > 0)
      maxTextureSize_ = std::min(info.max_texture_width, info.max_texture_height);
  }
  updateRefreshRate();
}

SdlScreen::~SdlScreen() {
  if (enlarged_) SDL_DestroyTexture(enlarged_);
  if (page_) SDL_DestroyTexture(page_);
  if (pageFormat_) SDL_FreeFormat(pageFormat_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

Status SdlScreen::createPageTexture() {
  if (page_) SDL_DestroyTexture(page_);
  page_ = nullptr;
  shown_.forget();  // the next upload fills the new texture
  if (!pageFormat_) pageFormat_ = SDL_AllocFormat(PageTextureFormat(renderer_));
  if (!pageFormat_) return Fail(std::string(SDL_GetError()));
  page_ = SDL_CreateTexture(renderer_, pageFormat_->format, SDL_TEXTUREACCESS_STREAMING,
                            kScreenWidth, kScreenHeight);
  if (!page_) return Fail(std::string(SDL_GetError()));
  SDL_SetTextureScaleMode(page_, SDL_ScaleModeNearest);
  // The page is opaque: copied without blending it gives the same pixels,
  // and a software renderer need not read what it draws over.
  SDL_SetTextureBlendMode(page_, SDL_BLENDMODE_NONE);
  fillPageTexture(SDL_MapRGBA(pageFormat_, 0, 0, 0, 255));  // black until the first page
  return Done();
}

void SdlScreen::recreateTextures() {
  if (enlarged_) SDL_DestroyTexture(enlarged_);
  enlarged_ = nullptr;
  enlargedFx_ = enlargedFy_ = 0;
  // Without a page texture nothing is uploaded (upload() checks for one),
  // and the next reset of the renderer tries again.
  (void)createPageTexture();
}

void SdlScreen::fillPageTexture(Uint32 pixel) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(page_, nullptr, &pixels, &pitch) != 0) return;
  for (int y = 0; y < kScreenHeight; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + size_t(y) * pitch);
    std::fill(row, row + kScreenWidth, pixel);
  }
  SDL_UnlockTexture(page_);
}

bool SdlScreen::upload(const Framebuffer& fb) {
  const std::vector<RowSpan>& rows = shown_.takeChangedRows(fb);
  if (rows.empty()) return false;
  if (!page_) return true;
  const PixelTable table = MapPalette(pageFormat_, fb.palette);
  for (const RowSpan& span : rows) {
    // The rows are converted straight into the texture's own memory, and
    // only they go to the renderer.
    SDL_Rect rect{0, span.first, kScreenWidth, span.count};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(page_, &rect, &pixels, &pitch) != 0) {
      shown_.forget();  // try every row again next time
      break;
    }
    PageRowsToPixels(fb.visible(), span.first, span.count, table, pixels, pitch);
    SDL_UnlockTexture(page_);
  }
  return true;
}

// The page enlarged by whole factors with nearest-neighbour sampling, ready
// to be scaled smoothly into `rect`; null when no enlargement helps or the
// renderer cannot draw into textures (the page is then scaled directly).
SDL_Texture* SdlScreen::prescaled(const ViewRect& rect) {
  if (!targetsSupported_) return nullptr;
  int fx = PrescaleFactor(rect.w, kScreenWidth, maxTextureSize_ / kScreenWidth);
  int fy = PrescaleFactor(rect.h, kScreenHeight, maxTextureSize_ / kScreenHeight);
  if (fx * kScreenWidth == rect.w && fy * kScreenHeight == rect.h) return nullptr;
  if (fx != enlargedFx_ || fy != enlargedFy_ || !enlarged_) {
    if (enlarged_) SDL_DestroyTexture(enlarged_);
    enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  fx * kScreenWidth, fy * kScreenHeight);
    enlargedFx_ = fx;
    enlargedFy_ = fy;
    if (!enlarged_) {
      targetsSupported_ = false;
      return nullptr;
    }
    SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(enlarged_, SDL_BLENDMODE_NONE);
  }
  if (SDL_SetRenderTarget(renderer_, enlarged_) != 0) return nullptr;
  SDL_RenderCopy(renderer_, page_, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  return enlarged_;
}

ViewRect SdlScreen::pageRect(int outW, int outH) const {
  return integerScaling_ ? IntegerScaledRect(outW, outH, squarePixels_)
                         : LetterboxRect(outW, outH, squarePixels_);
}

void SdlScreen::render() {
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  ViewRect rect = pageRect(outW, outH);
  // Whole pixels come from the page itself, drawn nearest-neighbour.
  SDL_Texture* source = rect.wholePixels ? nullptr : prescaled(rect);
  // Black bars only where the page leaves some of the window uncovered;
  // clearing a window the page fills would cost a whole extra fill.
  if (rect.x > 0 || rect.y > 0 || rect.w < outW || rect.h < outH) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_Rect dst{rect.x, rect.y, rect.w, rect.h};
  SDL_RenderCopy(renderer_, source ? source : page_, nullptr, &dst);
  if (overlay_) SDL_RenderCopy(renderer_, overlay_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
}

void SdlScreen::toggleFullscreen() {
  bool leaving = isFullscreen();
  if (leaving) SDL_GetWindowSize(window_, &fullscreenSize_.w, &fullscreenSize_.h);
  SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  leavingFullscreen_ = leaving;
}

bool SdlScreen::isFullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

ScreenPoint SdlScreen::windowToScreen(int wx, int wy) const {
  int winW = 1, winH = 1, outW = 1, outH = 1;
  SDL_GetWindowSize(window_, &winW, &winH);
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  // Mouse positions are in window units, which differ from output pixels on
  // high-density displays.
  double px = (wx + 0.5) * outW / std::max(1, winW);
  double py = (wy + 0.5) * outH / std::max(1, winH);
  return OutputToScreen(pageRect(outW, outH), px, py);
}

bool SdlScreen::settledWindowedSize(WindowSize& size) const {
  if (isFullscreen()) return false;
  SDL_GetWindowSize(window_, &size.w, &size.h);
  return !leavingFullscreen_ || size.w != fullscreenSize_.w || size.h != fullscreenSize_.h;
}

void SdlScreen::noteWindowSize() {
  WindowSize now;
  if (!settledWindowedSize(now)) return;
  windowedSize_ = now;
  leavingFullscreen_ = false;
}

WindowSize SdlScreen::windowedSize() const {
  WindowSize now;
  return settledWindowedSize(now) ? now : windowedSize_;
}

void SdlScreen::updateRefreshRate() {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window_);
  int hz = 0;
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) hz = mode.refresh_rate;
  refreshIntervalMs_ = 1000.0 / (hz > 0 ? hz : 60);
}

}  // namespace tw
