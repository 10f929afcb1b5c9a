// The winning game once more, on the real program in a real terminal: tmux at
// 80 x 25 on a private server, read back through capture-pane. Each command waits
// for the next prompt, so the game's pauses (1.2 s a turn) set the pace.
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/harness.h"
#include "tests/tmux_terminal.h"
#include "tests/winning_game_script.h"

namespace {

using namespace tmux_test;
using namespace winning_game;

class terminal_win_test : public game_test {};

TEST_F(terminal_win_test, winning_game_on_the_real_program_in_tmux) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  // The expected long descriptions come from the world tables.
  set_up_new_game();

  tmux_terminal terminal("win");
  // The program runs under a shell that reports its exit status when it ends.
  ASSERT_TRUE(terminal.start(quoted(TALVIR_BINARY) + "; echo; echo talvir exit status $?; sleep 120"));
  bool reached = false;

  std::vector<std::string> rows = terminal.wait_for([](const auto& r) { return has_row(r, "YOUR NAME-NUMBER PLEASE?"); }, 20, reached);
  ASSERT_TRUE(reached) << joined(rows);
  EXPECT_EQ(rows.size(), 25u) << "the terminal has 25 rows";
  terminal.type_line("PLAYER 7");

  rows = terminal.wait_for([](const auto& r) { return has_row(r, "WELCOME TO TALVIR ISLAND"); }, 20, reached);
  ASSERT_TRUE(reached) << joined(rows);
  terminal.type_key(" ");

  rows = terminal.wait_for(at_prompt, 20, reached);
  ASSERT_TRUE(reached) << joined(rows);
  EXPECT_EQ(rows.at(0), room_text_1[20]) << joined(rows);

  const std::vector<step> steps = winning_steps();
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const step& s = steps[k];
    const std::vector<std::string> before = rows;
    terminal.type_line(s.typed);
    // The screen has scrolled on and shows the next prompt: the turn is over.
    rows = terminal.wait_for([&](const auto& r) { return r != before && at_prompt(r); }, 20, reached);
    ASSERT_TRUE(reached) << "after command " << k + 1 << " " << s.typed << ":\n" << joined(rows);
    EXPECT_EQ(shown_after(rows, s), expected_after(s))
        << "after command " << k + 1 << " " << s.typed << ":\n"
        << joined(rows);
  }

  terminal.type_line(winning_command);
  rows = terminal.wait_for([](const auto& r) { return has_row(r, "Press any key to continue"); }, 20, reached);
  ASSERT_TRUE(reached) << joined(rows);
  ASSERT_EQ(rows.size(), 25u) << joined(rows);
  EXPECT_EQ(lines(rows.end() - static_cast<std::ptrdiff_t>(winning_closing.size()), rows.end()),
            winning_closing)
      << joined(rows);

  terminal.type_key("x");
  rows = terminal.wait_for([](const auto& r) { return has_row(r, "talvir exit status"); }, 20, reached);
  ASSERT_TRUE(reached) << joined(rows);
  EXPECT_TRUE(has_row(rows, "talvir exit status 0")) << joined(rows);
}

}  // namespace
