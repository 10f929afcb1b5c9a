// The terminal's modes, the signal handlers and the writes to the terminal. Ctrl+C, a
// hang-up, SIGTERM, SIGQUIT and the crashes restore the terminal inside the handler
// (write of a sequence made in advance, tcsetattr to the modes found at start) and
// then die of the same signal, so the shell sees the usual 128 + signal. Resizing,
// Ctrl+Z and SIGCONT only wake the main loop through a pipe.
#include "platform/terminal/terminal_modes.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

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

// All of the bytes, waiting while the terminal takes no more.
void write_waiting(const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return;
      pollfd out = {STDOUT_FILENO, POLLOUT, 0};
      if (::poll(&out, 1, -1) < 0 && errno != EINTR) return;
      continue;
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
}

// In a handler: what the terminal takes now, and never a wait for more, since nobody
// may be reading it (a stalled connection) and every signal is blocked here. The
// file description is shared with the shell, so its flags are put back at once.
void write_without_waiting(const char* bytes, std::size_t count) {
  const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
  if (flags < 0) return;
  const bool made_non_blocking = (flags & O_NONBLOCK) == 0;
  if (made_non_blocking && ::fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK) != 0) return;
  while (count > 0) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      break;
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
  if (made_non_blocking) ::fcntl(STDOUT_FILENO, F_SETFL, flags);
}

// The restore sequence and the modes found; a handler may not wait for the
// terminal, the end of the program waits until the terminal took it all.
void give_back(bool may_wait) {
  if (terminal_taken == 0) return;
  terminal_taken = 0;
  const int index = restore_index;
  const char* sequence = restore_sequences[index];
  const std::size_t length = static_cast<std::size_t>(restore_lengths[index]);
  if (may_wait) {
    write_waiting(sequence, length);
  } else {
    write_without_waiting(sequence, length);
  }
  ::tcsetattr(STDOUT_FILENO, may_wait ? TCSADRAIN : TCSANOW, &found_modes);
}

void on_ending_signal(int signal_number) {
  const int saved_errno = errno;
  give_back(false);
  errno = saved_errno;
  die_of_signal(signal_number);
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

void unblock(int signal_number) {
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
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

}  // namespace

bool note_found_modes() {
  if (::tcgetattr(STDOUT_FILENO, &found_modes) != 0) return false;
  program_modes = modes_for_the_game(found_modes);
  return true;
}

bool install_signal_handlers() {
  if (::pipe(wake_pipe) != 0) return false;
  for (int fd : wake_pipe) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  stack_t alternate {};
  alternate.ss_sp = signal_stack;
  alternate.ss_size = sizeof signal_stack;
  ::sigaltstack(&alternate, nullptr);
  for (int s : ending_signals) catch_signal(s, on_ending_signal, 0);
  for (int s : crash_signals) catch_signal(s, on_ending_signal, SA_ONSTACK | SA_RESETHAND);
  for (int s : wake_signals) catch_signal(s, on_wake_signal, SA_RESTART);
  return true;
}

int wake_up_descriptor() { return wake_pipe[0]; }

void set_restore_sequence(const std::string& sequence) {
  const std::size_t length = sequence.size() < restore_capacity ? sequence.size() : restore_capacity;
  const int next = 1 - restore_index;
  std::memcpy(restore_sequences[next], sequence.data(), length);
  restore_lengths[next] = static_cast<std::sig_atomic_t>(length);
  restore_index = next;
}

void take_terminal_modes() {
  terminal_taken = 1;
  ::tcsetattr(STDOUT_FILENO, TCSADRAIN, &program_modes);
}

void give_back_terminal_modes() { give_back(true); }

bool terminal_modes_taken() { return terminal_taken != 0; }

void stop_program_here() {
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  struct sigaction ours {};
  ::sigaction(SIGTSTP, &default_action, &ours);
  unblock(SIGTSTP);
  ::raise(SIGTSTP);
  ::sigaction(SIGTSTP, &ours, nullptr);
}

void die_of_signal(int signal_number) {
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  ::sigaction(signal_number, &default_action, nullptr);
  unblock(signal_number);
  ::raise(signal_number);
  ::_exit(128 + signal_number);
}

void write_to_terminal(const std::string& bytes) { write_waiting(bytes.data(), bytes.size()); }
