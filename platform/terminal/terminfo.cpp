#include "platform/terminal/terminfo.h"

#include <curses.h>
#include <term.h>

bool terminfo_load(int fd) {
  int result = 0;
  return setupterm(nullptr, fd, &result) == OK && result == 1;
}

std::string terminfo_string(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

bool terminfo_flag(const char* name) { return tigetflag(name) > 0; }

int terminfo_number(const char* name) {
  const int value = tigetnum(name);
  return value >= 0 ? value : -1;
}

std::string terminfo_apply(const std::string& format, int first, int second) {
  if (format.empty()) return {};
  const char* value = tiparm(format.c_str(), first, second);
  return value != nullptr ? value : std::string();
}
