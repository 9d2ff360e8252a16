// Part of Tarnwick, under the MIT licence (see LICENSE).
// The line printer. Output goes to a file (appended; LPT1.TXT in the game
// directory by default) or, for a destination "|command args", to the
// standard input of that command, which is run without a shell.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace tw {

class Printer {
 public:
  Printer() = default;
  // Ends the current job; a printing command that stopped taking its input
  // is killed, one that took it is left to finish.
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // A file or "|command" named by the player; a file is written through a
  // symbolic link as given.
  void setDestination(std::string destination) {
    destination_ = std::move(destination);
    followLink_ = true;
  }
  // The player's destination, or with none given LPT1.TXT in the game
  // directory, which refuses a symbolic link, so that a link planted there
  // cannot send the printouts out of the game directory.
  void chooseDestination(const std::string& chosen, const std::string& gameDirectory);
  const std::string& destination() const { return destination_; }

  // Ready when the destination can be written.
  bool ready();
  // Status class of a parallel printer: 0 ready, 2 off line (the printing
  // command cannot be found), 4 I/O error (the file cannot be written).
  int status();
  // One line of the game's text (code page 437) written out in UTF-8, so
  // that a printout reads right in any editor or print spooler of today;
  // CR LF is added. A failure's reason names the destination.
  Status writeLine(std::string_view text);
  // Raw bytes (form feeds, control codes).
  Status write(std::string_view bytes);
  // Finish the current print job: the file is closed; a command's input is
  // closed once the command has read it, and the command is left to end by
  // itself. Fails when the job was not written whole: a close that fails,
  // a command that took none of its input for a few seconds or ended
  // without it.
  Status endJob();

 private:
  // A file descriptor and a process id on POSIX systems, handles on
  // Windows; -1 for none.
  using SystemHandle = intptr_t;
  struct Command {
    SystemHandle process;
    bool stalled;  // it stopped taking its input: killed at exit
  };
  Status open();
  // The file, or -1 with the system's last error telling why.
  SystemHandle openFile() const;
  // What each system gives the parts common to both (printer.cpp).
  static bool commandFound(const std::string& program);
  static void closeFile(SystemHandle file);
  Status startCommand();
  Status writeToCommand(std::string_view bytes);
  // Whether the command has read all it was given, waiting a few seconds
  // at most.
  bool commandTookItsInput();
  // The reasons of the failures both systems share.
  Failure<std::string> cannot(const char* doing) const;
  Failure<std::string> commandStalled() const;
  void reapEndedCommands();
  std::string destination_ = "LPT1.TXT";
  bool followLink_ = false;
  SystemHandle fd_ = -1;
  SystemHandle childPid_ = -1;
  // On Windows, the printing command's end of its input, kept to see how
  // much of it is still unread.
  SystemHandle childInput_ = -1;
  bool childStalled_ = false;
  // Commands whose input is closed, reaped once they have ended.
  std::vector<Command> running_;
};

// A destination "|command args" rather than a file.
bool IsPrinterCommand(const std::string& destination);

// Split a command destination ("|lpr -P office") into its words.
std::vector<std::string> SplitCommandWords(std::string_view command);

}  // namespace tw
