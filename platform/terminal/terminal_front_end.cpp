#include "platform/terminal/terminal_front_end.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/terminal/terminal_modes.h"
#include "platform/terminal/terminfo.h"

namespace {

// The character set the locale names, read from the environment as setlocale would,
// without loading a locale. A locale that names none at all ("C", "POSIX", unset) is
// taken as UTF-8, as today's terminals are; an explicit other character set is
// respected.
bool locale_wants_utf8() {
  const char* name = nullptr;
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      name = value;
      break;
    }
  }
  if (name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0) return true;
  std::string lowered;
  for (const char* p = name; *p != '\0'; ++p) {
    if (*p != '-') lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  }
  return lowered.find("utf8") != std::string::npos;
}

constexpr int dialog_top_row = 10;  // 1-based row of the dialog's top frame

}  // namespace

bool terminal_front_end::start(std::string& error) {
  utf8_ = locale_wants_utf8();
  decoder_ = key_decoder(utf8_);
  if (!note_found_modes()) {
    error = "cannot read the terminal modes";
    return false;
  }
  if (!terminfo_load(STDOUT_FILENO)) {
    const char* type = std::getenv("TERM");
    error = std::string("cannot use the terminal type \"") + (type != nullptr ? type : "") + "\"";
    return false;
  }
  if (!read_terminal_profile(utf8_, profile_, error)) return false;
  if (!install_signal_handlers()) {
    error = "cannot make a pipe";
    return false;
  }
  painter_ = screen_painter(profile_.painter);

  take_size();
  take_terminal_modes();
  // The cleared screen shows at once; the game draws on it when it first waits.
  std::string out = profile_.enter;
  if (!too_small_) {
    out += profile_.game_rows_region + profile_.clear;
    painter_.assume_cleared();
    full_repaint_ = false;
  }
  write_to_terminal(out);
  return true;
}

double terminal_front_end::now_seconds() {
  timespec now {};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void terminal_front_end::beep() {
  draw();
  if (terminal_modes_taken()) write_to_terminal(profile_.bell);
}

void terminal_front_end::present() { draw(); }

void terminal_front_end::exit_program(int status) {
  give_back_terminal_modes();
  std::fflush(stdout);
  std::exit(status);
}

void terminal_front_end::take_size() {
  winsize size {};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    lines_ = size.ws_row;
    columns_ = size.ws_col;
  } else {
    lines_ = std::max(1, terminfo_number("lines"));
    columns_ = std::max(1, terminfo_number("cols"));
  }
  too_small_ = lines_ < screen_rows || columns_ < screen_columns;
  full_repaint_ = true;
  set_restore_sequence(restore_sequence(profile_, lines_));
}

// Ctrl+Z: give the terminal back, stop, and on return take it again and draw all.
void terminal_front_end::suspend_program() {
  give_back_terminal_modes();
  stop_program_here();
  // What woke us while stopped (SIGCONT, resizes) is covered by taking the size now.
  char codes[64];
  while (::read(wake_up_descriptor(), codes, sizeof codes) > 0) {
  }
  take_terminal_modes();
  enter_again_ = true;
  take_size();
}

void terminal_front_end::handle_wake_ups() {
  char codes[64];
  bool resized = false;
  bool continued = false;
  bool stop = false;
  for (;;) {
    const ssize_t got = ::read(wake_up_descriptor(), codes, sizeof codes);
    if (got <= 0) break;
    for (ssize_t i = 0; i < got; ++i) {
      resized |= codes[i] == 'W';
      continued |= codes[i] == 'C';
      stop |= codes[i] == 'T';
    }
  }
  if (stop) {
    suspend_program();
    return;
  }
  if (continued && terminal_modes_taken()) {
    // Stopped by someone else (SIGSTOP): the shell may have changed the modes and
    // the screen.
    take_terminal_modes();
    enter_again_ = true;
  }
  if (resized || continued) take_size();
}

unsigned char terminal_front_end::wanted_cell(int row, int column) const {
  if (dialog_.shown && row >= dialog_.top && row < dialog_.top + dialog_.height && column >= dialog_.left &&
      column < dialog_.left + dialog_.width) {
    return static_cast<unsigned char>(dialog_.rows[row - dialog_.top][column - dialog_.left]);
  }
  return the_screen().cell(row, column);
}

