// Part of Tarnwick, under the MIT licence (see LICENSE).
// PNG pictures of the screen.
#pragma once

#include <string>

#include "platform/framebuffer.h"
#include "platform/result.h"

namespace tw {

// Write the visible page as a 640 x 350 RGB PNG, replacing the file whole.
Status WriteScreenshotPng(const std::string& path, const Framebuffer& fb);

}  // namespace tw
