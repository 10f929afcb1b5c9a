// The painter and the restore sequence with the codes of real terminal types, read
// from this machine's terminfo database as the front end reads them: older types
// carry padding marks, lack the deferred wrap or the scroll region, or have no other
// screen to go back to at the end.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/terminal/terminal_profile.h"
#include "platform/terminal/terminfo.h"
#include "tests/emulated_terminal.h"

namespace {

struct type_case {
  const char* type;
  const char* what;
};

const type_case type_cases[] = {
    {"xterm-256color", "today's terminals"},
    {"vt100", "padding marks, such as $<5> in cup"},
    {"vt102", "padding marks"},
    {"vt220", "no padding, no alternate screen"},
    {"linux", "the console"},
    {"ansi", "wraps at once, no scroll region, no way to turn the margins off"},
    {"sun", "wraps at once, clears with a form feed"},
    {"cons25", "wraps at once, scrolls with CSI S"},
};

void PrintTo(const type_case& c, std::ostream* out) { *out << c.type << " (" << c.what << ")"; }

class terminal_type : public ::testing::TestWithParam<type_case> {
 protected:
  void SetUp() override {
    if (!terminfo_load_type(GetParam().type)) GTEST_SKIP() << "no terminfo entry for " << GetParam().type;
    std::string error;
    ASSERT_TRUE(read_terminal_profile(true, profile, error)) << error;
  }

  terminal_profile profile;
};

bool has_padding_mark(const std::string& bytes) { return bytes.find("$<") != std::string::npos; }

// The terminal shows the model after any steps, and not one padding mark reaches it.
TEST_P(terminal_type, shows_the_model_after_any_steps) {
  painted_screen screen(profile.painter);
  const std::string bytes = paint_random_steps(screen, 3000);
  EXPECT_FALSE(has_padding_mark(bytes));
  EXPECT_EQ(screen.terminal().whole_screen_scrolls(), 0) << "row 25 scrolled";
}

// Where the wrap comes at once, a line typed or printed to column 80 of row 24 shows
// its last character at once.
TEST_P(terminal_type, shows_the_last_cell_of_row_24) {
  painted_screen screen(profile.painter);
  screen.model.locate(24, 1);
  screen.model.print("COMMAND? " + std::string(71, 'x'), false);
  screen.paint();
  EXPECT_TRUE(screen.matches());
  EXPECT_EQ(screen.terminal().cell(23, 79), U'x');
  EXPECT_EQ(screen.terminal().whole_screen_scrolls(), 0);
}

TEST_P(terminal_type, codes_that_take_and_give_back_the_screen_hold_no_padding_mark) {
  for (const std::string& bytes :
       {profile.enter, profile.game_rows_region, profile.clear, profile.bell, restore_sequence(profile, 25)}) {
    EXPECT_FALSE(has_padding_mark(bytes)) << bytes;
  }
}

// Without another screen the game's last screen stays, and the shell's prompt comes
// on a fresh row below it instead of over "Press any key to continue".
TEST_P(terminal_type, the_shell_prompt_comes_below_the_game_screen) {
  if (!profile.leave_alternate_screen.empty()) GTEST_SKIP() << "the terminal goes back to its main screen";
  painted_screen screen(profile.painter);
  screen.model.locate(24, 1);
  screen.model.print("This game is over.", false);
  screen.model.locate(25, 1);
  screen.model.print("Press any key to continue", false);
  screen.paint();
  ASSERT_TRUE(screen.matches());

  screen.terminal().feed(restore_sequence(profile, 25));
  const emulated_terminal& terminal = screen.terminal();
  EXPECT_EQ(terminal.row_text(22).substr(0, 18), U"This game is over.");
  EXPECT_EQ(terminal.row_text(23).substr(0, 25), U"Press any key to continue");
  EXPECT_EQ(terminal.row_text(24), std::u32string(80, U' '));
  EXPECT_EQ(terminal.row(), 24);
  EXPECT_EQ(terminal.column(), 0);
}

// In a taller terminal the row below the game's 25 is blank already: no scrolling.
TEST(terminal_types, in_a_taller_terminal_the_shell_prompt_comes_on_row_26) {
  if (!terminfo_load_type("vt100")) GTEST_SKIP() << "no terminfo entry for vt100";
  terminal_profile profile;
  std::string error;
  ASSERT_TRUE(read_terminal_profile(true, profile, error)) << error;
  const std::string sequence = restore_sequence(profile, 40);
  EXPECT_NE(sequence.find(profile.painter.move(25, 0)), std::string::npos);
  EXPECT_EQ(sequence.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(types, terminal_type, ::testing::ValuesIn(type_cases),
                         [](const ::testing::TestParamInfo<type_case>& info) {
                           std::string name = info.param.type;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
