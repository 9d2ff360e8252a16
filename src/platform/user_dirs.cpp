#include "platform/user_dirs.h"

#include <cstdlib>
#include <filesystem>

namespace tw {

std::string UserDirectory(const char* xdgValue, const char* home, const char* fallback) {
  namespace fs = std::filesystem;
  if (xdgValue && fs::path(xdgValue).is_absolute())
    return (fs::path(xdgValue) / "tarnwick").string();
  fs::path base(home && *home ? home : ".");
  return (base / fallback / "tarnwick").string();
}

std::string UserDataDirectory() {
  return UserDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), ".local/share");
}

std::string UserConfigDirectory() {
  return UserDirectory(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), ".config");
}

}  // namespace tw
