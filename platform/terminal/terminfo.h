// The few terminfo calls the terminal front end makes, behind plain functions: the
// terminfo header defines macros (clear_screen, lines, columns...) that clash with
// the game's own names, so it is included in one file only.
#pragma once

#include <string>

// Reads the terminfo entry of $TERM for the terminal on fd; false when it has none.
bool terminfo_load(int fd);
// Reads the entry of the named terminal type, without a terminal (for tests).
bool terminfo_load_type(const char* type);
// A string capability as the entry holds it, padding marks and parameters
// included, or the empty text when the terminal lacks it: a format for
// terminfo_apply, never bytes to send.
std::string terminfo_string(const char* name);
// A capability without parameters, ready to send: its padding marks ("$<5>") went
// through the library's padding handling, which makes them the pad characters the
// terminal needs, or nothing where it needs none (xon terminals such as vt100).
std::string terminfo_code(const char* name);
bool terminfo_flag(const char* name);
// A numeric capability, or -1.
int terminfo_number(const char* name);
// A parameterised capability with its parameters filled in, ready to send like
// terminfo_code; empty if format is.
std::string terminfo_apply(const std::string& format, int first, int second = 0);
