#include "platform/terminal/terminal_front_end.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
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
#include "platform/terminal/terminfo.h"

// Signals. Ctrl+C, a hang-up, SIGTERM, SIGQUIT and the crashes restore the terminal
// inside the handler with async-signal-safe calls only (write of a sequence made in
// advance, tcsetattr to the modes found at start) and then die of the same signal,
// so the shell sees the usual 128 + signal. Resizing, Ctrl+Z and SIGCONT only wake
// the main loop through a pipe; nothing else is done in a handler.
namespace {

constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int crash_signals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int wake_signals[] = {SIGWINCH, SIGTSTP, SIGCONT};

// 1 while the terminal is in the program's modes and needs restoring.
volatile std::sig_atomic_t terminal_taken = 0;
termios found_modes;
termios program_modes;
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

// The modes the game runs in: keys one at a time and unechoed; Ctrl+C, Ctrl+Z and the
// quit key stay signals; Ctrl+S, Ctrl+Q, Ctrl+V and Ctrl+O reach the program; no
// output processing, so that every byte written is one the program chose.
termios modes_for_the_game(const termios& found) {
  termios modes = found;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP);
  modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  modes.c_lflag |= ISIG;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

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
  if (::tcgetattr(STDOUT_FILENO, &found_modes) != 0) {
    error = "cannot read the terminal modes";
    return false;
  }
  if (!terminfo_load(STDOUT_FILENO)) {
    const char* type = std::getenv("TERM");
    error = std::string("cannot use the terminal type \"") + (type != nullptr ? type : "") + "\"";
    return false;
  }
  move_format_ = terminfo_string("cup");
  clear_code_ = terminfo_string("clear");
  if (move_format_.empty() || clear_code_.empty()) {
    error = "the terminal cannot move its cursor or clear its screen";
    return false;
  }
  if (!open_wake_pipe()) {
    error = "cannot make a pipe";
    return false;
  }
  program_modes = modes_for_the_game(found_modes);

  terminal_codes codes;
  const std::string move_format = move_format_;
  codes.move = [move_format](int row, int column) { return terminfo_apply(move_format, row, column); };
  const std::string column_format = terminfo_string("hpa");
  if (!column_format.empty()) {
    codes.move_to_column = [column_format](int column) { return terminfo_apply(column_format, column); };
  }
  codes.clear = clear_code_;
  codes.carriage_return = terminfo_string("cr");
  codes.down = terminfo_string("cud1");
  codes.up = terminfo_string("cuu1");
  codes.left = terminfo_string("cub1");
  region_format_ = terminfo_string("csr");
  // Without a scroll region the terminal's scrolling would move row 25 too.
  if (!region_format_.empty()) codes.scroll_up = terminfo_string("ind");
  codes.auto_margin = terminfo_flag("am");
  codes.eat_newline_glitch = terminfo_flag("xenl");
  // A terminal that wraps at once after column 80 would scroll when row 24 or 25 is
  // written to its end: there the margins go off while the game runs.
  std::string margins_off;
  if (codes.auto_margin && !codes.eat_newline_glitch) {
    margins_off = terminfo_string("rmam");
    margins_on_ = terminfo_string("smam");
    if (!margins_off.empty() && !margins_on_.empty()) {
      codes.auto_margin = false;
    } else {
      margins_off.clear();
      margins_on_.clear();
    }
  }
  codes.utf8 = utf8_;
  painter_ = screen_painter(std::move(codes));
  region_codes_ = terminfo_apply(region_format_, 0, scrolling_rows - 1);

  // Light grey on black, set once and never changed; only where clearing fills with
  // the colour set (bce), or blanks would show the terminal's own background.
  enter_codes_ = terminfo_string("smcup");
  const std::string foreground = terminfo_string("setaf");
  const std::string background = terminfo_string("setab");
  if (terminfo_number("colors") >= 8 && terminfo_flag("bce") && !foreground.empty() && !background.empty()) {
    enter_codes_ += terminfo_apply(foreground, 7) + terminfo_apply(background, 0);
  }
  enter_codes_ += margins_off + terminfo_string("cnorm");
  bell_code_ = terminfo_string("bel");

