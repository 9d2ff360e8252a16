// Part of Tarnwick, under the MIT licence (see LICENSE).
// The folder the tests make their game directories in: the system's
// temporary folder. On Windows it is named in its extended form
// ("\\?\C:\..."), so that a file named LPT1.TXT in it is a file and not the
// printer port for the tests' own file calls too (removing a folder that
// holds one would wait on the port).
#pragma once

#include <filesystem>

namespace tw {

inline std::filesystem::path TestTempRoot() {
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
#ifdef _WIN32
  const std::wstring whole = std::filesystem::absolute(temp).wstring();
  if (whole.rfind(L"\\\\", 0) != 0) return std::filesystem::path(L"\\\\?\\" + whole);
#endif
  return temp;
}

}  // namespace tw
