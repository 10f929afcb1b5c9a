#include "platform/terminal/terminal_front_end.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

// Signals. Ctrl+C, a hang-up, SIGTERM, SIGQUIT and the crashes restore the terminal
// inside the handler with async-signal-safe calls only (write of a sequence made in
// advance, tcsetattr to the modes found at start) and then die of the same signal,
// so the shell sees the usual 128 + signal. Resizing, Ctrl+Z and SIGCONT only wake
// the main loop through a pipe; ncurses is never called from a handler.
namespace {

constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int crash_signals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int wake_signals[] = {SIGWINCH, SIGTSTP, SIGCONT};

// 1 while the terminal is in the program's modes and needs restoring.
volatile std::sig_atomic_t terminal_taken = 0;
termios found_modes;
int wake_pipe[2] = {-1, -1};

// Two buffers so that the main loop can write a new sequence while a handler may
// read the other; restore_index says which one is whole.
constexpr std::size_t restore_capacity = 512;
char restore_sequences[2][restore_capacity];
volatile std::sig_atomic_t restore_lengths[2] = {0, 0};
volatile std::sig_atomic_t restore_index = 0;

alignas(16) char signal_stack[64 * 1024];

void write_all(int fd, const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = ::write(fd, bytes, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
}

void restore_terminal_in_handler() {
  if (terminal_taken == 0) return;
  terminal_taken = 0;
  const int index = restore_index;
  write_all(STDOUT_FILENO, restore_sequences[index], static_cast<std::size_t>(restore_lengths[index]));
  ::tcsetattr(STDOUT_FILENO, TCSANOW, &found_modes);
}

[[noreturn]] void die_of(int signal_number) {
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  ::sigaction(signal_number, &default_action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal_number);
  ::_exit(128 + signal_number);
}

void on_ending_signal(int signal_number) {
  restore_terminal_in_handler();
  die_of(signal_number);
}

void on_wake_signal(int signal_number) {
  const int saved_errno = errno;
  const char code = signal_number == SIGWINCH ? 'W' : signal_number == SIGTSTP ? 'T' : 'C';
  if (wake_pipe[1] >= 0) {
    [[maybe_unused]] const ssize_t ignored = ::write(wake_pipe[1], &code, 1);
  }
  errno = saved_errno;
}

void catch_signal(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigfillset(&action.sa_mask);
  action.sa_flags = flags;
  ::sigaction(signal_number, &action, nullptr);
}

void install_signal_handlers() {
  stack_t alternate {};
  alternate.ss_sp = signal_stack;
  alternate.ss_size = sizeof signal_stack;
  ::sigaltstack(&alternate, nullptr);
  for (int s : ending_signals) catch_signal(s, on_ending_signal, 0);
  for (int s : crash_signals) catch_signal(s, on_ending_signal, SA_ONSTACK | SA_RESETHAND);
  for (int s : wake_signals) catch_signal(s, on_wake_signal, SA_RESTART);
}

bool open_wake_pipe() {
  if (::pipe(wake_pipe) != 0) return false;
  for (int fd : wake_pipe) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  return true;
}

// A terminfo string, or empty when the terminal lacks it.
std::string capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

// What endwin sends, made ready for a handler: cancel any sequence cut off half way,
// attributes off, the whole screen as scroll region, cursor to the bottom line,
// cursor shown, and back to the main screen.
void prepare_restore_sequence() {
  std::string sequence = "\x18";
  sequence += capability("sgr0");
  const std::string region = capability("csr");
  if (!region.empty()) sequence += tiparm(region.c_str(), 0, LINES - 1);
  const std::string move = capability("cup");
  if (!move.empty()) sequence += tiparm(move.c_str(), LINES - 1, 0);
  sequence += capability("cnorm");
  sequence += capability("rmcup");
  if (sequence.size() > restore_capacity) sequence.resize(restore_capacity);
  const int next = 1 - restore_index;
  std::memcpy(restore_sequences[next], sequence.data(), sequence.size());
  restore_lengths[next] = static_cast<std::sig_atomic_t>(sequence.size());
  restore_index = next;
}

// A locale that names no character set at all ("C", "POSIX") is taken as UTF-8, as
// today's terminals are; an explicit other character set is respected.
bool choose_character_set() {
  const char* chosen = std::setlocale(LC_CTYPE, "");
  const char* name = chosen != nullptr ? chosen : "C";
  if (std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0) {
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "C");
  }
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

// Outside UTF-8 only ASCII can be trusted; the frame of the dialog keeps its shape.
wchar_t fallback_glyph(unsigned char byte) {
  if (byte >= 0x20 && byte < 0x7f) return byte;
  switch (byte) {
    case 0x00: return L' ';
    case 0xb3: case 0xba: return L'|';
    case 0xc4: case 0xcd: return L'-';
    case 0xc9: case 0xbb: case 0xc8: case 0xbc: case 0xda: case 0xbf: case 0xc0: case 0xd9: return L'+';
    default: return L'?';
  }
}

constexpr int dialog_top_row = 10;  // 1-based row of the dialog's top frame

}  // namespace

bool terminal_front_end::start(std::string& error) {
  utf8_ = choose_character_set();
  decoder_ = key_decoder(utf8_);
  if (::tcgetattr(STDOUT_FILENO, &found_modes) != 0) {
    error = "cannot read the terminal modes";
    return false;
  }
  if (!open_wake_pipe()) {
    error = "cannot make a pipe";
    return false;
  }
  // Before newterm, so that ncurses leaves these signals to us.
  install_signal_handlers();
  if (newterm(nullptr, stdout, stdin) == nullptr) {
    const char* type = std::getenv("TERM");
    error = std::string("cannot use the terminal type \"") + (type != nullptr ? type : "") + "\"";
    return false;
  }
  terminal_taken = 1;
  prepare_restore_sequence();

  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  typeahead(-1);  // keys are ours to read; never cut a drawing short for them
  idlok(stdscr, TRUE);
  // Ctrl+S, Ctrl+Q, Ctrl+V and Ctrl+O reach the program; Ctrl+C, Ctrl+Z and the quit
  // key stay signals.
  termios modes;
  if (::tcgetattr(STDOUT_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    modes.c_lflag &= ~static_cast<tcflag_t>(IEXTEN);
    ::tcsetattr(STDOUT_FILENO, TCSANOW, &modes);
    def_prog_mode();
  }
  // start_color makes pair 0 white (light grey) on black. Drawing in pair 0 keeps the
  // terminal in the attributes that ncurses returns to after every update, so a typed
  // key costs the key's byte and no attribute changes.
  if (has_colors()) start_color();
  take_size();
  return true;
}

double terminal_front_end::now_seconds() {
  timespec now {};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void terminal_front_end::beep() {
  ::beep();
}

void terminal_front_end::exit_program(int status) {
  if (terminal_taken != 0) {
    terminal_taken = 0;
    endwin();
  }
  std::fflush(stdout);
  std::exit(status);
}

void terminal_front_end::take_size() {
  winsize size {};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != LINES || size.ws_col != COLS)) {
    resizeterm(size.ws_row, size.ws_col);
  }
  too_small_ = LINES < screen_rows || COLS < screen_columns;
  shadow_valid_ = false;
  full_repaint_ = true;
  prepare_restore_sequence();
}

// Ctrl+Z: give the terminal back, stop, and on return take it again and draw all.
void terminal_front_end::suspend_program() {
  endwin();
  terminal_taken = 0;
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  struct sigaction ours {};
  ::sigaction(SIGTSTP, &default_action, &ours);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(SIGTSTP);
  ::sigaction(SIGTSTP, &ours, nullptr);
  // What woke us while stopped (SIGCONT, resizes) is covered by taking the size now.
  char codes[64];
  while (::read(wake_pipe[0], codes, sizeof codes) > 0) {
  }
  // The next doupdate takes the program's modes back and repaints the whole screen.
  take_size();
}

void terminal_front_end::handle_wake_ups() {
  char codes[64];
  bool resized = false;
  bool continued = false;
  bool stop = false;
  for (;;) {
    const ssize_t got = ::read(wake_pipe[0], codes, sizeof codes);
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
  if (continued && terminal_taken != 0) {
    // Stopped by someone else (SIGSTOP): the shell may have changed the modes.
    reset_prog_mode();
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

void terminal_front_end::put_cell(int row, int column, unsigned char byte) {
  const wchar_t glyph[2] = {utf8_ ? static_cast<wchar_t>(cp437_glyph(byte)) : fallback_glyph(byte), L'\0'};
  cchar_t cell;
  setcchar(&cell, glyph, A_NORMAL, 0, nullptr);
  mvadd_wch(row - 1, column - 1, &cell);
}

void terminal_front_end::draw_size_notice() {
  erase();
  char notice[96];
  std::snprintf(notice, sizeof notice, "Please make the terminal at least %d x %d (it is %d x %d).", screen_columns,
                screen_rows, COLS, LINES);
  mvaddnstr(0, 0, notice, LINES * COLS - 1);
  notice_shown_ = true;
}

void terminal_front_end::draw() {
  const text_screen& screen = the_screen();
  const bool changed = screen.change_count() != drawn_change_count_;
  if (!changed && !full_repaint_) return;

  if (too_small_) {
    if (full_repaint_ || !notice_shown_) {
      draw_size_notice();
      if (full_repaint_) clearok(curscr, TRUE);
      full_repaint_ = false;
      terminal_taken = 1;
      refresh();
    }
    return;
  }
  if (notice_shown_) {
    erase();
    notice_shown_ = false;
    shadow_valid_ = false;
  }

  // Scrolled rows move with the terminal's own scrolling, not by a repaint.
  if (shadow_valid_ && !full_repaint_ && screen.clear_count() == drawn_clear_count_ &&
      screen.scroll_count() > drawn_scroll_count_) {
    const std::uint64_t by = screen.scroll_count() - drawn_scroll_count_;
    if (by < static_cast<std::uint64_t>(scrolling_rows)) {
      const int n = static_cast<int>(by);
      scrollok(stdscr, TRUE);
      setscrreg(0, scrolling_rows - 1);
      scrl(n);
      setscrreg(0, LINES - 1);
      scrollok(stdscr, FALSE);
      for (int r = 0; r + n < scrolling_rows; ++r) shadow_[r] = shadow_[r + n];
      for (int r = scrolling_rows - n; r < scrolling_rows; ++r) shadow_[r].fill(' ');
    }
  }

  for (int row = 1; row <= screen_rows; ++row) {
    auto& drawn = shadow_[row - 1];
    for (int column = 1; column <= screen_columns; ++column) {
      const unsigned char byte = wanted_cell(row, column);
      if (!shadow_valid_ || drawn[column - 1] != byte) {
        put_cell(row, column, byte);
        drawn[column - 1] = byte;
      }
    }
  }
  shadow_valid_ = true;

  if (dialog_.shown) {
    move(dialog_.cursor_row - 1, dialog_.cursor_column - 1);
  } else {
    move(screen.cursor_row() - 1, screen.cursor_column() - 1);
  }
  if (full_repaint_) clearok(curscr, TRUE);
  full_repaint_ = false;
  terminal_taken = 1;
  refresh();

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
  pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {wake_pipe[0], POLLIN, 0}};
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
  full_repaint_ = false;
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
