// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/user_dirs.h"

// windows.h first: the other headers of the system build on it.
// clang-format off
#include <windows.h>
#include <shlobj.h>
// clang-format on

#include "platform/windows/wide_text.h"

namespace tw {

namespace {

// The user's known folder with "Tarnwick" below it; the current folder's
// "Tarnwick" if the system does not say where the folder is.
std::string KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::string base = ".";
  if (SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &path) == S_OK) base = os::Utf8(path);
  CoTaskMemFree(path);
  return base + "\\Tarnwick";
}

}  // namespace

std::string UserDataDirectory() { return KnownFolder(FOLDERID_LocalAppData); }

std::string UserConfigDirectory() { return KnownFolder(FOLDERID_RoamingAppData); }

}  // namespace tw
