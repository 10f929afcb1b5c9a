// What the terminal front end sends to the terminal, read once from the terminal's
// terminfo entry: the painter's codes, the codes that take and give back the screen,
// and the bell. Every code is ready to send (padding handled), and stays right only
// while that entry is the one loaded.
#pragma once

#include <functional>
#include <string>

#include "platform/terminal/screen_painter.h"

struct terminal_profile {
  terminal_codes painter;
  std::string enter;             // alternate screen, colours, margins off, cursor shown
  std::string game_rows_region;  // rows 1 to 24 as the scroll region; empty without one
  std::string clear;
  std::string bell;
  // Rows top to bottom (from 0) as the scroll region; empty without scroll regions.
  std::function<std::string(int top, int bottom)> region;

  // For the restore sequence.
  std::string attributes_off;
  std::string margins_on;  // where the margins went off while the game runs
  std::string cursor_shown;
  std::string leave_alternate_screen;
  std::string scroll_forward;
};

// The profile of the terminal type loaded last (terminfo_load or terminfo_load_type);
// false, with the reason in error, when that terminal cannot show the game.
bool read_terminal_profile(bool utf8, terminal_profile& profile, std::string& error);

// Gives a terminal of `lines` rows back as the shell expects it: a sequence cut off
// half way cancelled, attributes off, the whole screen as scroll region, margins on,
// cursor shown, back on the main screen. Where there is no other screen to go back
// to, the game's last screen stays and the cursor goes to the start of a fresh row
// below it, so that the shell's prompt does not overprint the bottom row.
std::string restore_sequence(const terminal_profile& profile, int lines);