  install_signal_handlers();
  take_size();
  take_terminal();
  // The cleared screen shows at once; the game draws on it when it first waits.
  std::string out = enter_codes_;
  if (!too_small_) {
    out += region_codes_ + clear_code_;
    painter_.assume_cleared();
    full_repaint_ = false;
  }
  write_out(out);
  return true;
}

void terminal_front_end::write_out(const std::string& bytes) {
  if (!bytes.empty()) write_all(STDOUT_FILENO, bytes.data(), bytes.size());
}

// Made in advance for the signal handlers: cancel any sequence cut off half way,
// attributes off, the whole screen as scroll region, cursor to the bottom row,
// cursor shown, and back to the main screen.
void terminal_front_end::prepare_restore_sequence() {
  std::string sequence = "\x18";
  sequence += terminfo_string("sgr0");
  sequence += terminfo_apply(region_format_, 0, lines_ - 1);
  sequence += terminfo_apply(move_format_, lines_ - 1, 0);
  sequence += margins_on_;
  sequence += terminfo_string("cnorm");
  sequence += terminfo_string("rmcup");
  if (sequence.size() > restore_capacity) sequence.resize(restore_capacity);
  const int next = 1 - restore_index;
  std::memcpy(restore_sequences[next], sequence.data(), sequence.size());
  restore_lengths[next] = static_cast<std::sig_atomic_t>(sequence.size());
  restore_index = next;
}

void terminal_front_end::take_terminal() {
  terminal_taken = 1;
  ::tcsetattr(STDOUT_FILENO, TCSADRAIN, &program_modes);
}

void terminal_front_end::give_back_terminal() {
  if (terminal_taken == 0) return;
  terminal_taken = 0;
  const int index = restore_index;
  write_all(STDOUT_FILENO, restore_sequences[index], static_cast<std::size_t>(restore_lengths[index]));
  ::tcsetattr(STDOUT_FILENO, TCSADRAIN, &found_modes);
}

double terminal_front_end::now_seconds() {
  timespec now {};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void terminal_front_end::beep() {
  draw();
  if (terminal_taken != 0) write_out(bell_code_);
}

void terminal_front_end::present() { draw(); }

void terminal_front_end::exit_program(int status) {
  give_back_terminal();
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
  prepare_restore_sequence();
}

// Ctrl+Z: give the terminal back, stop, and on return take it again and draw all.
void terminal_front_end::suspend_program() {
  give_back_terminal();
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
  take_terminal();
  enter_again_ = true;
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
    // Stopped by someone else (SIGSTOP): the shell may have changed the modes and
    // the screen.
    take_terminal();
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
  out += terminfo_apply(region_format_, 0, lines_ - 1);
  out += clear_code_;
  const std::size_t length = std::strlen(notice);
  const std::size_t width = static_cast<std::size_t>(columns_);
  const std::size_t room = static_cast<std::size_t>(lines_) * width - 1;
  for (std::size_t at = 0, row = 0; at < length && at < room; at += width, ++row) {
    out += terminfo_apply(move_format_, static_cast<int>(row), 0);
    out.append(notice + at, std::min({width, length - at, room - at}));
  }
}

void terminal_front_end::draw() {
  if (terminal_taken == 0) return;
  const text_screen& screen = the_screen();
  const bool changed = screen.change_count() != drawn_change_count_;
  if (!changed && !full_repaint_ && !enter_again_) return;

  std::string out;
  if (enter_again_) out += enter_codes_;
  enter_again_ = false;
  if (too_small_) {
    if (full_repaint_ || !notice_shown_) draw_size_notice(out);
    notice_shown_ = true;
    full_repaint_ = false;
    painter_.forget();
    write_out(out);
    return;
  }

  int scrolled = 0;
  if (full_repaint_ || notice_shown_) {
    // The size changed or the terminal was away: its scroll region may be gone too.
    out += region_codes_;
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
  write_out(out);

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
