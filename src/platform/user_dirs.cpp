// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/user_dirs.h"

#include <filesystem>

namespace tw {

std::string UserDirectory(const char* xdgValue, const char* home, const char* fallback) {
  namespace fs = std::filesystem;
  if (xdgValue && fs::path(xdgValue).is_absolute())
    return (fs::path(xdgValue) / "tarnwick").string();
  fs::path base(home && *home ? home : ".");
  return (base / fallback / "tarnwick").string();
}

}  // namespace tw
