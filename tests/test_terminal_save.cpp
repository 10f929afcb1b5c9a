// SAVE GAME, QUIT, a new start of the real program and RESTORE GAME, in a real
// terminal: tmux at 80 x 25 on a private server, read back through capture-pane.
// The program makes its own folder the current directory, so the save file lands
// beside the binary; the test keeps whatever save file stood there and puts it back.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/world.h"
#include "tests/harness.h"
#include "tests/tmux_terminal.h"

namespace {

using namespace tmux_test;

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

// The row after the first row equal to `row`, or "" when there is none.
std::string row_after(const std::vector<std::string>& rows, const std::string& row) {
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    if (rows[i] == row) return rows[i + 1];
  }
  return std::string();
}

class terminal_save_test : public game_test {};

TEST_F(terminal_save_test, save_quit_start_again_and_restore_on_the_real_program) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  set_up_new_game();  // the expected long description comes from the world tables
  const std::filesystem::path binary = TALVIR_BINARY;
  save_file_beside save(binary.parent_path());

  tmux_terminal terminal("save");
  // Two runs of the program, each reporting its exit status; the second waits for
  // Enter so that the first one's status can be read.
  const std::string program = quoted(binary.string());
  ASSERT_TRUE(terminal.start(program + "; echo; echo talvir run 1 status $?; read go_on; " + program +
                             "; echo; echo talvir run 2 status $?; sleep 120"));
  bool reached = false;
  std::vector<std::string> rows;

  // Both runs open alike: the name prompt, then the instruction screen.
  auto start_run = [&]() {
    rows = terminal.wait_for([](const auto& r) { return has_row(r, "YOUR NAME-NUMBER PLEASE?"); }, 20, reached);
    ASSERT_TRUE(reached) << joined(rows);
    terminal.type_line("PLAYER 1");
    rows = terminal.wait_for([](const auto& r) { return has_row(r, "WELCOME TO TALVIR ISLAND"); }, 20, reached);
    ASSERT_TRUE(reached) << joined(rows);
    terminal.type_key(" ");
    rows = terminal.wait_for(at_prompt, 20, reached);
    ASSERT_TRUE(reached) << joined(rows);
  };
  auto command = [&](const std::string& line) {
    const std::vector<std::string> before = rows;
    terminal.type_line(line);
    rows = terminal.wait_for([&](const auto& r) { return r != before && at_prompt(r); }, 20, reached);
    ASSERT_TRUE(reached) << "after " << line << ":\n" << joined(rows);
  };
  auto quit_run = [&](const std::string& status_line) {
    terminal.type_line("QUIT");
    rows = terminal.wait_for([](const auto& r) { return has_row(r, "Press any key to continue"); }, 20, reached);
    ASSERT_TRUE(reached) << joined(rows);
    terminal.type_key("x");
    rows = terminal.wait_for([&](const auto& r) { return has_row(r, status_line); }, 20, reached);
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
