// The text screen's printing rules: wrapping, the pending line end, scrolling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_screen.h"

namespace {

// One call to print: the text and whether a line end follows it.
struct print_step {
  std::string text;
  bool end_line;
};

// Each case starts a fresh screen, places the cursor with locate at the start row and column, then
// runs its steps in order. The pending field is whether a line end is left waiting after column 80
// was filled.
struct screen_case {
  const char* name;
  int start_row;
  int start_column;
  std::vector<print_step> steps;
  // Expected rows (1-based row number, trimmed text) and the cursor afterwards.
  std::vector<std::pair<int, std::string>> rows;
  int cursor_row;
  int cursor_column;
  bool pending;
};

// Only trailing blanks are cut, so expected rows need no padding to 80 columns, while leading
// blanks stay, as the locate case needs its 11 blanks before column 12.
std::string trimmed_row(const text_screen& screen, int row) {
  std::string line = screen.row_text(row);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// a80 fills a row exactly; b79 leaves one column free, so "C" still fits on that row and "CD" does
// not.
const std::string a80(80, 'A');
const std::string b79(79, 'B');

const screen_case screen_cases[] = {
    {"text then line end", 1, 1, {{"HELLO", true}}, {{1, "HELLO"}, {2, ""}}, 2, 1, false},
    {"text without line end continues the line",
     1, 1, {{"ONE ", false}, {"TWO", true}}, {{1, "ONE TWO"}}, 2, 1, false},
    {"wrap after column 80", 1, 1, {{a80 + "XY", true}}, {{1, a80}, {2, "XY"}}, 3, 1, false},
    {"last character in column 80 leaves a pending line end",
     1, 1, {{a80, false}}, {{1, a80}, {2, ""}}, 1, 80, true},
    {"a line end right after column 80 adds no blank line",
     1, 1, {{a80, true}, {"NEXT", true}}, {{1, a80}, {2, "NEXT"}, {3, ""}}, 3, 1, false},
    {"the pending line end is carried out before the next text",
     1, 1, {{a80, false}, {"Z", false}}, {{1, a80}, {2, "Z"}}, 2, 2, false},
    {"the empty text keeps the pending line end",
     1, 1, {{a80, false}, {"", false}}, {{1, a80}}, 1, 80, true},
    {"the empty text with a line end ends the line",
     5, 1, {{"", true}}, {{5, ""}}, 6, 1, false},
    {"a text that does not fit the rest of the line starts on the next",
     1, 1, {{b79, false}, {"CD", true}}, {{1, b79}, {2, "CD"}}, 3, 1, false},
    {"a text that just fits stays on the line",
     1, 1, {{b79, false}, {"C", false}}, {{1, b79 + "C"}}, 1, 80, true},
    {"a text longer than a row from column 1 wraps without a blank row",
     1, 1, {{a80 + a80 + "Q", false}}, {{1, a80}, {2, a80}, {3, "Q"}}, 3, 2, false},
    {"a long text after other text starts on a new row first",
     1, 1, {{"X", false}, {a80 + "Y", false}}, {{1, "X"}, {2, a80}, {3, "Y"}}, 3, 2, false},
    {"locate then print", 12, 12, {{"ONE MOMENT PLEASE . . . .", true}},
     {{12, std::string(11, ' ') + "ONE MOMENT PLEASE . . . ."}}, 13, 1, false},
    {"a line end on row 24 scrolls rows 1 to 24", 24, 1, {{"LAST", true}},
     {{23, "LAST"}, {24, ""}}, 24, 1, false},
    {"wrapping on row 24 scrolls", 24, 1, {{a80 + "W", false}}, {{23, a80}, {24, "W"}}, 24, 2, false},
};

// Lets gtest show a failing case by its name instead of dumping the struct.
void PrintTo(const screen_case& c, std::ostream* out) { *out << c.name; }

class screen_rules : public ::testing::TestWithParam<screen_case> {};

TEST_P(screen_rules, prints_as_the_rules_say) {
  const screen_case& c = GetParam();
  text_screen screen;
  screen.locate(c.start_row, c.start_column);
  for (const print_step& step : c.steps) screen.print(step.text, step.end_line);
  for (const auto& [row, expected] : c.rows) EXPECT_EQ(trimmed_row(screen, row), expected) << "row " << row;
  EXPECT_EQ(screen.cursor_row(), c.cursor_row);
  EXPECT_EQ(screen.cursor_column(), c.cursor_column);
  EXPECT_EQ(screen.line_end_pending(), c.pending);
}

// Test names may hold only letters, digits and underscores, so every other character becomes '_':
// "locate then print" becomes "locate_then_print".
INSTANTIATE_TEST_SUITE_P(cases, screen_rules, ::testing::ValuesIn(screen_cases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

TEST(screen_model, scrolling_moves_rows_up_and_leaves_row_25_alone) {
  text_screen screen;
  // Row 25 is written before any printing, so the later check shows that scrolling neither moves
  // nor blanks it.
  screen.put_cell(25, 1, 'Z');
  for (int i = 1; i <= 30; ++i) screen.print("LINE " + std::to_string(i), true);
  // 30 lines from row 1: lines 7 to 30 stand on rows 1 to 23, row 24 is the blank cursor row.
  EXPECT_EQ(trimmed_row(screen, 1), "LINE 8");
  EXPECT_EQ(trimmed_row(screen, 23), "LINE 30");
  EXPECT_EQ(trimmed_row(screen, 24), "");
  EXPECT_EQ(trimmed_row(screen, 25), "Z");
  EXPECT_EQ(screen.scroll_count(), 7u);
  EXPECT_EQ(screen.cursor_row(), 24);
}

TEST(screen_model, clear_blanks_every_row_and_homes_the_cursor) {
  text_screen screen;
  // Starting on row 25 and printing a full row after "ROW 25" leaves the cursor away from home
  // with text that runs past the row's end. That gives clear a cursor position, and possibly a
  // pending line end, to reset.
  screen.locate(25, 5);
  screen.print("ROW 25", false);
  screen.print(a80, false);
  screen.clear();
  // Unlike scrolling, clear also blanks row 25.
  for (int r = 1; r <= screen_rows; ++r) EXPECT_EQ(trimmed_row(screen, r), "") << r;
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_FALSE(screen.line_end_pending());
}

TEST(screen_model, every_byte_is_kept_as_it_is) {
  text_screen screen;
  // An escape sequence, a bell, another control byte and 0xFF must come back from row_text
  // unchanged, not be acted on or replaced.
  std::string bytes = "\x1b[2J\x07\x01\xff";
  screen.print(bytes, false);
  EXPECT_EQ(screen.row_text(1).substr(0, bytes.size()), bytes);
}

}  // namespace
