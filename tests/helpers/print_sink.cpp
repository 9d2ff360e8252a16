// Part of Tarnwick, under the MIT licence (see LICENSE).
// A printing command for the printer tests, the same on every system:
//   print_sink FILE...        copies its standard input to each FILE
//   print_sink --stall SEC    takes none of its input and ends after SEC seconds
// (the second is a printer that never answers).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--stall") == 0) {
    std::this_thread::sleep_for(std::chrono::seconds(std::atoi(argv[2])));
    return 0;
  }
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);  // the report's CR LF as they come
#endif
  std::string input;
  char block[4096];
  for (size_t n; (n = std::fread(block, 1, sizeof block, stdin)) > 0;) input.append(block, n);
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    std::ofstream out(argv[i], std::ios::binary);
    out << input;
    if (!out.flush()) status = 1;
  }
  return status;
}
