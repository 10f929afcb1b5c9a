// Line input, the key check and the type-ahead queue.
#include <gtest/gtest.h>

#include <string>

#include "platform/front_end.h"
#include "platform/headless_front_end.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/timing.h"
#include "tests/harness.h"

namespace {

// Adds nothing to game_test; its tests drive the inherited scripted front end and read the answer
// and the screen through the inherited helpers.
class line_input : public game_test {};

// One scripted edit: the keys typed, the text input_line must return and the row the player sees.
// The two can differ: a quoted answer loses its quotes in answer but keeps them in row_1.
struct input_case {
  const char* name;
  std::string keys;  // '\n' is Enter, '\b' Backspace, '\t' Tab
  std::string answer;
  std::string row_1;  // the screen row after Enter, trailing blanks removed
};

// Tab pads the answer, not the screen row, to the next multiple of 8. "AB" is 2 characters, so Tab
// adds 6 blanks and C lands at answer position 9; after "ABCDEFGH" (8) it adds a full 8. A comma
// is dropped unless the answer began with a quote, and a closing quote ends the answer: Y and Z
// after it are not taken.
const input_case input_cases[] = {
    {"plain answer keeps case and blanks", "  Get Fish  \n", "  Get Fish  ", "COMMAND?   Get Fish"},
    {"backspace deletes the last character", "GEX\bT\n", "GET", "COMMAND? GET"},
    {"backspace on an empty answer does nothing", "\b\bN\n", "N", "COMMAND? N"},
    {"tab adds blanks up to the next multiple of 8", "AB\tC\n", "AB      C", "COMMAND? AB      C"},
    {"tab on a multiple of 8 adds a whole 8", "ABCDEFGH\tI\n", "ABCDEFGH        I",
     "COMMAND? ABCDEFGH        I"},
    {"a comma is refused", "A,B\n", "AB", "COMMAND? AB"},
    {"a quoted answer takes commas and loses its quotes", "\"A,B\"\n", "A,B", "COMMAND? \"A,B\""},
    {"nothing is accepted after the closing quote", "\"X\"YZ\n", "X", "COMMAND? \"X\""},
    {"an unclosed quote runs to the end", "\"A, B\n", "A, B", "COMMAND? \"A, B"},
    {"a quote after other characters is kept", "A\"B\n", "A\"B", "COMMAND? A\"B"},
    {"backspace over the opening quote ends the quoting", "\"\b,A\n", "A", "COMMAND? A"},
    {"control characters are ignored", std::string("A\x01\x1b" "B\n"), "AB", "COMMAND? AB"},
};

// Lets gtest name a failing case by its description instead of dumping the struct's bytes.
void PrintTo(const input_case& c, std::ostream* out) { *out << c.name; }

class line_input_cases : public line_input, public ::testing::WithParamInterface<input_case> {};

// Enter must end the row: the cursor goes to column 1 of the row under the prompt, whatever the
// answer was.
TEST_P(line_input_cases, edits_as_the_keys_say) {
  const input_case& c = GetParam();
  front.type_keys(c.keys);
  EXPECT_EQ(input_line("COMMAND"), c.answer);
  EXPECT_EQ(row(1), c.row_1);
  EXPECT_EQ(the_screen().cursor_row(), 2);
  EXPECT_EQ(the_screen().cursor_column(), 1);
}

// gtest test names may hold only letters, digits and underscores, so every other character of the
// description becomes '_': "a comma is refused" gives a_comma_is_refused. The cast to unsigned
// char keeps std::isalnum defined for bytes above 127.
INSTANTIATE_TEST_SUITE_P(cases, line_input_cases, ::testing::ValuesIn(input_cases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// A key whose text starts with a NUL byte adds nothing to the answer, so only the N before it and
// the E after it remain.
TEST_F(line_input, keys_without_a_character_are_ignored) {
  front.type_keys("N");
  front.type_key(std::string("\0H", 2));  // an arrow key
  front.type_keys("E\n");
  EXPECT_EQ(input_line("COMMAND"), "NE");
}

TEST_F(line_input, backspace_erases_across_a_wrapped_row) {
  // "COMMAND? " is 9 characters: 71 more fill row 1, the 72nd wraps to row 2.
  std::string long_answer(72, 'X');
  front.type_keys(long_answer + "\b\bY\n");
  // 72 X less two Backspaces plus Y leaves 71 characters, which with the 9-character prompt fill
  // all 80 columns of row 1 and leave row 2 empty.
  EXPECT_EQ(input_line("COMMAND"), std::string(70, 'X') + "Y");
  EXPECT_EQ(row(1), "COMMAND? " + std::string(70, 'X') + "Y");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(the_screen().cursor_row(), 2);
}

// Each of the four scripted items is one wait, and screens_at_input keeps the screen at each:
// before the X's, before the first Backspace, before the second, and before Enter.
TEST_F(line_input, backspace_right_after_the_wrap_puts_the_cursor_in_column_80) {
  front.type_keys(std::string(72, 'X'));
  front.type_key("\b");
  front.type_key("\b");
  front.type_keys("\n");
  input_line("COMMAND");
  const auto& screens = front.screens_at_input();
  // Asserted rather than expected, so that reading screens[3] below never runs past the end.
  ASSERT_EQ(screens.size(), 4u);
  // Before the first Backspace the 72nd X stands alone on row 2.
  EXPECT_EQ(headless_front_end::trimmed(screens[1]), "COMMAND? " + std::string(71, 'X') + "\nX\n");
  // After it row 2 is empty again; after the second the last cell of row 1 is blank.
  EXPECT_EQ(headless_front_end::trimmed(screens[2]), "COMMAND? " + std::string(71, 'X') + "\n");
  // 70 X remain, so the erased 71st X leaves the 80th column of row 1 blank, where the test name
  // says the cursor goes.
  EXPECT_EQ(headless_front_end::trimmed(screens[3]), "COMMAND? " + std::string(70, 'X') + "\n");
}

TEST_F(line_input, backspace_finds_its_character_after_the_screen_scrolled) {
  // Starts the prompt on the bottom row, so the wrap onto a 25th row has to scroll the screen.
  locate_cursor(24, 1);
  // 9 + 72 characters wrap on row 24, which scrolls: the first row moves to 23.
  front.type_keys(std::string(72, 'X') + "\b\b\n");
  // The two Backspaces must find their characters on row 23, where the scroll moved them, and not
  // on the row where the typing began.
  EXPECT_EQ(input_line("COMMAND"), std::string(70, 'X'));
  EXPECT_EQ(row(23), "COMMAND? " + std::string(70, 'X'));
}

TEST_F(line_input, a_prompt_that_does_not_fit_starts_on_the_next_row) {
  // 75 dashes leave row 1 too little room for the 9-character "COMMAND? ", and the test expects
  // the whole prompt and answer on row 2.
  print_text(std::string(75, '-'));
  front.type_keys("A\n");
  input_line("COMMAND");
  EXPECT_EQ(row(2), "COMMAND? A");
}

TEST_F(line_input, the_answer_is_limited_to_255_characters) {
  // 300 keys are typed; the answer stops growing at 255 and the other 45 are not kept.
  front.type_keys(std::string(300, 'Q') + "\n");
  EXPECT_EQ(input_line("P").size(), 255u);
}

TEST_F(line_input, at_most_15_keys_wait_and_further_keys_are_lost) {
  // type_ahead queues keys before anything waits for them; the queue takes the first 15 (A to O),
  // so P to T are lost.
  front.type_ahead("ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(typed_keys_waiting(), 15);
  front.type_keys("\n");
  EXPECT_EQ(input_line("COMMAND"), "ABCDEFGHIJKLMNO");
}

TEST_F(line_input, keys_typed_during_a_delay_wait_for_the_line_input) {
  // Keys queued before a delay are not consumed by it and become the start of the next answer.
  front.type_ahead("GO");
  delay_seconds(0.3);
  front.type_keys("\n");
  EXPECT_EQ(input_line("COMMAND"), "GO");
}

// check_key takes a queued key first, then the next scripted key; the third call finds neither,
// and the headless front end throws script_exhausted.
TEST_F(line_input, key_check_returns_a_waiting_key_or_the_empty_text) {
  front.type_ahead("K");
  EXPECT_EQ(check_key(), "K");
  front.type_keys("J");
  EXPECT_EQ(check_key(), "J");
  EXPECT_THROW(check_key(), script_exhausted);
}

// delay_seconds moves the front end's clock; EXPECT_NEAR allows for rounding in the subtraction,
// while delayed_seconds and delay_count record the total and the number of delays.
TEST_F(line_input, a_delay_advances_the_clock_by_its_length) {
  double before = front.clock_seconds();
  delay_seconds(0.3);
  EXPECT_NEAR(front.clock_seconds() - before, 0.3, 1e-9);
  EXPECT_DOUBLE_EQ(front.delayed_seconds(), 0.3);
  EXPECT_EQ(front.delay_count(), 1);
}

// With nothing scripted, input_line throws at its first wait instead of blocking.
TEST_F(line_input, waiting_for_a_key_the_script_lacks_fails_at_once) {
  EXPECT_THROW(input_line("COMMAND"), script_exhausted);
}

}  // namespace
