// Part of Tarnwick, under the MIT licence (see LICENSE).
// A game on the headless backend without the program block around it: the
// screen services are called directly, with input from a script.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/game.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "shell/quit.h"

namespace tw::testing {

struct ScriptedUi {
  explicit ScriptedUi(const std::string& script = "") {
    HeadlessOptions options;
    auto parsed = ParseScript(script);
    EXPECT_TRUE(parsed.ok()) << "line " << parsed.reason().line << ": " << parsed.reason().reason;
    if (parsed) options.script = std::move(*parsed);
    backend = std::make_unique<HeadlessBackend>(std::move(options));
    platform = std::make_unique<Platform>(*backend);
    game = std::make_unique<Game>(*platform);
    InstallShellHooks(*game);
  }

  Game& g() { return *game; }
  GameState& state() { return game->state; }
  int pixel(int x, int y) const { return platform->fb.visible()[y][x]; }
  uint64_t now() { return backend->nowMs(); }

  std::unique_ptr<HeadlessBackend> backend;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Game> game;
};

}  // namespace tw::testing
