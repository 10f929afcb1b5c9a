// The main procedure, the turn loop with its limits, the ending and the end prompt.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "game/turns.h"
#include "game/world.h"
#include "platform/runtime_error.h"
#include "platform/screen.h"
#include "tests/harness.h"

namespace {

class turn_loop : public game_test {};

const std::string save_request =
    "Type   SAVE GAME  and then  QUIT\n"
    "You can then return to this spot by typing\n"
    "TALVIR (at the DOS prompt) and later,\n"
    "as a command, RESTORE GAME\n"
    "Please forgive the necessary inconvenience.\n";

TEST_F(turn_loop, name_prompt_then_the_waiting_message_at_row_12_column_12) {
  // A long answer fills more than one row; the message still goes to row 12, column 12.
  front.type_line(std::string(90, 'n'));
  EXPECT_THROW(run_whole_game(), script_exhausted);  // the instruction screen waits for a key
  const std::string& first = front.screens_at_input().at(0);
  EXPECT_EQ(first.substr(0, 81), "YOUR NAME-NUMBER PLEASE? " + std::string(55, ' ') + "\n");
  // What the screen held when the instruction screen cleared it.
  ASSERT_GE(front.screens_before_clear().size(), 2u);
  const std::string& waiting = front.screens_before_clear()[1];
  EXPECT_EQ(waiting.substr(11 * 81, 81), std::string(11, ' ') + "ONE MOMENT PLEASE . . . ." + std::string(44, ' ') + "\n");
}

TEST_F(turn_loop, a_whole_run_ends_at_turn_300_with_the_save_request_on_turn_295) {
  front.type_line("");
  front.type_keys(" ");  // the instruction screen
  for (int i = 1; i <= 299; ++i) front.type_line("I");
  front.type_keys("x");  // "Press any key to continue"
  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(run_whole_game(), 0);
  auto took = std::chrono::steady_clock::now() - started;
  EXPECT_LT(std::chrono::duration<double>(took).count(), 1.0);

  EXPECT_EQ(turn, 300);
  EXPECT_EQ(flags[1], 2);
  EXPECT_EQ(front.script_items_left(), 0u);
  EXPECT_EQ(front.beep_count(), 1);

  // screens_at_input: [0] name, [1] instruction screen, [1 + t] the command of turn t.
  const auto& screens = front.screens_at_input();
  ASSERT_EQ(screens.size(), 302u);
  std::string turn_295 = headless_front_end::trimmed(screens[296]);
  EXPECT_NE(turn_295.find("You carry:  nothing at all\n" + save_request + "You find yourself in the BRIG\n"),
            std::string::npos)
      << turn_295;
  // Turns 294 and 296 show nothing of the kind after the previous turn's command.
  for (int other : {294, 296}) {
    const std::string& shown = screens[1 + other];
    std::size_t previous_command = shown.rfind("COMMAND? I ");
    ASSERT_NE(previous_command, std::string::npos);
    EXPECT_EQ(shown.find("SAVE GAME", previous_command), std::string::npos) << "turn " << other;
  }

  // Turn 300: the description, no prompt, six empty lines, the closing line, the end prompt.
  EXPECT_EQ(row(14), "The noticeable objects are:    SOMETHING*   SIGN*");
  EXPECT_EQ(row(15), "You are carrying: nothing at all.");
  for (int r = 16; r <= 22; ++r) EXPECT_EQ(row(r), "") << r;
  EXPECT_EQ(row(23), "This game is over.  Type TALVIR to play again.");
  EXPECT_EQ(row(24), "");
  EXPECT_EQ(row(25), "Press any key to continue");
  EXPECT_EQ(screen().find("COMMAND?", screen().rfind("You find yourself")), std::string::npos);
}

struct ending_case {
  float end_flag;
  std::string expected;
};

TEST_F(turn_loop, the_closing_screen_shows_the_win_lines_only_for_a_win) {
  const ending_case cases[] = {
      {1,
       "One of the prisoners has a crowbar and GETs the guns.\n"
       "Fully armed, the goodguys capture the TALVIRS. (Thanks to you!)\n"
       "Amidst cheers and adulation, you know you've won the TALVIR adventure!\n"
       "\n\n\n\n\n\n"
       "This game is over.  Type TALVIR to play again.\n"},
      {2, "\n\n\n\n\n\nThis game is over.  Type TALVIR to play again.\n"},
  };
  for (const ending_case& c : cases) {
    reset_game_state();
    reset_platform_state();
    set_up_new_game();
    flags[1] = c.end_flag;
    show_ending();
    EXPECT_EQ(screen(), c.expected) << "end flag " << c.end_flag;
  }
}

TEST_F(turn_loop, the_end_prompt_discards_keys_typed_before_and_waits_for_one_more) {
  set_up_new_game();
  flags[1] = 2;
  front.type_ahead("abc");
  front.type_keys("z");
  EXPECT_THROW(
      {
        try {
          show_ending();
          end_program();
        } catch (const program_exit& ended) {
          EXPECT_EQ(ended.status, 0);
          throw;
        }
      },
      program_exit);
  EXPECT_EQ(front.script_items_left(), 0u);  // "z" was needed: the typed-ahead keys were dropped
  EXPECT_EQ(row(25), "Press any key to continue");
}

TEST_F(turn_loop, quit_on_turn_1_ends_the_run_after_that_turn) {
  front.type_line("");
  front.type_keys(" ");
  front.type_line("QUIT");
  front.type_keys("x");
  EXPECT_EQ(run_whole_game(), 0);
  EXPECT_EQ(turn, 1);
  std::string shown = screen();
  std::size_t quit = shown.find("COMMAND? QUIT\n");
  ASSERT_NE(quit, std::string::npos);
  EXPECT_EQ(shown.substr(quit, shown.find("again.") + 7 - quit),
            "COMMAND? QUIT\n\n\n\n\n\n\nThis game is over.  Type TALVIR to play again.\n");
  EXPECT_EQ(row(25), "Press any key to continue");
}

}  // namespace
