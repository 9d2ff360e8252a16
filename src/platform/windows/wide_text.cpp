// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/windows/wide_text.h"

#include <windows.h>

#include <vector>

namespace tw::os {

std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

namespace {

std::wstring FullPath(const std::wstring& given) {
  const DWORD n = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
  if (n == 0) return given;
  std::vector<wchar_t> full(n);
  const DWORD got = GetFullPathNameW(given.c_str(), n, full.data(), nullptr);
  return got == 0 || got >= n ? given : std::wstring(full.data(), got);
}

}  // namespace

std::wstring SystemPath(const std::string& utf8) {
  const std::wstring given = Wide(utf8);
  if (given.rfind(L"\\\\?\\", 0) == 0) return given;
  // The folder is made whole on its own: made whole with it, a last name
  // such as LPT1.TXT would come back as the port's device name.
  const size_t cut = given.find_last_of(L"/\\");
  const std::wstring name = cut == std::wstring::npos ? given : given.substr(cut + 1);
  std::wstring path;
  if (name.empty() || name == L"." || name == L"..") {
    path = FullPath(given);
  } else {
    std::wstring folder = cut == std::wstring::npos ? L"." : given.substr(0, cut + 1);
    path = FullPath(folder);
    if (path.empty() || (path.back() != L'\\' && path.back() != L'/')) path += L'\\';
    path += name;
  }
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  if (path.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + path.substr(2);  // \\server\share
  return L"\\\\?\\" + path;
}

// One word of a command line, quoted so that the program's own parsing of
// its command line gives the word back whole.
std::wstring CommandLineWord(const std::wstring& word) {
  if (!word.empty() && word.find_first_of(L" \t\"") == std::wstring::npos) return word;
  std::wstring out = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(2 * backslashes, L'\\');
  return out + L"\"";
}

}  // namespace tw::os
