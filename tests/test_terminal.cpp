// The terminal front end: the decoding of typed bytes into keys, the painter's bytes
// replayed through an emulated terminal, and the real program in a real terminal (a
// pseudo-terminal of the test's own, and tmux on a private server for what the
// screen shows).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/screen_painter.h"
#include "platform/text_screen.h"
#include "tests/emulated_terminal.h"
#include "tests/tmux_terminal.h"

namespace {

// ---------------------------------------------------------------------------
// Key decoding

std::vector<key_text> decode(const std::vector<std::string>& chunks) {
  key_decoder decoder;
  std::vector<key_text> keys;
  auto keep = [&keys](const key_text& key) { keys.push_back(key); };
  for (const std::string& chunk : chunks) decoder.feed(chunk.data(), chunk.size(), keep);
  decoder.flush(keep);
  return keys;
}

key_text nc(unsigned char code) { return no_character_key(code); }

struct decode_case {
  const char* name;
  std::vector<std::string> chunks;
  std::vector<key_text> keys;
};

TEST(key_decoder, bytes_become_the_keys_of_the_game) {
  const decode_case cases[] = {
      {"letters and digits", {"aZ7 "}, {"a", "Z", "7", " "}},
      {"enter as CR and as LF", {"\r\n"}, {"\r", "\r"}},
      {"backspace as DEL and as BS", {"\x7f\x08"}, {"\b", "\b"}},
      {"tab", {"\t"}, {"\t"}},
      {"a control byte gives no character", {"\x01"}, {nc(0x01)}},
      {"ctrl+s is the pause key", {"\x13"}, {nc(key_code::pause)}},
      {"a NUL byte", {std::string(1, '\0')}, {nc(0x00)}},
      {"arrows in normal mode", {"\x1b[A\x1b[B\x1b[C\x1b[D"},
       {nc(key_code::up), nc(key_code::down), nc(key_code::right), nc(key_code::left)}},
      {"arrows in application mode", {"\x1bOA\x1bOD"}, {nc(key_code::up), nc(key_code::left)}},
      {"an arrow with a modifier", {"\x1b[1;5C"}, {nc(key_code::right)}},
      {"function keys", {"\x1bOP\x1b[15~\x1b[24~"}, {nc(key_code::f1), nc(key_code::f1 + 4), nc(key_code::f12)}},
      {"editing keys", {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~"},
       {nc(key_code::insert), nc(key_code::del), nc(key_code::page_up), nc(key_code::page_down)}},
      {"an unknown sequence is one key", {"\x1b[99~x"}, {nc(key_code::unknown), "x"}},
      {"alt with a letter is one key", {"\x1b" "a"}, {nc(key_code::unknown)}},
      {"a lone esc at the end", {"\x1b"}, {nc(key_code::escape)}},
      {"esc before enter", {"\x1b\r"}, {nc(key_code::escape), "\r"}},
      {"keys around a sequence", {"ab\x1b[Bc"}, {"a", "b", nc(key_code::down), "c"}},
      {"a sequence cut between reads", {"\x1b[", "1;2", "A"}, {nc(key_code::up)}},
      {"utf-8 with a byte in the code page", {"\xc3\xa9\xc3\x84\xe2\x96\x91\xc2\xa0"},
       {"\x82", "\x8e", "\xb0", "\xff"}},
      {"utf-8 cut between reads", {"\xc3", "\xa9"}, {"\x82"}},
      {"utf-8 without a byte in the code page", {"\xe2\x82\xac\xf0\x9f\x98\x80"}, {nc(0), nc(0)}},
      {"utf-8 for a control code's glyph gives no character", {"\xe2\x99\xaa"}, {nc(0)}},
      {"broken utf-8 is dropped", {"\xff" "a\xc3" "b\xe0\x80\xaf"}, {"a", "b"}},
      {"a cut utf-8 character at the end is dropped", {"a\xe2\x96"}, {"a"}},
  };
  for (const decode_case& c : cases) {
    EXPECT_EQ(decode(c.chunks), c.keys) << c.name;
  }
}

TEST(key_decoder, holds_an_open_sequence_until_flushed) {
  key_decoder decoder;
  std::vector<key_text> keys;
  auto keep = [&keys](const key_text& key) { keys.push_back(key); };
  decoder.feed("x\x1b", 2, keep);
  EXPECT_EQ(keys, std::vector<key_text>{"x"});
  EXPECT_TRUE(decoder.incomplete());
  decoder.flush(keep);
  EXPECT_FALSE(decoder.incomplete());
  EXPECT_EQ(keys, (std::vector<key_text>{"x", nc(key_code::escape)}));
}

// Without UTF-8 the bytes from 128 up have no known character.
TEST(key_decoder, outside_utf8_high_bytes_give_no_character) {
  key_decoder decoder(false);
  std::vector<key_text> keys;
  decoder.feed("\xc3\xa9", 2, [&keys](const key_text& key) { keys.push_back(key); });
  EXPECT_EQ(keys, (std::vector<key_text>{nc(0), nc(0)}));
}

// Random prints (every byte value, long and short texts, line ends), moves, clears
// and single cells, painted after one to three steps: the terminal always shows the
// model, for full and lean codes, with and without the pending wrap, outside UTF-8.
TEST(screen_painter, the_terminal_shows_the_model_after_any_steps) {
  struct variant {
    const char* name;
    bool lean;
    bool eat_newline_glitch;
    bool utf8;
  };
  const variant variants[] = {
      {"xterm", false, true, true},
      {"no optional moves", true, true, true},
      {"wrap at once", false, false, true},
      {"not utf-8", false, true, false},
  };
  for (const variant& v : variants) {
    SCOPED_TRACE(v.name);
    painted_screen screen(xterm_codes(v.lean, v.eat_newline_glitch, v.utf8));
    paint_random_steps(screen, 3000);
    EXPECT_EQ(screen.terminal().whole_screen_scrolls(), 0) << "row 25 scrolled";
  }
}

// What one change costs: the same as a terminal's own echo for a typed key, three
// bytes for Backspace, and for a new line at the bottom its characters, one line
// feed (the terminal's own scrolling) and the return to column 1.
TEST(screen_painter, a_change_costs_about_what_it_shows) {
  painted_screen screen;
  for (int i = 0; i < 30; ++i) screen.model.print("line " + std::to_string(i), true);
  screen.model.print("COMMAND? ", false);
  screen.paint();
  ASSERT_TRUE(screen.matches());

  screen.model.print("a", false);
  EXPECT_EQ(screen.paint(), "a");
  screen.model.print("b", false);
  EXPECT_EQ(screen.paint(), "b");
  // Backspace as the line input does it: the cell blanked, the cursor back on it.
  screen.model.put_cell(24, 11, ' ');
  screen.model.locate(24, 11);
  EXPECT_EQ(screen.paint(), "\b \b");
  ASSERT_TRUE(screen.matches());

  screen.model.end_line();
  screen.model.print("The RAT has gnawed through your ropes!", true);
  EXPECT_EQ(screen.paint(), "\n\rThe RAT has gnawed through your ropes!\n\r");
  ASSERT_TRUE(screen.matches());
  screen.model.print("You find yourself in the BRIG", true);
  EXPECT_EQ(screen.paint(), "You find yourself in the BRIG\n\r");
  ASSERT_TRUE(screen.matches());
  // Nothing changed: nothing written.
  EXPECT_EQ(screen.paint(), "");
}

// A clear sends the clear code and then only the cells that are not blank.
TEST(screen_painter, a_cleared_screen_is_cleared_then_drawn_where_not_blank) {
  painted_screen screen;
  for (int i = 0; i < 30; ++i) screen.model.print(std::string(70, 'x'), true);
  screen.paint();
  screen.model.clear();
  screen.model.locate(12, 12);
  screen.model.print("ONE MOMENT PLEASE . . . .", false);
  EXPECT_EQ(screen.paint(), "\x1b[H\x1b[2J\x1b[12;12HONE MOMENT PLEASE . . . .");
  EXPECT_TRUE(screen.matches());
}

// Without the pending wrap, writing the last cell of row 24 would scroll rows 1 to
// 24: it is written with the scroll region opened to the whole screen. The last cell
// of row 25 would scroll the whole screen, and is left alone.
TEST(screen_painter, writes_the_last_cell_of_row_24_without_scrolling) {
  painted_screen screen(xterm_codes(false, false));
  screen.model.locate(23, 1);
  screen.model.print("top", false);
  screen.model.locate(24, 1);
  screen.model.print(std::string(80, 'y'), false);
  screen.model.locate(25, 1);
  screen.model.print(std::string(80, 'z'), false);
  screen.model.locate(1, 1);
  screen.paint();
  EXPECT_TRUE(screen.matches());
  EXPECT_EQ(screen.terminal().whole_screen_scrolls(), 0);
  EXPECT_EQ(screen.terminal().row_text(22).substr(0, 4), U"top ");
  EXPECT_EQ(screen.terminal().row_text(23), std::u32string(80, U'y'));
  EXPECT_EQ(screen.terminal().row_text(24), std::u32string(79, U'z') + U" ");
  // Rows 1 to 24 are the scroll region again: a new line at the bottom leaves row 25.
  screen.model.locate(24, 1);
  screen.model.end_line();
  screen.model.print("new", false);
  screen.paint();
  EXPECT_TRUE(screen.matches());
  EXPECT_EQ(screen.terminal().row_text(22), std::u32string(80, U'y'));
  EXPECT_EQ(screen.terminal().row_text(24), std::u32string(79, U'z') + U" ");
}

// ---------------------------------------------------------------------------
// The real program in a pseudo-terminal of the test's own

using clock_type = std::chrono::steady_clock;

class pty_program {
 public:
  ~pty_program() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
  }

  // Starts the program as the leader of a new session on the pty, 80 x 25.
  bool start() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return false;
    const char* slave_name = ::ptsname(master_);
    if (slave_name == nullptr) return false;
    slave_ = ::open(slave_name, O_RDWR | O_NOCTTY);
    if (slave_ < 0) return false;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ::ioctl(master_, TIOCSWINSZ, &size);
    if (::tcgetattr(slave_, &modes_before_) != 0) return false;
    pid_ = ::fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      ::setsid();
      ::ioctl(slave_, TIOCSCTTY, 0);
      ::dup2(slave_, 0);
      ::dup2(slave_, 1);
      ::dup2(slave_, 2);
      ::close(master_);
      ::setenv("TERM", "xterm-256color", 1);
      ::execl(TALVIR_BINARY, TALVIR_BINARY, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    return true;
  }

  // Reads what the program writes until text shows or the time is up.
  bool read_until(const std::string& text, double seconds = 10.0) {
    const auto end = clock_type::now() + std::chrono::duration<double>(seconds);
    while (output_.find(text, searched_from_) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - clock_type::now()).count();
      if (left <= 0 || !read_some(static_cast<int>(left))) return false;
    }
    searched_from_ = output_.find(text, searched_from_) + text.size();
    return true;
  }

