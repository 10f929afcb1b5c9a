/*
 * Turns the terminal's terminfo entry into a terminal_profile: the cursor, clearing and scrolling
 * codes the screen painter draws with, the bytes that take the screen, the bell, and the pieces
 * that give the terminal back. read_terminal_profile must fill the profile before restore_sequence
 * runs, since the latter only joins codes already in the profile, and restore_sequence is made
 * again for each new line count.
 */
#include "platform/terminal/terminal_profile.h"

#include "platform/text_screen.h"
#include "platform/terminal/terminfo.h"

bool read_terminal_profile(bool utf8, terminal_profile& profile, std::string& error) {
  const std::string move_format = terminfo_string("cup");
  profile.clear = terminfo_code("clear");
  // Both are required: without them the function fails and nothing else in the profile is filled.
  if (move_format.empty() || profile.clear.empty()) {
    error = "the terminal cannot move its cursor or clear its screen";
    return false;
  }
  terminal_codes codes;
  codes.move = [move_format](int row, int column) { return terminfo_apply(move_format, row, column); };
  const std::string column_format = terminfo_string("hpa");
  if (!column_format.empty()) {
    codes.move_to_column = [column_format](int column) { return terminfo_apply(column_format, column); };
  }
  codes.clear = profile.clear;
  codes.carriage_return = terminfo_code("cr");
  codes.down = terminfo_code("cud1");
  codes.up = terminfo_code("cuu1");
  codes.left = terminfo_code("cub1");

  const std::string region_format = terminfo_string("csr");
  if (!region_format.empty()) {
    // Rows here are 0-based and inclusive, so the game region is rows 0 to scrolling_rows - 1.
    profile.region = [region_format](int top, int bottom) { return terminfo_apply(region_format, top, bottom); };
    profile.game_rows_region = profile.region(0, scrolling_rows - 1);
    // Without a scroll region the terminal's scrolling would move row 25 too.
    codes.scroll_up = terminfo_code("ind");
    codes.game_rows_region = profile.game_rows_region;
    codes.whole_screen_region = profile.region(0, screen_rows - 1);
  } else {
    // An empty region lets callers such as restore_sequence and the size notice call region
    // without checking whether the terminal has one.
    profile.region = [](int, int) { return std::string(); };
  }
  codes.auto_margin = terminfo_flag("am");
  codes.eat_newline_glitch = terminfo_flag("xenl");
  // A terminal that wraps at once after column 80 would scroll when row 24 or 25 is
  // written to its end: there the margins go off while the game runs.
  std::string margins_off;
  if (codes.auto_margin && !codes.eat_newline_glitch) {
    margins_off = terminfo_code("rmam");
    const std::string margins_on = terminfo_code("smam");
    // Only with both codes are the margins turned off on entering, so that restoring can turn them
    // back on; otherwise the painter keeps auto_margin true.
    if (!margins_off.empty() && !margins_on.empty()) {
      codes.auto_margin = false;
      profile.margins_on = margins_on;
    } else {
      margins_off.clear();
    }
  }
  codes.utf8 = utf8;
  profile.painter = std::move(codes);

  // Light grey on black, set once and never changed; only where clearing fills with
  // the colour set (bce), or blanks would show the terminal's own background.
  profile.enter = terminfo_code("smcup");
  const std::string foreground = terminfo_string("setaf");
  const std::string background = terminfo_string("setab");
  // For example, with 8 colours, bce, setaf and setab, the codes for setaf 7 and setab 0 are added
  // after smcup.
  if (terminfo_number("colors") >= 8 && terminfo_flag("bce") && !foreground.empty() && !background.empty()) {
    profile.enter += terminfo_apply(foreground, 7) + terminfo_apply(background, 0);
  }
  profile.cursor_shown = terminfo_code("cnorm");
  profile.enter += margins_off + profile.cursor_shown;
  profile.bell = terminfo_code("bel");
  profile.attributes_off = terminfo_code("sgr0");
  profile.leave_alternate_screen = terminfo_code("rmcup");
  profile.scroll_forward = terminfo_code("ind");
  return true;
}

std::string restore_sequence(const terminal_profile& profile, int lines) {
  std::string sequence = "\x18";
  sequence += profile.attributes_off;
  sequence += profile.region(0, lines - 1);
  // With an alternate screen the cursor just goes to the last line. Without one, on a 40-line
  // terminal it goes to row 25, below the game; on a 25-line one it goes to row 24 and scrolls
  // once.
  if (!profile.leave_alternate_screen.empty()) {
    sequence += profile.painter.move(lines - 1, 0);
  } else if (lines > screen_rows) {
    sequence += profile.painter.move(screen_rows, 0);
  } else {
    sequence += profile.painter.move(lines - 1, 0);
    sequence += profile.scroll_forward.empty() ? std::string("\n") : profile.scroll_forward;
  }
  sequence += profile.margins_on;
  sequence += profile.cursor_shown;
  sequence += profile.leave_alternate_screen;
  return sequence;
}
