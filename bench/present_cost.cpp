// Part of Tarnwick, under the MIT licence (see LICENSE).
// What it costs to show a frame in the window, next to copying the same
// bytes: the window's own upload (finding the changed rows, converting them
// through the palette into the page texture) and render (enlarging, scaling
// into the window and presenting), against a plain memcpy of the 640 x 350
// page and of its 32-bit conversion, all in one loop so every figure sees
// the same machine state. Each frame changes one pixel, as the game's
// frames change a few rows; beside it a palette change, which redraws every
// row, gives the most an upload can cost. Run under a display (Xvfb is
// fine):
//   present_cost [FRAMES] [SCALE]
// Prints microseconds per frame, median and 95th percentile, one line per
// stage, each also as a multiple of the 32-bit copy.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_screen.h"
#include "stats.h"

namespace {

using bench::Clock;

// Keeps the compiler from dropping a copy nobody reads.
void KeepMemory(void* p) { asm volatile("" : : "r"(p) : "memory"); }

// A page of every colour in short runs, so no stage can take a short cut.
void FillPage(tw::Framebuffer& fb) {
  for (int y = 0; y < tw::kScreenHeight; ++y)
    for (int x = 0; x < tw::kScreenWidth; ++x)
      fb.pages[0][y][x] = static_cast<uint8_t>((x / 3 + y * 7) % tw::kPaletteSize);
  fb.touch();
}

struct Stage {
  const char* name;
  const char* what;
  std::vector<double> us;
};

double UsSince(Clock::time_point start) { return bench::MsBetween(start, Clock::now()) * 1000; }

void Report(const Stage& stage, double reference) {
  bench::Summary s = bench::Summarize(stage.us);
  std::printf("%-10s median %8.1f us  p95 %8.1f us  %5.1f x frame-copy  %s\n", stage.name, s.median,
              s.p95, s.median / reference, stage.what);
}

}  // namespace

int main(int argc, char** argv) {
  int frames = argc > 1 ? std::atoi(argv[1]) : 300;
  tw::SdlOptions options;  // the window the game opens, unless a scale is given
  if (argc > 2) options.settings.scale = std::atoi(argv[2]);
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no video: %s\n", SDL_GetError());
    return 1;
  }
  auto created = tw::SdlScreen::create(options);
  if (!created) {
    std::fprintf(stderr, "no window: %s\n", created.reason().c_str());
    return 1;
  }
  std::unique_ptr<tw::SdlScreen> screen = std::move(created).value();
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(SDL_GetRenderer(screen->window()), &info);
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(SDL_GetRenderer(screen->window()), &outW, &outH);
  std::printf("renderer %s, window %d x %d, video driver %s\n", info.name, outW, outH,
              SDL_GetCurrentVideoDriver());

  auto fb = std::make_unique<tw::Framebuffer>();
  FillPage(*fb);
  const size_t pageBytes = sizeof(tw::Page);
  const size_t argbCount = size_t(tw::kScreenWidth) * tw::kScreenHeight;
  std::vector<uint8_t> pageCopy(pageBytes);
  std::vector<uint32_t> argbSource(argbCount), argbCopy(argbCount), converted(argbCount);
  tw::VisiblePageToArgb(*fb, argbSource.data());

  Stage copyPage{"page-copy", "memcpy of the 640 x 350 page (224 000 bytes)", {}};
  Stage copyArgb{"frame-copy", "memcpy of the 32-bit frame (896 000 bytes)", {}};
  Stage convert{"lookup", "palette lookup into a 32-bit frame", {}};
  Stage upload{"upload", "one pixel changed: compare, lookup and texture update of its row", {}};
  Stage uploadAll{"upload-all", "the palette changed: every row looked up and updated", {}};
  Stage render{"render", "enlarge, scale into the window, present", {}};
  Stage present{"present", "upload + render: one frame shown", {}};
  const int warmUp = 20;
  for (int i = 0; i < warmUp + frames; ++i) {
    SDL_PumpEvents();
    fb->pages[0][i % tw::kScreenHeight][i % tw::kScreenWidth] ^= 1;
    fb->touch();

    auto t = Clock::now();
    std::memcpy(pageCopy.data(), fb->pages[0].data(), pageBytes);
    KeepMemory(pageCopy.data());
    double page = UsSince(t);

    t = Clock::now();
    std::memcpy(argbCopy.data(), argbSource.data(), argbCount * 4);
    KeepMemory(argbCopy.data());
    double argb = UsSince(t);

    t = Clock::now();
    tw::VisiblePageToArgb(*fb, converted.data());
    KeepMemory(converted.data());
    double lookup = UsSince(t);

    t = Clock::now();
    screen->upload(*fb);
    double up = UsSince(t);

    fb->palette[1] ^= 1;
    fb->touch();
    t = Clock::now();
    screen->upload(*fb);
    double upAll = UsSince(t);

    t = Clock::now();
    screen->render();
    double draw = UsSince(t);

    if (i < warmUp) continue;
    copyPage.us.push_back(page);
    copyArgb.us.push_back(argb);
    convert.us.push_back(lookup);
    upload.us.push_back(up);
    uploadAll.us.push_back(upAll);
    render.us.push_back(draw);
    present.us.push_back(up + draw);
  }
  double reference = bench::Summarize(copyArgb.us).median;
  for (const Stage* s : {&copyPage, &copyArgb, &convert, &upload, &uploadAll, &render, &present})
    Report(*s, reference);
  screen.reset();
  SDL_Quit();
  return 0;
}
