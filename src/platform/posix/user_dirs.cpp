// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/user_dirs.h"

#include <cstdlib>

namespace tw {

std::string UserDataDirectory() {
  return UserDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), ".local/share");
}

std::string UserConfigDirectory() {
  return UserDirectory(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), ".config");
}

}  // namespace tw
