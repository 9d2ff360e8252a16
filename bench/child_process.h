// Part of Tarnwick, under the MIT licence (see LICENSE).
// Starting the game for a benchmark: each run gets its own copy of the game
// directory (a run writes records there, and the next must start the same),
// the word @DIR@ in the command line stands for that copy, and the child's
// own output is kept out of the benchmark's.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// A new directory under the temporary folder holding the files of `source`.
inline std::string CopyOfGameDirectory(const std::string& source) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "tarnwick-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  for (const auto& entry : fs::directory_iterator(source))
    if (entry.is_regular_file())
      fs::copy_file(entry.path(), fs::path(pattern) / entry.path().filename());
  return pattern;
}

inline std::vector<std::string> WithDirectory(std::vector<std::string> args,
                                              const std::string& dir) {
  for (std::string& a : args)
    if (a == "@DIR@") a = dir;
  return args;
}

// Starts the command with its standard output going nowhere; -1 on failure.
inline pid_t Spawn(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDOUT_FILENO);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

struct Ended {
  int status = -1;    // as waitpid gives it
  long maxRssKb = 0;  // the child's peak resident memory
};

inline Ended WaitFor(pid_t pid) {
  Ended e;
  rusage usage{};
  if (wait4(pid, &e.status, 0, &usage) == pid) e.maxRssKb = usage.ru_maxrss;
  return e;
}

}  // namespace bench
