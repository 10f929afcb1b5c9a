// The few terminfo calls the terminal front end makes, behind plain functions: the
// terminfo header defines macros (clear_screen, lines, columns...) that clash with
// the game's own names, so it is included in one file only.
#pragma once

#include <string>

// Reads the terminfo entry of $TERM for the terminal on fd; false when it has none.
bool terminfo_load(int fd);
// A string capability, or the empty text when the terminal lacks it.
std::string terminfo_string(const char* name);
bool terminfo_flag(const char* name);
// A numeric capability, or -1.
int terminfo_number(const char* name);
// A parameterised capability with its parameters filled in; empty if format is.
std::string terminfo_apply(const std::string& format, int first, int second = 0);