// Row by row with absolute moves, stopping short of the last cell, so that no
// terminal scrolls or wraps however small it is.
void terminal_front_end::draw_size_notice(std::string& out) {
  char notice[96];
  std::snprintf(notice, sizeof notice, "Please make the terminal at least %d x %d (it is %d x %d).", screen_columns,
                screen_rows, columns_, lines_);
  out += profile_.region(0, lines_ - 1);
  out += profile_.clear;
  const std::size_t length = std::strlen(notice);
  const std::size_t width = static_cast<std::size_t>(columns_);
  const std::size_t room = static_cast<std::size_t>(lines_) * width - 1;
  for (std::size_t at = 0, row = 0; at < length && at < room; at += width, ++row) {
    out += profile_.painter.move(static_cast<int>(row), 0);
    out.append(notice + at, std::min({width, length - at, room - at}));
  }
}

void terminal_front_end::draw() {
  if (!terminal_modes_taken()) return;
  const text_screen& screen = the_screen();
  const bool changed = screen.change_count() != drawn_change_count_;
  if (!changed && !full_repaint_ && !enter_again_) return;

  std::string out;
  if (enter_again_) out += profile_.enter;
  enter_again_ = false;
  if (too_small_) {
    if (full_repaint_ || !notice_shown_) draw_size_notice(out);
    notice_shown_ = true;
    full_repaint_ = false;
    painter_.forget();
    write_to_terminal(out);
    return;
  }

  int scrolled = 0;
  if (full_repaint_ || notice_shown_) {
    // The size changed or the terminal was away: its scroll region may be gone too.
    out += profile_.game_rows_region;
    painter_.forget();
  } else if (screen.clear_count() != drawn_clear_count_) {
    painter_.forget();  // clearing and drawing what is not blank beats any diff
  } else if (!dialog_.shown) {
    const std::uint64_t by = screen.scroll_count() - drawn_scroll_count_;
    scrolled = by < static_cast<std::uint64_t>(scrolling_rows) ? static_cast<int>(by) : scrolling_rows;
  }
  notice_shown_ = false;
  full_repaint_ = false;

  auto wanted = [this](int row, int column) { return wanted_cell(row + 1, column + 1); };
  const int cursor_row = dialog_.shown ? dialog_.cursor_row : screen.cursor_row();
  const int cursor_column = dialog_.shown ? dialog_.cursor_column : screen.cursor_column();
  painter_.paint(wanted, scrolled, cursor_row - 1, cursor_column - 1, out);
  write_to_terminal(out);

  drawn_change_count_ = screen.change_count();
  drawn_scroll_count_ = screen.scroll_count();
  drawn_clear_count_ = screen.clear_count();
}

void terminal_front_end::hand_over(const key_text& key) {
  if (paused_) {
    paused_ = false;  // the key that ends the pause is not passed on
    return;
  }
  if (key.size() == 2 && key[0] == '\0') {
    switch (static_cast<unsigned char>(key[1])) {
      case key_code::pause:
        paused_ = true;
        return;
      case key_code::interrupt:  // only when the terminal gave no signal for it
        ::raise(SIGINT);
        return;
      case key_code::suspend:
        suspend_program();
        return;
      default:
        break;
    }
  }
  if (dialog_.shown) {
    take_dialog_key(key);
    return;
  }
  push_typed_key(key);
  key_handed_over_ = true;
}

void terminal_front_end::read_input() {
  char bytes[256];
  const ssize_t got = ::read(STDIN_FILENO, bytes, sizeof bytes);
  if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) {
    // The terminal is gone, as with a hang-up.
    ::raise(SIGHUP);
    ::_exit(128 + SIGHUP);
  }
  if (got < 0) return;
  decoder_.feed(bytes, static_cast<std::size_t>(got), [this](const key_text& key) { hand_over(key); });
}

