// Keys that come many at once (a paste, fast typing over a slow link) while the game
// waits for them, and the 15-key limit that still holds for keys it has not asked for.
#include <gtest/gtest.h>

#include <string>

#include "game/turns.h"
#include "platform/keyboard.h"
#include "platform/runtime_error.h"
#include "platform/timing.h"
#include "tests/harness.h"

namespace {

class paste : public game_test {
 protected:
  // Takes the keys that wait, without waiting for any more.
  std::string keys_left() {
    // The count is read once before the loop, so check_key is called only for keys already queued
    // and never reaches for a scripted key, which could throw script_exhausted.
    std::string left;
    for (int n = typed_keys_waiting(); n > 0; --n) left += check_key();
    return left;
  }
};

// One burst scenario; the "\r" in left shows that an Enter queued behind an answer waits as a
// carriage return, as in "INVENTORY\r".
struct burst_case {
  const char* name;
  std::string typed_ahead;  // keys already waiting when the line input starts
  std::string burst;        // handed over in one wait; '\n' is Enter
  std::string answer;
  std::string left;  // the keys still waiting after the answer ("\r" is Enter)
};

// Worked limits: after "A" and Enter 20 keys remain, of which B to P (15) wait and Q to U are
// lost. The runaway case sends 4094 Q, Enter and 20 R (4115 keys); only 4096 are taken, so one R
// is left and the answer stops at 255 Q. In the Tab case "ABCDEFGHIJ" is 10 long, Tab pads to 16,
// and the X is erased before P.
const burst_case burst_cases[] = {
    {"a 40 key paste arrives whole", "", std::string(40, 'N') + "\n", std::string(40, 'N'), ""},
    {"keys typed ahead come before the paste", "GO ", "NORTH AND THEN SOUTH\n", "GO NORTH AND THEN SOUTH", ""},
    {"a second pasted line is typed ahead", "", "READ SIGN\nINVENTORY\n", "READ SIGN", "INVENTORY\r"},
    {"of the keys after Enter the first 15 wait", "", "A\nBCDEFGHIJKLMNOPQRSTU", "A", "BCDEFGHIJKLMNOP"},
    {"a paste longer than an answer stops at 255", "", std::string(300, 'Q') + "\n", std::string(255, 'Q'), ""},
    {"a runaway paste is cut after 4096 keys", "", std::string(4094, 'Q') + "\n" + std::string(20, 'R'),
     std::string(255, 'Q'), "R"},
    {"backspace and tab in a paste edit as typed", "", "ABCDEFGHIJ\tKLMNOX\bP\n", "ABCDEFGHIJ      KLMNOP", ""},
};

// Names a failing case by its description in gtest output.
void PrintTo(const burst_case& c, std::ostream* out) { *out << c.name; }

class burst_cases_at_a_line : public paste, public ::testing::WithParamInterface<burst_case> {};

// After the answer and the leftovers, no scripted item may remain: the whole burst was delivered
// in the one wait.
TEST_P(burst_cases_at_a_line, every_key_reaches_the_line_input) {
  const burst_case& c = GetParam();
  front.type_ahead(c.typed_ahead);
  front.type_burst(c.burst);
  EXPECT_EQ(input_line("COMMAND"), c.answer);
  EXPECT_EQ(keys_left(), c.left);
  EXPECT_EQ(front.script_items_left(), 0u);
}

// Same renaming as the line-input cases: every character that is not a letter or digit becomes
// '_'.
INSTANTIATE_TEST_SUITE_P(cases, burst_cases_at_a_line, ::testing::ValuesIn(burst_cases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// A burst without Enter leaves the line open; all 26 keys stay in the answer, more than the 15 a
// queue would keep, because the line input was already waiting for them.
TEST_F(paste, a_paste_without_enter_waits_in_the_line_for_the_enter_typed_after) {
  front.type_burst("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  front.type_keys("\n");
  EXPECT_EQ(input_line("COMMAND"), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(row(1), "COMMAND? ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

// The script answers the name prompt with the burst, leaves the instruction screen with a blank,
// quits, and answers the end prompt with x.
TEST_F(paste, the_name_prompt_shows_a_pasted_name_of_40_characters) {
  const std::string name = "0123456789abcdefghijABCDEFGHIJ-+*/=<>()!";
  ASSERT_EQ(name.size(), 40u);
  front.type_burst(name + "\n");
  front.type_keys(" ");
  front.type_line("QUIT");
  front.type_keys("x");
  EXPECT_EQ(run_whole_game(), 0);
  // The instruction screen's clear comes second, after the start's.
  const auto& cleared = front.screens_before_clear();
  // The screen saved before the second clear holds the name prompt as its first line, so
  // cleared[1] must exist before it is read.
  ASSERT_GE(cleared.size(), 2u);
  const std::string before_instructions = headless_front_end::trimmed(cleared[1]);
  EXPECT_EQ(before_instructions.substr(0, before_instructions.find('\n')), "YOUR NAME-NUMBER PLEASE? " + name);
}

// The five waits are the name, the instruction screen, the burst, QUIT and the end prompt, so
// waits[3] is the screen while waiting for QUIT.
TEST_F(paste, two_commands_pasted_at_once_both_run) {
  front.type_line("Ann 7");
  front.type_keys(" ");
  front.type_burst("READ SIGN\nINVENTORY\n");
  front.type_line("QUIT");
  front.type_keys("x");
  EXPECT_EQ(run_whole_game(), 0);
  const auto& waits = front.screens_at_input();
  ASSERT_EQ(waits.size(), 5u);
  // Waiting for QUIT: the BRIG's sign was read, then INVENTORY answered.
  const std::string shown = headless_front_end::trimmed(waits[3]);
  const std::size_t sign = shown.find("I hide on this ship, but no human am I;\n");
  const std::size_t inventory = shown.find("COMMAND? INVENTORY\nYou carry:  nothing at all\n");
  ASSERT_NE(sign, std::string::npos) << shown;
  ASSERT_NE(inventory, std::string::npos) << shown;
  EXPECT_LT(sign, inventory);
  // The last 10 characters are the new prompt with its trailing blank trimmed: the screen waits
  // right after INVENTORY's answer.
  EXPECT_EQ(shown.substr(shown.size() - 10), "\nCOMMAND?\n");
  EXPECT_NE(screen().find("COMMAND? QUIT\n"), std::string::npos) << screen();
}

// type_during_delay hands keys over while nothing asks for them, so the 15-key limit applies: P to
// T are lost.
TEST_F(paste, keys_that_come_during_a_delay_stop_at_15) {
  front.type_during_delay("ABCDEFGHIJKLMNOPQRST");
  delay_seconds(0.3);
  EXPECT_EQ(typed_keys_waiting(), 15);
  front.type_keys("\n");
  EXPECT_EQ(input_line("COMMAND"), "ABCDEFGHIJKLMNO");
}

// "GO" and Enter answer the line, leaving A to J (10) queued; of the 10 keys arriving in the delay
// only K to O fit, making 15.
TEST_F(paste, keys_left_by_a_paste_and_keys_that_come_in_a_delay_share_the_15) {
  front.type_burst("GO\nABCDEFGHIJ");
  EXPECT_EQ(input_line("COMMAND"), "GO");
  front.type_during_delay("KLMNOPQRST");
  delay_seconds(0.3);
  EXPECT_EQ(keys_left(), "ABCDEFGHIJKLMNO");
}

// check_key takes A from the burst; of the 19 keys after it B to P wait and Q to T are lost.
TEST_F(paste, the_key_check_takes_the_first_key_of_a_burst_and_15_of_the_rest_wait) {
  front.type_burst("ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(check_key(), "A");
  EXPECT_EQ(keys_left(), "BCDEFGHIJKLMNOP");
}

// The instruction screen takes only the leading blank of the burst; "INVENTORY" and its Enter
// become the first command.
TEST_F(paste, the_instruction_screen_drops_one_key_of_a_burst_and_the_rest_is_the_command) {
  front.type_line("Ann 7");
  front.type_burst(" INVENTORY\n");
  front.type_line("QUIT");
  front.type_keys("x");
  EXPECT_EQ(run_whole_game(), 0);
  EXPECT_NE(screen().find("COMMAND? INVENTORY\n"), std::string::npos) << screen();
}

// After QUIT, 15 of the 26 letters wait, and end_program must discard them before waiting for its
// key.
TEST_F(paste, the_end_prompt_drops_what_a_paste_left_and_waits_for_one_more_key) {
  front.type_burst("QUIT\nabcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(input_line("COMMAND"), "QUIT");
  EXPECT_EQ(typed_keys_waiting(), 15);
  front.type_keys("z");
  EXPECT_THROW(end_program(), program_exit);
  EXPECT_EQ(front.script_items_left(), 0u);  // "z" was needed: the pasted keys were dropped
}

// One burst is one wait, so its first key already answers the end prompt and no scripted item
// remains.
TEST_F(paste, a_burst_at_the_end_prompt_ends_it_with_its_first_key) {
  front.type_burst("xyz");
  EXPECT_THROW(end_program(), program_exit);
  EXPECT_EQ(front.script_items_left(), 0u);
}

}  // namespace
