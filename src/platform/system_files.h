// Part of Tarnwick, under the MIT licence (see LICENSE).
// The operating system's side of the game's files, one implementation for
// POSIX systems (posix/) and one for Windows (windows/). Every path in the
// program is a UTF-8 string; these calls turn it into what the system takes
// (on Windows, wide characters), so a folder with an accent in its name
// works.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace tw::os {

std::filesystem::path PathOf(std::string_view utf8);
std::string Utf8Of(const std::filesystem::path& path);

// This process, and whether the process with that number has ended (a
// number that cannot be asked about counts as running).
long ProcessId();
bool ProcessIsGone(long pid);

// A regular file's bytes, opened without waiting (a pipe or device planted
// in its place reads as NotRegular), up to limit.
FileBytes ReadRegular(const std::string& path, size_t limit);
// A file, a pipe or "-" (standard input), read whole.
FileBytes ReadInput(const std::string& path);

// Each of these fails with a reason that names the file and gives the
// system's words ("cannot write /games/BIGF.TXT: No space left on device").
// Writes content as the new file path (replacing one of that name), flushed
// to the disk before it is closed.
Status WriteFlushed(const std::string& path, std::string_view content);
// Puts the file from in place of to in one step, lasting once it returns:
// whoever looks finds the old file or the new one, whole.
Status ReplaceWith(const std::string& from, const std::string& to);
// Appends content to path, making it if missing.
Status AppendTo(const std::string& path, std::string_view content);
Status RemoveFile(const std::string& path);

// The system's words for why its last call failed (errno on POSIX systems,
// GetLastError on Windows); asked at once, before another call changes it.
std::string LastErrorWords();

// The bytes free for the user on the disk that holds the folder; 0 when the
// system does not say.
uint64_t FreeSpace(const std::string& folder);

// The running program's file, or empty when the system does not say.
std::string ProgramFile();

}  // namespace tw::os