bool terminal_front_end::wait_for_input(int timeout_ms) {
  // A lone Esc may be the start of a sequence: give the rest a moment to come.
  constexpr int sequence_wait_ms = 25;
  const bool sequence_open = decoder_.incomplete();
  int wait_ms = timeout_ms;
  if (sequence_open && (wait_ms < 0 || wait_ms > sequence_wait_ms)) wait_ms = sequence_wait_ms;
  pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {wake_up_descriptor(), POLLIN, 0}};
  const int ready = ::poll(watched, 2, wait_ms);
  if (ready < 0) return false;  // interrupted by a signal: the caller looks again
  if (ready == 0) {
    if (sequence_open) decoder_.flush([this](const key_text& key) { hand_over(key); });
    return wait_ms == timeout_ms;
  }
  if ((watched[1].revents & POLLIN) != 0) handle_wake_ups();
  if ((watched[0].revents & POLLIN) != 0) {
    read_input();
  } else if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    ::raise(SIGHUP);
    ::_exit(128 + SIGHUP);
  }
  return false;
}

void terminal_front_end::pump(double max_wait, bool key_wanted) {
  // A key check polled back to back asks for a few milliseconds each time, but the
  // game cannot go on without a key: waking 200 times a second for nothing would
  // cost a percent or more of a core, so such a wait lasts longer. A key, a resize
  // or a signal still ends it at once.
  constexpr double least_wait_for_a_key = 0.1;
  if (key_wanted && max_wait >= 0 && max_wait < least_wait_for_a_key) max_wait = least_wait_for_a_key;
  const bool forever = max_wait < 0;
  const double deadline = forever ? 0.0 : now_seconds() + max_wait;
  key_handed_over_ = false;
  for (;;) {
    draw();
    if (key_handed_over_) return;
    if (forever || paused_) {
      wait_for_input(-1);
      continue;
    }
    const double left = deadline - now_seconds();
    const int timeout_ms = left <= 0 ? 0 : static_cast<int>(left * 1000.0 + 0.999);
    if (wait_for_input(timeout_ms) && !paused_ && !decoder_.incomplete() && now_seconds() >= deadline) return;
  }
}

void terminal_front_end::take_dialog_key(const key_text& key) {
  if (key == "\r" || key == "c" || key == "C") {
    dialog_answer_ = 1;
  } else if (key == "e" || key == "E" || key == no_character_key(key_code::escape)) {
    dialog_answer_ = 2;
  }
}

bool terminal_front_end::ask_runtime_error(int number, const std::string& message) {
  char first[96];
  std::snprintf(first, sizeof first, "Runtime error %d: ", number);
  std::string error_line = first + message;
  const std::string choice_line = "C or Enter: go on      E or Esc: end";
  constexpr int widest_text = screen_columns - 8;
  if (static_cast<int>(error_line.size()) > widest_text) error_line.resize(widest_text);
  int inner = static_cast<int>(std::max(error_line.size(), choice_line.size())) + 4;
  dialog_.width = inner + 2;
  dialog_.height = 7;
  dialog_.top = dialog_top_row;
  dialog_.left = (screen_columns - dialog_.width) / 2 + 1;
  auto framed = [inner](const std::string& text) {
    std::string row = "\xba  " + text;
    row.resize(static_cast<std::size_t>(inner) + 1, ' ');
    return row + "\xba";
  };
  dialog_.rows[0] = "\xc9" + std::string(static_cast<std::size_t>(inner), '\xcd') + "\xbb";
  dialog_.rows[1] = framed("");
  dialog_.rows[2] = framed(error_line);
  dialog_.rows[3] = framed("");
  dialog_.rows[4] = framed(choice_line);
  dialog_.rows[5] = framed("");
  dialog_.rows[6] = "\xc8" + std::string(static_cast<std::size_t>(inner), '\xcd') + "\xbc";
  dialog_.cursor_row = dialog_.top + 4;
  dialog_.cursor_column = dialog_.left + 3 + static_cast<int>(choice_line.size());
  dialog_.shown = true;
  dialog_answer_ = 0;
  // The model did not change, but the dialog must show.
  drawn_change_count_ = ~the_screen().change_count();

  while (dialog_answer_ == 0) {
    draw();
    wait_for_input(-1);
  }
  dialog_.shown = false;
  drawn_change_count_ = ~the_screen().change_count();  // restore the cells under it
  draw();
  return dialog_answer_ == 1;
}
