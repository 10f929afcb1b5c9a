// Keyboard: the queue of keys typed ahead, line input and the key check.
#pragma once

#include <string>

#include "platform/front_end.h"

inline constexpr int type_ahead_limit = 15;
inline constexpr int input_line_limit = 255;

// Front ends hand every typed key here. While the game reads keys (the line input,
// the key check, the wait for any key) it gets every key that comes, in order. Keys
// that come while the game is busy, and those a read left untaken when it ended, are
// typed ahead: the first 15 wait, further keys are lost.
void push_typed_key(const key_text& key);
// Drops every key handed over and not yet taken.
void discard_typed_keys();
// Keys handed over and not yet taken: at most 15 except during a read.
int typed_keys_waiting();

// Shows the prompt followed by "? ", edits a line until Enter, ends the screen line
// and returns the answer with its blanks and case.
std::string input_line(const std::string& prompt);
// The next key typed, or the empty text; never waits for one.
key_text check_key();
