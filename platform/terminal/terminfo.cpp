#include "platform/terminal/terminfo.h"

#include <curses.h>
#include <term.h>

namespace {

// tputs hands its output to a function of one character, with nowhere to say where
// it goes: this is where.
std::string* padded_output = nullptr;

int append_to_padded_output(int c) {
  padded_output->push_back(static_cast<char>(c));
  return c;
}

// The library's padding handling: delay marks become pad characters or nothing,
// every other byte passes as it is.
std::string padded(const char* code) {
  std::string out;
  if (code == nullptr || *code == '\0') return out;
  padded_output = &out;
  tputs(code, 1, append_to_padded_output);
  padded_output = nullptr;
  return out;
}

// Loading another entry would leave the one before unreachable.
void forget_loaded_entry() {
  if (TERMINAL* loaded = set_curterm(nullptr)) del_curterm(loaded);
}

}  // namespace

bool terminfo_load(int fd) {
  forget_loaded_entry();
  int result = 0;
  return setupterm(nullptr, fd, &result) == OK && result == 1;
}

bool terminfo_load_type(const char* type) {
  forget_loaded_entry();
  int result = 0;
  return setupterm(type, -1, &result) == OK && result == 1;
}

std::string terminfo_string(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

std::string terminfo_code(const char* name) { return padded(terminfo_string(name).c_str()); }

bool terminfo_flag(const char* name) { return tigetflag(name) > 0; }

int terminfo_number(const char* name) {
  const int value = tigetnum(name);
  return value >= 0 ? value : -1;
}

std::string terminfo_apply(const std::string& format, int first, int second) {
  if (format.empty()) return {};
  return padded(tiparm(format.c_str(), first, second));
}