  // Reads until the program has written nothing for quiet_ms; returns what came.
  std::string read_quiet(int quiet_ms = 200) {
    const std::size_t from = output_.size();
    while (read_some(quiet_ms)) {
    }
    searched_from_ = output_.size();
    return output_.substr(from);
  }

  void send(const std::string& bytes) { [[maybe_unused]] ssize_t ignored = ::write(master_, bytes.data(), bytes.size()); }
  void signal(int number) { ::kill(pid_, number); }

  // Waits for the program to end; returns the wait status, or -1 on timeout.
  int wait_end(double seconds = 5.0) {
    const auto end = clock_type::now() + std::chrono::duration<double>(seconds);
    while (clock_type::now() < end) {
      read_some(20);
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        read_some(20);
        return status;
      }
    }
    return -1;
  }

  bool modes_restored() {
    termios after{};
    if (::tcgetattr(slave_, &after) != 0) return false;
    return after.c_iflag == modes_before_.c_iflag && after.c_oflag == modes_before_.c_oflag &&
           after.c_lflag == modes_before_.c_lflag && after.c_cflag == modes_before_.c_cflag &&
           std::memcmp(after.c_cc, modes_before_.c_cc, sizeof after.c_cc) == 0;
  }

  const std::string& output() const { return output_; }

 private:
  bool read_some(int timeout_ms) {
    pollfd watched{master_, POLLIN, 0};
    if (::poll(&watched, 1, timeout_ms) <= 0) return false;
    char buffer[4096];
    const ssize_t got = ::read(master_, buffer, sizeof buffer);
    if (got <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  termios modes_before_{};
  std::string output_;
  std::size_t searched_from_ = 0;
};

const char name_prompt[] = "YOUR NAME-NUMBER PLEASE? ";

// The echo of a typed key costs what a terminal's own echo costs.
TEST(real_terminal, a_typed_key_writes_one_byte_and_backspace_three) {
  pty_program program;
  ASSERT_TRUE(program.start());
  ASSERT_TRUE(program.read_until(name_prompt));
  program.read_quiet();
  program.send("a");
  EXPECT_EQ(program.read_quiet(), "a");
  program.send("b");
  EXPECT_EQ(program.read_quiet(), "b");
  program.send("\x7f");
  EXPECT_LE(program.read_quiet().size(), 3u);
  program.signal(SIGTERM);
  EXPECT_NE(program.wait_end(), -1);
}

// The waiting message is on the terminal, at row 12, column 12, before the
// instruction screen clears it, though the game never waits in between.
TEST(real_terminal, the_waiting_message_shows_before_the_instruction_screen) {
  pty_program program;
  ASSERT_TRUE(program.start());
  ASSERT_TRUE(program.read_until(name_prompt));
  program.send("x\r");
  ASSERT_TRUE(program.read_until("WELCOME TO TALVIR ISLAND"));
  program.read_quiet(100);
  emulated_terminal terminal;
  terminal.feed(program.output());
  bool shown = false;
  for (const std::vector<std::u32string>& screen : terminal.before_clears()) {
    shown = shown || screen[11].substr(0, 36) == U"           ONE MOMENT PLEASE . . . .";
  }
  EXPECT_TRUE(shown) << "the message never reached the terminal";
  program.signal(SIGTERM);
  EXPECT_NE(program.wait_end(), -1);
}

// Wherever the game waits, ending it by a signal or by Ctrl+C gives the terminal
// back as it was found: the modes, the main screen, the cursor and the attributes.
TEST(real_terminal, ending_by_a_signal_restores_the_terminal) {
  struct ending {
    const char* name;
    int signal;       // sent to the program, or 0 for Ctrl+C typed
    bool at_intro;    // at the instruction screen's key wait, else at the name prompt
  };
  const ending endings[] = {
      {"ctrl+c at the name prompt", 0, false},  {"ctrl+c at the instruction screen", 0, true},
      {"SIGTERM at the name prompt", SIGTERM, false}, {"SIGHUP at the instruction screen", SIGHUP, true},
      {"SIGQUIT at the name prompt", SIGQUIT, false}, {"SIGSEGV at the instruction screen", SIGSEGV, true},
      {"SIGABRT at the name prompt", SIGABRT, false},
  };
  for (const ending& e : endings) {
    SCOPED_TRACE(e.name);
    pty_program program;
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.read_until(name_prompt));
    if (e.at_intro) {
      program.send("x\r");
      ASSERT_TRUE(program.read_until("WELCOME TO TALVIR ISLAND"));
    }
    program.read_quiet(100);
    if (e.signal == 0) {
      program.send("\x03");
    } else {
      program.signal(e.signal);
    }
    const int status = program.wait_end();
    ASSERT_NE(status, -1) << "the program did not end";
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), e.signal == 0 ? SIGINT : e.signal);
    EXPECT_TRUE(program.modes_restored());
    const std::string& out = program.output();
    const std::size_t entered = out.rfind("\x1b[?1049h");
    const std::size_t left = out.rfind("\x1b[?1049l");
    ASSERT_NE(entered, std::string::npos);
    ASSERT_NE(left, std::string::npos);
    EXPECT_GT(left, entered) << "still on the alternate screen";
    EXPECT_NE(out.find("\x1b[?25h", entered), std::string::npos) << "cursor not shown again";
    EXPECT_NE(out.find("\x1b[m", out.rfind("\x18")), std::string::npos) << "attributes not reset";
  }
}

