// Part of Tarnwick, under the MIT licence (see LICENSE).
// UTF-8, as the program keeps every text and path, and the wide characters
// Windows takes; and the form of a path that Windows opens as the file it
// names; and a word of a command line.
#pragma once

#include <string>
#include <string_view>

namespace tw::os {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// The path made absolute, with backslashes and the "\\?\" prefix: so opened,
// a name such as LPT1.TXT is a file in its folder and not the printer port,
// and a long path is not cut off.
std::wstring SystemPath(const std::string& utf8);

// One word of a command line, quoted so that the program's own parsing of
// its command line (CommandLineToArgvW's rules) gives the word back whole.
std::wstring CommandLineWord(const std::wstring& word);

}  // namespace tw::os
