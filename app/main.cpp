// The real program: the game in a terminal.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "game/turns.h"
#include "platform/front_end.h"
#include "platform/terminal/terminal_front_end.h"

namespace {

// The save file lives beside the program, so the program's folder becomes the
// current directory. If it cannot be found the current directory stays.
void enter_program_folder() {
  char path[4096];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return;
  path[length] = '\0';
  char* last_slash = nullptr;
  for (char* p = path; *p != '\0'; ++p) {
    if (*p == '/') last_slash = p;
  }
  if (last_slash == nullptr) return;
  if (last_slash == path) ++last_slash;  // the program lies in "/"
  *last_slash = '\0';
  if (::chdir(path) != 0) return;
}

terminal_front_end terminal;

}  // namespace

int main() {
  if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0) {
    std::fputs("talvir: standard input and output must be a terminal\n", stderr);
    return 1;
  }
  enter_program_folder();
  std::string error;
  if (!terminal.start(error)) {
    std::fprintf(stderr, "talvir: %s\n", error.c_str());
    return 1;
  }
  set_front_end(&terminal);
  run_game();
  // run_game ends the program itself; should it ever return, end as it would.
  terminal.exit_program(0);
}
