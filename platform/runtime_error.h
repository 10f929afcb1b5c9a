// Numbered runtime errors and the end of the program.
#pragma once

#include <string>

// The message of a runtime error number ("Out of DATA" for 4), or "Unprintable error".
std::string runtime_error_message(int number);
// Shows the runtime error dialog; returns when the player goes on, ends the program
// with exit status 1 when the player ends it.
void report_runtime_error(int number);
// "Press any key to continue" on row 25, the wait for a key, exit status 0.
[[noreturn]] void end_program();
