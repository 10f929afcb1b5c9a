// SAVE GAME, QUIT, a new start of the real program and RESTORE GAME, in a real
// terminal: tmux at 80 x 25 on a private server, read back through capture-pane.
// The program makes its own folder the current directory, so the save file lands
// beside the binary; the test keeps whatever save file stood there and puts it back.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "game/world.h"
#include "tests/harness.h"

namespace {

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
  tmux_terminal() : socket_("talvir-save-" + std::to_string(::getpid())) {}
  ~tmux_terminal() {
    tmux("kill-server");
    if (!socket_path_.empty()) ::unlink(socket_path_.c_str());
  }

  bool start(const std::string& shell_command) {
    const std::string start_session =
        base() + " -f /dev/null new-session -d -s save -x 80 -y 25 " + quoted(shell_command);
    if (std::system(start_session.c_str()) != 0) return false;
    socket_path_ = tmux("display-message -p '#{socket_path}'");
    while (!socket_path_.empty() && socket_path_.back() == '\n') socket_path_.pop_back();
    return true;
  }

  std::vector<std::string> rows() {
    std::vector<std::string> rows;
    const std::string all = tmux("capture-pane -p -t save");
    std::size_t start = 0;
    while (start < all.size()) {
      std::size_t end = all.find('\n', start);
      if (end == std::string::npos) end = all.size();
      std::string line = all.substr(start, end - start);
      while (!line.empty() && line.back() == ' ') line.pop_back();
      rows.push_back(line);
      start = end + 1;
    }
    return rows;
  }

  void type_line(const std::string& line) {
    if (!line.empty()) tmux("send-keys -t save -l " + quoted(line));
    tmux("send-keys -t save Enter");
  }
  void type_key(const std::string& key) { tmux("send-keys -t save -l " + quoted(key)); }

 private:
  std::string base() const { return "tmux -L " + quoted(socket_); }
  std::string tmux(const std::string& arguments) { return output_of(base() + " " + arguments + " 2>/dev/null"); }

  std::string socket_;
  std::string socket_path_;
};

// Moves a save file that stands beside the binary out of the way for the test and
// puts it back afterwards; the test's own save file is removed.
class save_file_beside {
 public:
  explicit save_file_beside(const std::filesystem::path& folder)
      : file_(folder / "TALVSAV.BAS"), kept_(folder / ("TALVSAV.BAS.kept-" + std::to_string(::getpid()))) {
    std::error_code ignored;
    if (std::filesystem::exists(std::filesystem::symlink_status(file_))) {
      std::filesystem::rename(file_, kept_, ignored);
      had_file_ = !ignored;
    }
  }
  ~save_file_beside() {
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
    if (had_file_) std::filesystem::rename(kept_, file_, ignored);
  }
  const std::filesystem::path& path() const { return file_; }

 private:
  std::filesystem::path file_;
  std::filesystem::path kept_;
  bool had_file_ = false;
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

// The row after the first row equal to `row`, or "" when there is none.
std::string row_after(const std::vector<std::string>& rows, const std::string& row) {
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    if (rows[i] == row) return rows[i + 1];
  }
  return std::string();
}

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

class terminal_save_test : public game_test {};

TEST_F(terminal_save_test, save_quit_start_again_and_restore_on_the_real_program) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  set_up_new_game();  // the expected long description comes from the world tables
  const std::filesystem::path binary = TALVIR_BINARY;
  save_file_beside save(binary.parent_path());

  tmux_terminal terminal;
  // Two runs of the program, each reporting its exit status; the second waits for
  // Enter so that the first one's status can be read.
  const std::string program = quoted(binary.string());
  ASSERT_TRUE(terminal.start(program + "; echo; echo talvir run 1 status $?; read go_on; " + program +
                             "; echo; echo talvir run 2 status $?; sleep 120"));
  bool reached = false;
  std::vector<std::string> rows;

  // Both runs open alike: the name prompt, then the instruction screen.
  auto start_run = [&]() {
    rows = wait_for(terminal, [](const auto& r) { return has_row(r, "YOUR NAME-NUMBER PLEASE?"); }, 20, reached);
    ASSERT_TRUE(reached) << joined(rows);
    terminal.type_line("PLAYER 1");
    rows = wait_for(terminal, [](const auto& r) { return has_row(r, "WELCOME TO TALVIR ISLAND"); }, 20, reached);
    ASSERT_TRUE(reached) << joined(rows);
    terminal.type_key(" ");
    rows = wait_for(terminal, at_prompt, 20, reached);
    ASSERT_TRUE(reached) << joined(rows);
  };
  auto command = [&](const std::string& line) {
    const std::vector<std::string> before = rows;
    terminal.type_line(line);
    rows = wait_for(terminal, [&](const auto& r) { return r != before && at_prompt(r); }, 20, reached);
    ASSERT_TRUE(reached) << "after " << line << ":\n" << joined(rows);
  };
  auto quit_run = [&](const std::string& status_line) {
    terminal.type_line("QUIT");
    rows = wait_for(terminal, [](const auto& r) { return has_row(r, "Press any key to continue"); }, 20, reached);
    ASSERT_TRUE(reached) << joined(rows);
    terminal.type_key("x");
    rows = wait_for(terminal, [&](const auto& r) { return has_row(r, status_line); }, 20, reached);
    ASSERT_TRUE(reached) << joined(rows);
  };

  // First run: untie the player, walk to the PASSAGEWAY, save, quit.
  ASSERT_NO_FATAL_FAILURE(start_run());
  ASSERT_NO_FATAL_FAILURE(command("REVEAL RAT"));
  ASSERT_NO_FATAL_FAILURE(command("E"));
  ASSERT_NO_FATAL_FAILURE(command("SAVE GAME"));
  EXPECT_EQ(row_after(rows, "COMMAND? SAVE GAME"), "OK") << joined(rows);
  ASSERT_NO_FATAL_FAILURE(quit_run("talvir run 1 status 0"));
  terminal.type_line("");

  std::ifstream file(save.path(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.substr(0, 4), "18\r\n");
  std::size_t line_ends = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) ++line_ends;
  EXPECT_EQ(line_ends, 351u);

  // Second run: restore first thing; the next turn shows the PASSAGEWAY's long
  // description, new to this run, right under the OK.
  ASSERT_NO_FATAL_FAILURE(start_run());
  EXPECT_EQ(rows.at(0), room_text_1[20]) << joined(rows);
  ASSERT_NO_FATAL_FAILURE(command("RESTORE GAME"));
  EXPECT_EQ(row_after(rows, "COMMAND? RESTORE GAME"), "OK") << joined(rows);
  EXPECT_EQ(row_after(rows, "OK"), room_text_1[18]) << joined(rows);
  EXPECT_EQ(row_after(rows, room_text_1[18]), room_text_2[18]) << joined(rows);
  EXPECT_TRUE(has_row(rows, "The noticeable exits are: NORTH SOUTH EAST WEST UP")) << joined(rows);
  ASSERT_NO_FATAL_FAILURE(quit_run("talvir run 2 status 0"));
}

}  // namespace
