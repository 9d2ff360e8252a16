// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/printer.h"
// The printer on a POSIX system: a file descriptor, and a command started
// with fork and exec, its input a pipe written without blocking.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "platform/files.h"

namespace tw {

namespace {

using Clock = std::chrono::steady_clock;

// A printing command that takes none of its input for this long is taken
// for a printer that is not ready; the game does not wait for it longer.
constexpr auto kStallLimit = std::chrono::seconds(3);
constexpr int kDrainPollMs = 10;

bool IsExecutable(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

int MillisecondsUntil(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// The bytes written into a pipe that its reader has not taken yet.
int UnreadBytes(int fd) {
  int n = 0;
  return ::ioctl(fd, FIONREAD, &n) == 0 ? n : 0;
}

// A pipe's write end whose reader has closed its end (or ended).
bool ReaderGone(int fd) {
  pollfd p{fd, 0, 0};
  return ::poll(&p, 1, 0) == 1 && (p.revents & POLLERR);
}

}  // namespace

// The command's program found as execvp would find it.
bool Printer::commandFound(const std::string& program) {
  if (program.find('/') != std::string::npos) return IsExecutable(program);
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    if (IsExecutable((dir.empty() ? "." : dir) + "/" + program)) return true;
    start = end + 1;
  }
  return false;
}

void Printer::closeFile(SystemHandle file) { ::close(static_cast<int>(file)); }

Printer::~Printer() {
  // The program is ending: a job that was not whole has no one left to
  // hear of it.
  (void)endJob();
  // A command that took its report may still be printing it and is left to
  // finish; one that stopped reading would never end by itself.
  for (const Command& c : running_) {
    if (!c.stalled) continue;
    ::kill(static_cast<pid_t>(c.process), SIGKILL);
    while (::waitpid(static_cast<pid_t>(c.process), nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  reapEndedCommands();
}

Printer::SystemHandle Printer::openFile() const {
  // Appended to, never truncated; a device the player names (a printer
  // port) opens the same way.
  int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC;
  if (followLink_) return ::open(destination_.c_str(), flags, 0644);
  // The game's own file is a plain file of the game directory: a link, a
  // pipe or a device planted in its place is refused, and opening a pipe
  // must not wait for a reader.
  int fd = ::open(destination_.c_str(), flags | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    errno = EPERM;  // what the game refuses, whatever the system allows
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

Status Printer::startCommand() {
  reapEndedCommands();
  auto words = SplitCommandWords(std::string_view(destination_).substr(1));
  if (words.empty()) return Fail(std::string("no printing command is named"));
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return cannot("start");
  pid_t pid = ::fork();
  if (pid < 0) {
    Failure<std::string> failure = cannot("start");
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    return failure;
  }
  if (pid == 0) {
    ::dup2(pipeFds[0], STDIN_FILENO);
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipeFds[0]);
  ::signal(SIGPIPE, SIG_IGN);  // a printing command that dies must not kill the game
  // Written without blocking, so a command that stops reading cannot hold
  // the game: the writes wait for it only up to the stall limit.
  ::fcntl(pipeFds[1], F_SETFL, ::fcntl(pipeFds[1], F_GETFL) | O_NONBLOCK);
  fd_ = pipeFds[1];
  childPid_ = pid;
  childStalled_ = false;
  return Done();
}

Status Printer::write(std::string_view bytes) {
  if (Status opened = open(); !opened) return opened;
  if (childPid_ > 0) return writeToCommand(bytes);
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return cannot("write to");
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return Done();
}

Status Printer::writeToCommand(std::string_view bytes) {
  if (childStalled_) return commandStalled();
  auto stall = Clock::now() + kStallLimit;
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      stall = Clock::now() + kStallLimit;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    pollfd p{static_cast<int>(fd_), POLLOUT, 0};
    if (n < 0 && errno == EAGAIN && ::poll(&p, 1, MillisecondsUntil(stall)) > 0) continue;
    // Full for too long, or nobody reads any more.
    childStalled_ = true;
    return commandStalled();
  }
  return Done();
}

bool Printer::commandTookItsInput() {
  if (childStalled_) return false;
  int unread = UnreadBytes(fd_);
  auto stall = Clock::now() + kStallLimit;
  while (unread > 0) {
    if (ReaderGone(fd_) || Clock::now() >= stall) {
      childStalled_ = true;
      return false;
    }
    ::poll(nullptr, 0, kDrainPollMs);
    const int now = UnreadBytes(fd_);
    if (now < unread) stall = Clock::now() + kStallLimit;
    unread = now;
  }
  return true;
}

Status Printer::endJob() {
  // A command's report is whole once the command has read it all; the game
  // waits for that (a few seconds at most), never for the command's end.
  Status ended = Done();
  if (childPid_ > 0 && fd_ >= 0 && !commandTookItsInput()) ended = commandStalled();
  // A file system that writes late (a full disk over the network) tells of
  // a lost write only here.
  const bool wasFile = fd_ >= 0 && childPid_ <= 0;
  if (fd_ >= 0 && ::close(static_cast<int>(fd_)) != 0 && ended) ended = cannot("write to");
  fd_ = -1;
  if (wasFile) NotifyFilesChanged();
  if (childPid_ > 0) running_.push_back({childPid_, childStalled_});
  childPid_ = -1;
  childStalled_ = false;
  reapEndedCommands();
  return ended;
}

void Printer::reapEndedCommands() {
  for (size_t k = 0; k < running_.size();) {
    const pid_t pid = static_cast<pid_t>(running_[k].process);
    const pid_t ended = ::waitpid(pid, nullptr, WNOHANG);
    if (ended == pid || (ended < 0 && errno == ECHILD))
      running_.erase(running_.begin() + static_cast<long>(k));
    else
      ++k;
  }
}

}  // namespace tw
