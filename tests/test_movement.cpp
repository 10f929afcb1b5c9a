// Movement: the one-letter moves, GO and MOVE with the direction words, the
// direction kept across commands and failures, and the PORT rule of the ARMORY.
#include <string>

#include "tests/command_test.h"

namespace {

using movement_test = command_test;

struct move_case {
  number from;
  const char* typed;
  number to;
  number direction;
};

void PrintTo(const move_case& c, std::ostream* out) { *out << "room " << c.from << " " << c.typed; }

const move_case moves[] = {
    // The MAIN DECK has five exits; the WOODS and the HILLSIDE have UP and DOWN.
    {3, "N", 5, 1},          {3, "S", 1, 2},           {3, "E", 4, 3},
    {3, "W", 2, 4},          {3, "D", 18, 6},          {11, "U", 12, 5},
    {3, "GO NORTH", 5, 1},   {3, "GO SOUTH", 1, 2},    {3, "GO EAST", 4, 3},
    {3, "GO WEST", 2, 4},    {11, "GO UP", 12, 5},     {3, "GO DOWN", 18, 6},
    {3, "MOVE NORTH", 5, 1}, {3, "MOVE SOUTH", 1, 2},  {3, "MOVE EAST", 4, 3},
    {3, "MOVE WEST", 2, 4},  {11, "MOVE UP", 12, 5},   {12, "MOVE DOWN", 11, 6},
    {3, "GO N", 5, 1},       {3, "move s", 1, 2},      {3, "GO E", 4, 3},
    {3, "MOVE W", 2, 4},     {11, "GO U", 12, 5},      {12, "go d", 11, 6},
    // A one-letter move drops whatever noun came with it.
    {3, "N FISH", 5, 1},     {3, "S NORTH", 1, 2},     {18, "W EAST", 20, 4},
    {20, "E", 18, 3},        {18, "N", 6, 1},          {18, "E", 19, 3},
    {18, "S", 21, 2},        {18, "U", 3, 5},          {18, "W", 20, 4},
};

class successful_move : public movement_test, public ::testing::WithParamInterface<move_case> {};

TEST_P(successful_move, changes_the_room_and_prints_nothing) {
  const move_case& c = GetParam();
  location = c.from;
  EXPECT_EQ(run_command(c.typed), shown(c.typed));
  EXPECT_EQ(location, c.to);
  EXPECT_EQ(direction, c.direction);
}

INSTANTIATE_TEST_SUITE_P(movement, successful_move, ::testing::ValuesIn(moves));

TEST_F(movement_test, direction_words_alone_are_no_verbs) {
  for (const char* word : {"NORTH", "SOUTH", "EAST", "WEST", "UP", "DOWN", "north"}) {
    location = 3;
    EXPECT_EQ(run_command(word), shown(word, "I don't know that verb\n")) << word;
    EXPECT_EQ(location, 3);
    EXPECT_EQ(direction, 0);
  }
}

TEST_F(movement_test, go_before_any_direction_was_named_finds_no_exit) {
  for (const char* typed : {"GO", "MOVE", "GO NORTHWEST", "GO SIGN"}) {
    EXPECT_EQ(run_command(typed), shown(typed, "You can't GO that way\n")) << typed;
    EXPECT_EQ(location, 20);
    EXPECT_EQ(direction, 0);
  }
}

TEST_F(movement_test, a_move_without_an_exit_still_sets_the_direction) {
  // The BRIG's only exit is EAST.
  EXPECT_EQ(run_command("W"), shown("W", "You can't GO that way\n"));
  EXPECT_EQ(location, 20);
  EXPECT_EQ(direction, 4);
  EXPECT_EQ(run_command("GO"), shown("GO", "You can't GO that way\n"));
  EXPECT_EQ(direction, 4);
  // Still WEST, now from the PASSAGEWAY, which leads WEST to the BRIG.
  location = 18;
  EXPECT_EQ(run_command("GO"), shown("GO"));
  EXPECT_EQ(location, 20);
}

TEST_F(movement_test, go_without_a_direction_word_repeats_the_last_one) {
  EXPECT_EQ(run_command("E"), shown("E"));
  EXPECT_EQ(location, 18);
  EXPECT_EQ(run_command("GO"), shown("GO"));  // EAST again: the SICK BAY
  EXPECT_EQ(location, 19);
  EXPECT_EQ(run_command("MOVE ON"), shown("MOVE ON", "You can't GO that way\n"));
  EXPECT_EQ(location, 19);
  EXPECT_EQ(direction, 3);
  EXPECT_EQ(run_command("GO WEST"), shown("GO WEST"));
  EXPECT_EQ(run_command("GO NORTHWEST"), shown("GO NORTHWEST"));  // WEST again: the BRIG
  EXPECT_EQ(location, 20);
}

TEST_F(movement_test, port_in_the_armory_means_west) {
  for (const char* typed : {"GO PORT", "GO PORTHOLE", "MOVE PORTSIDE", "go port"}) {
    location = 6;
    direction = 2;
    EXPECT_EQ(run_command(typed), shown(typed, "You can't GO that way\n")) << typed;
    EXPECT_EQ(location, 6);
    EXPECT_EQ(direction, 4);
  }
}

TEST_F(movement_test, port_needs_four_letters_and_the_armory) {
  // GO POR in the ARMORY keeps the last direction, here SOUTH to the PASSAGEWAY.
  location = 6;
  direction = 2;
  EXPECT_EQ(run_command("GO POR"), shown("GO POR"));
  EXPECT_EQ(location, 18);
  // Elsewhere PORT is no direction word: EAST is repeated.
  direction = 3;
  EXPECT_EQ(run_command("GO PORT"), shown("GO PORT"));
  EXPECT_EQ(location, 19);
  EXPECT_EQ(direction, 3);
  // A one-letter verb replaces the noun before the PORT test.
  location = 6;
  EXPECT_EQ(run_command("S PORT"), shown("S PORT"));
  EXPECT_EQ(location, 18);
  EXPECT_EQ(direction, 2);
}

TEST_F(movement_test, a_move_changes_nothing_but_the_room) {
  inventory[2] = "SPEAR";
  run_command("E");
  EXPECT_EQ(location, 18);
  EXPECT_EQ(inventory[2], "SPEAR");
  EXPECT_EQ(room_contents[20][1], "SOMETHING*");
  EXPECT_EQ(room_contents[18][1], "SIGN*");
  for (int flag = 1; flag <= 30; ++flag) EXPECT_EQ(flags[flag], 0) << flag;
}

}  // namespace