TEST(real_terminal, refuses_to_run_without_a_terminal) {
  const std::string command = std::string("'") + TALVIR_BINARY + "' </dev/null 2>&1 >/dev/null; echo status $?";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  ::pclose(pipe);
  EXPECT_EQ(output, "talvir: standard input and output must be a terminal\nstatus 1\n");
}

// ---------------------------------------------------------------------------
// The real program under tmux: what the screen shows

TEST(real_terminal, name_prompt_typed_glyphs_pause_and_the_instruction_screen) {
  if (!tmux_test::tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  tmux_test::tmux_terminal screen("prompt");
  ASSERT_TRUE(screen.start(tmux_test::quoted(TALVIR_BINARY)));
  EXPECT_EQ(screen.wait_for_row(1, "YOUR NAME-NUMBER PLEASE?"), "YOUR NAME-NUMBER PLEASE?");
  // A typed character of the code page comes back as its glyph.
  screen.type_key("\xc3\xa9t\xc3\xa9");
  EXPECT_EQ(screen.wait_for_row(1, "YOUR NAME-NUMBER PLEASE? \xc3\xa9t\xc3\xa9"),
            "YOUR NAME-NUMBER PLEASE? \xc3\xa9t\xc3\xa9");
  // Ctrl+S pauses; the key that ends the pause is not passed on.
  screen.send_keys("C-s");
  screen.type_key("x");
  screen.type_key("y");
  EXPECT_EQ(screen.wait_for_row(1, "YOUR NAME-NUMBER PLEASE? \xc3\xa9t\xc3\xa9y"),
            "YOUR NAME-NUMBER PLEASE? \xc3\xa9t\xc3\xa9y");
  screen.send_keys("Enter");
  EXPECT_EQ(screen.wait_for_row(2, "                WELCOME TO TALVIR ISLAND"),
            "                WELCOME TO TALVIR ISLAND");
  EXPECT_TRUE(screen.running());
}

// Smaller than 80 x 25 the terminal shows what size it needs; the screen comes back
// whole when it grows again, also after a hundred resizes in a second.
TEST(real_terminal, a_small_terminal_shows_the_size_it_needs) {
  if (!tmux_test::tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  tmux_test::tmux_terminal screen("resize");
  ASSERT_TRUE(screen.start(tmux_test::quoted(TALVIR_BINARY)));
  ASSERT_EQ(screen.wait_for_row(1, "YOUR NAME-NUMBER PLEASE?"), "YOUR NAME-NUMBER PLEASE?");
  screen.type_key("abc");
  ASSERT_EQ(screen.wait_for_row(1, "YOUR NAME-NUMBER PLEASE? abc"), "YOUR NAME-NUMBER PLEASE? abc");
  screen.resize(40, 10);
  EXPECT_EQ(screen.wait_for_row(1, "Please make the terminal at least 80 x 2"),
            "Please make the terminal at least 80 x 2");
  screen.type_key("d");  // the game goes on underneath
  screen.resize(80, 25);
  EXPECT_EQ(screen.wait_for_row(1, "YOUR NAME-NUMBER PLEASE? abcd"), "YOUR NAME-NUMBER PLEASE? abcd");

  std::string many;
  for (int i = 0; i < 50; ++i) {
    many += "resize-window -t game -x 20 -y 5 \\; resize-window -t game -x 80 -y 25 \\; ";
  }
  screen.send_keys("e \\; " + many + "send-keys -t game f");
  EXPECT_EQ(screen.wait_for_row(1, "YOUR NAME-NUMBER PLEASE? abcdef"), "YOUR NAME-NUMBER PLEASE? abcdef");
  EXPECT_EQ(screen.row(2), "");
  EXPECT_TRUE(screen.running());
}

}  // namespace
