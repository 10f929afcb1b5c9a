// The instruction screen: its layout, the wait for any key, and the key dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/turns.h"
#include "game/world.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "tests/harness.h"

namespace {

class intro : public game_test {};

const char* const title = "                WELCOME TO TALVIR ISLAND";

// What the instructions must carry word for word, each phrase within one row.
const char* const required_phrases[] = {
    "GO NORTH",   "SAVE GAME", "RESTORE GAME", "READ SIGN",  "TAKE FISH",
    "REVEAL APPLES", "GET APPLES", "\"PELSPA*\"", "CANNON*", "SOMETHING*",
    "GO N",       "starts with a Q and ends with an E", "ENTER",
};

TEST_F(intro, the_layout_while_it_waits) {
  // No key scripted: the wait throws, and the screen and cursor stay as it left them.
  print_line("left over from before");
  EXPECT_THROW(show_intro(), script_exhausted);
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(front.screen_rows_text()[1].substr(0, 41), std::string(title) + " ");
  EXPECT_EQ(row(3), "");
  std::string instructions;
  std::size_t longest = 0;
  for (int r = 4; r <= 23; ++r) {
    const std::string line = row(r);
    EXPECT_FALSE(line.empty()) << r;
    EXPECT_NE(line[0], ' ') << r;
    longest = std::max(longest, line.size());
    instructions += line + "\n";
  }
  EXPECT_LE(longest, 62u);
  for (const char* phrase : required_phrases) {
    EXPECT_NE(instructions.find(phrase), std::string::npos) << phrase;
  }
  EXPECT_EQ(row(24), "");
  EXPECT_EQ(the_screen().cursor_row(), 24);
  EXPECT_EQ(the_screen().cursor_column(), 1);
  EXPECT_EQ(the_screen().scroll_count(), 0u);
}

TEST_F(intro, any_key_ends_the_wait_and_is_dropped) {
  const std::vector<key_text> keys = {"\r", "a", "7", " ", std::string("\0H", 2)};
  for (const key_text& key : keys) {
    front.type_key(key);
    show_intro();
    EXPECT_EQ(screen(), "") << "key " << static_cast<int>(key.back());
    EXPECT_EQ(the_screen().cursor_row(), 1);
    EXPECT_EQ(typed_keys_waiting(), 0);
    EXPECT_EQ(front.script_items_left(), 0u);
  }
}

TEST_F(intro, a_key_typed_ahead_ends_the_wait_at_once) {
  front.type_ahead("x");
  show_intro();  // with nothing scripted, any real wait would throw
  EXPECT_EQ(screen(), "");
  EXPECT_EQ(typed_keys_waiting(), 0);
  EXPECT_TRUE(front.screens_at_input().empty());
  EXPECT_EQ(front.clock_seconds(), 0.0);
}

TEST_F(intro, a_whole_game_shows_it_on_turn_1_only_and_the_key_never_reaches_a_command) {
  front.type_line("Ann 7");
  front.type_keys("Q");  // ends the instruction screen; typed into a command it would make QUIT
  front.type_line("I");
  front.type_line("QUIT");
  front.type_keys("x");  // "Press any key to continue"
  EXPECT_EQ(run_whole_game(), 0);

  const auto& screens = front.screens_at_input();
  // [0] the name, [1] the instruction screen, [2] and [3] the commands of turns 1 and 2.
  ASSERT_EQ(screens.size(), 5u);
  EXPECT_EQ(screens[1].substr(81, 41), std::string(title) + " ");

  const std::string stars(65, '*');
  EXPECT_EQ(headless_front_end::trimmed(screens[2]),
            room_text_1[20] + "\n" + room_text_2[20] + "\n" +
                "The noticeable exits are: EAST\n"
                "The noticeable objects are:    SOMETHING*   SIGN*\n"
                "You are carrying: nothing at all.\n"
                "\n\n\n" +
                stars + "\nCOMMAND?\n");
  // The first command was I alone; turn 2 describes the BRIG again, with its heading.
  const std::string turn_2 = headless_front_end::trimmed(screens[3]);
  EXPECT_NE(turn_2.find("COMMAND? I\n"), std::string::npos) << turn_2;
  EXPECT_EQ(turn_2.find("COMMAND? QI"), std::string::npos) << turn_2;
  EXPECT_NE(turn_2.find("You find yourself in the BRIG\n"), std::string::npos) << turn_2;
  EXPECT_EQ(turn_2.find("WELCOME"), std::string::npos);
}

}  // namespace
