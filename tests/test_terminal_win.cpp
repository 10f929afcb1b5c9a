// The winning game once more, on the real program in a real terminal: tmux at
// 80 x 25 on a private server, read back through capture-pane. Each command waits
// for the next prompt, so the game's pauses (1.2 s a turn) set the pace.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/harness.h"
#include "tests/winning_game_script.h"

namespace {

using namespace winning_game;

// Runs a shell command and returns what it printed on stdout.
std::string output_of(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  ::pclose(pipe);
  return output;
}

std::string quoted(const std::string& word) {
  std::string out = "'";
  for (char c : word) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

// A tmux server of this test's own; the destructor ends that server and no other.
class tmux_terminal {
 public:
  tmux_terminal() : socket_("talvir-win-" + std::to_string(::getpid())) {}
  ~tmux_terminal() {
    tmux("kill-server");
    // A killed server may leave its socket file behind.
    if (!socket_path_.empty()) ::unlink(socket_path_.c_str());
  }

  // The program runs under a shell that reports its exit status when it ends.
  bool start(const std::string& binary) {
    const std::string program = quoted(binary) + "; echo; echo talvir exit status $?; sleep 120";
    const std::string start_session =
        base() + " -f /dev/null new-session -d -s win -x 80 -y 25 " + quoted(program);
    if (std::system(start_session.c_str()) != 0) return false;
    socket_path_ = tmux("display-message -p '#{socket_path}'");
    while (!socket_path_.empty() && socket_path_.back() == '\n') socket_path_.pop_back();
    return true;
  }

  std::vector<std::string> rows() { return rows_of(tmux("capture-pane -p -t win")); }

  void type_line(const std::string& line) {
    if (!line.empty()) tmux("send-keys -t win -l " + quoted(line));
    tmux("send-keys -t win Enter");
  }
  void type_key(const std::string& key) { tmux("send-keys -t win -l " + quoted(key)); }

 private:
  std::string base() const { return "tmux -L " + quoted(socket_); }
  std::string tmux(const std::string& arguments) {
    return output_of(base() + " " + arguments + " 2>/dev/null");
  }

  std::string socket_;
  std::string socket_path_;
};

std::string joined(const std::vector<std::string>& rows) {
  std::string all;
  for (const std::string& r : rows) all += r + "\n";
  return all;
}

std::string last_filled_row(const std::vector<std::string>& rows) {
  for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
    if (!r->empty()) return *r;
  }
  return std::string();
}

bool has_row(const std::vector<std::string>& rows, const std::string& wanted) {
  for (const std::string& r : rows) {
    if (r.find(wanted) != std::string::npos) return true;
  }
  return false;
}

// Polls the screen until the condition holds or the time is up; returns the last
// screen seen.
std::vector<std::string> wait_for(tmux_terminal& terminal,
                                  const std::function<bool(const std::vector<std::string>&)>& done,
                                  double seconds, bool& reached) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::vector<std::string> rows = terminal.rows();
  while (!done(rows)) {
    if (std::chrono::steady_clock::now() > deadline) {
      reached = false;
      return rows;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    rows = terminal.rows();
  }
  reached = true;
  return rows;
}

bool at_prompt(const std::vector<std::string>& rows) { return last_filled_row(rows) == "COMMAND?"; }

class terminal_win_test : public game_test {};

TEST_F(terminal_win_test, winning_game_on_the_real_program_in_tmux) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  // The expected long descriptions come from the world tables.
  set_up_new_game();

  tmux_terminal terminal;
  ASSERT_TRUE(terminal.start(TALVIR_BINARY));
  bool reached = false;

  std::vector<std::string> rows = wait_for(
      terminal, [](const auto& r) { return has_row(r, "YOUR NAME-NUMBER PLEASE?"); }, 20, reached);
  ASSERT_TRUE(reached) << joined(rows);
  EXPECT_EQ(rows.size(), 25u) << "the terminal has 25 rows";
  terminal.type_line("PLAYER 7");

  rows = wait_for(
      terminal, [](const auto& r) { return has_row(r, "WELCOME TO TALVIR ISLAND"); }, 20, reached);
  ASSERT_TRUE(reached) << joined(rows);
  terminal.type_key(" ");

  rows = wait_for(terminal, at_prompt, 20, reached);
  ASSERT_TRUE(reached) << joined(rows);
  EXPECT_EQ(rows.at(0), room_text_1[20]) << joined(rows);

  const std::vector<step> steps = winning_steps();
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const step& s = steps[k];
    const std::vector<std::string> before = rows;
    terminal.type_line(s.typed);
    // The screen has scrolled on and shows the next prompt: the turn is over.
    rows = wait_for(
        terminal, [&](const auto& r) { return r != before && at_prompt(r); }, 20, reached);
    ASSERT_TRUE(reached) << "after command " << k + 1 << " " << s.typed << ":\n" << joined(rows);
    EXPECT_EQ(shown_after(rows, s), expected_after(s))
        << "after command " << k + 1 << " " << s.typed << ":\n"
        << joined(rows);
  }

  terminal.type_line(winning_command);
  rows = wait_for(
      terminal, [](const auto& r) { return has_row(r, "Press any key to continue"); }, 20, reached);
  ASSERT_TRUE(reached) << joined(rows);
  ASSERT_EQ(rows.size(), 25u) << joined(rows);
  EXPECT_EQ(lines(rows.end() - static_cast<std::ptrdiff_t>(winning_closing.size()), rows.end()),
            winning_closing)
      << joined(rows);

  terminal.type_key("x");
  rows = wait_for(
      terminal, [](const auto& r) { return has_row(r, "talvir exit status"); }, 20, reached);
  ASSERT_TRUE(reached) << joined(rows);
  EXPECT_TRUE(has_row(rows, "talvir exit status 0")) << joined(rows);
}

}  // namespace
