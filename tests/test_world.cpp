// The world as the set-up leaves it: rooms, descriptions, exits, the initial
// objects, the aliases and the start state, all read from the built-in data.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/world.h"
#include "platform/data_reader.h"
#include "tests/harness.h"

namespace {

// Uses game_test unchanged, so each test gets its harness and front end.
class world : public game_test {};

// Index 0 is unused and stays empty; rooms are numbered 1 to 21.
const char* const expected_names[] = {
    "",           "FOOD LOCKER", "SHIP'S LAUNDRY", "MAIN DECK",     "CODE ROOM", "OPEN SEA",
    "ARMORY",     "SANDY BEACH", "ROCKY BEACH",    "TIDE POOL",     "UPPER BEACH", "WOODS",
    "HILLSIDE",   "HILLTOP",     "TALVIR'S FORT",  "HUT",           "CAMPFIRE AREA", "STOCKADE",
    "PASSAGEWAY", "SICK BAY",    "BRIG",           "TOOL ROOM",
};

// NORTH, SOUTH, EAST, WEST, UP, DOWN for rooms 1 to 21.
const int expected_exits[22][6] = {
    {0, 0, 0, 0, 0, 0},     {3, 0, 0, 0, 0, 0},    {0, 0, 3, 0, 0, 0},   {5, 1, 4, 2, 0, 18},
    {0, 0, 0, 3, 0, 0},     {7, 3, 0, 0, 0, 0},    {0, 18, 0, 0, 0, 0},  {10, 5, 8, 0, 0, 0},
    {11, 0, 9, 7, 0, 0},    {0, 0, 0, 8, 0, 0},    {14, 7, 11, 0, 0, 0}, {0, 8, 0, 10, 12, 0},
    {0, 0, 0, 0, 13, 11},   {0, 0, 0, 0, 0, 12},   {17, 10, 15, 16, 0, 0}, {0, 0, 0, 14, 0, 0},
    {0, 0, 14, 0, 0, 0},    {0, 14, 0, 0, 0, 0},   {6, 21, 19, 20, 3, 0}, {0, 0, 0, 18, 0, 0},
    {0, 0, 18, 0, 0, 0},    {18, 0, 0, 0, 0, 0},
};

struct placed_object {
  int room;
  int slot;
  const char* name;
};

// The 23 objects the set-up places. Every slot of rooms 1 to 21 that is not listed here must hold
// "EMPTY".
const placed_object expected_objects[] = {
    {1, 1, "SOMETHING*"}, {1, 2, "SIGN*"},    {2, 1, "SOMETHING*"},  {2, 2, "SIGN*"},
    {3, 1, "CANNON*"},    {4, 1, "SIGN*"},    {6, 1, "SOMETHING*"},  {6, 2, "SIGN*"},
    {9, 1, "FISH"},       {11, 1, "CNBAHR*"}, {13, 1, "A SICK AND HUNGRY HERMIT*"},
    {15, 1, "GUNBOX*"},   {15, 2, "EKY*"},    {16, 1, "TALVIRS*"},   {16, 2, "COALS"},
    {17, 1, "PRISONERS*"}, {17, 2, "LOCK*"},  {18, 1, "SIGN*"},      {19, 1, "SOMETHING*"},
    {19, 2, "SIGN*"},     {20, 1, "SOMETHING*"}, {20, 2, "SIGN*"},   {21, 1, "VLHSOE*"},
};

// Each pair is a word and the object name it maps to, in the order they must appear from index 1.
const char* const expected_aliases[][2] = {
    {"SIGN", "SIGN*"},         {"GUNBOX", "GUNBOX*"},        {"BOX", "GUNBOX*"},
    {"TALVIRS", "TALVIRS*"},   {"TALVIR", "TALVIRS*"},       {"PRISONER", "PRISONERS*"},
    {"PRISONERS", "PRISONERS*"}, {"LOCK", "LOCK*"},          {"RAT", "RAT*"},
    {"ORANGE", "ORANGES"},     {"SOMETHING", "SOMETHING*"},  {"CANNON", "CANNON*"},
};

// Words each room's two description lines must carry in capitals, besides its name.
struct description_words {
  int room;
  std::vector<std::string> words;
};

// Rooms not listed here are checked only for carrying their own name.
const description_words expected_words[] = {
    {1, {"REVEAL"}},          {2, {"TALVIRS"}},         {3, {"TALVIR ISLAND", "NORTH"}},
    {5, {"BEACH", "NORTH"}},  {6, {"TALVIRS"}},         {8, {"BEACH"}},
    {9, {"FISH"}},            {10, {"WOODS", "EAST"}},  {13, {"SOUTH"}},
    {15, {"TALVIRS"}},        {16, {"TALVIRS", "COALS"}}, {17, {"GATE", "UNLOCK"}},
    {21, {"REVEAL"}},
};

// Counts the items of a text with the pure reader; every item must read cleanly.
int count_items(const std::string& data) {
  std::size_t position = 0;
  int items = 0;
  // Stops at the first error, or when the position reaches the end. Each clean read must advance
  // the position, or this loop never ends.
  while (position < data.size()) {
    const data_read_result_text item = read_data_item_text(data, position);
    EXPECT_EQ(item.error, 0) << "item " << items + 1;
    if (item.error != 0) break;
    ++items;
  }
  return items;
}

TEST_F(world, room_names_are_read_exactly) {
  set_up_new_game();
  EXPECT_EQ(room_count, 21);
  ASSERT_EQ(room_names.size(), 22u);
  for (int room = 0; room <= 21; ++room) EXPECT_EQ(room_names[room], expected_names[room]) << room;
}

TEST_F(world, description_lines_fit_a_row_and_carry_their_capitals) {
  set_up_new_game();
  ASSERT_EQ(room_text_1.size(), 22u);
  ASSERT_EQ(room_text_2.size(), 22u);
  EXPECT_EQ(room_text_1[0], "");
  EXPECT_EQ(room_text_2[0], "");
  for (int room = 1; room <= 21; ++room) {
    for (const std::string& line : {room_text_1[room], room_text_2[room]}) {
      ASSERT_FALSE(line.empty()) << room;
      EXPECT_LE(line.size(), 66u) << room << ": " << line;
      EXPECT_NE(line[0], ' ') << room << ": " << line;
    }
    // Joined with a blank, so a name that runs from the end of the first line into the second is
    // still found.
    const std::string both = room_text_1[room] + " " + room_text_2[room];
    EXPECT_NE(both.find(expected_names[room]), std::string::npos) << room << ": " << both;
  }
  for (const description_words& expected : expected_words) {
    const std::string both = room_text_1[expected.room] + " " + room_text_2[expected.room];
    for (const std::string& word : expected.words) {
      EXPECT_NE(both.find(word), std::string::npos) << expected.room << " lacks " << word;
    }
  }
}

TEST_F(world, the_exit_table_with_every_exit_reversed) {
  set_up_new_game();
  ASSERT_EQ(exits.size(), 22u);
  // Maps each way to its reverse: 1 and 2, 3 and 4, 5 and 6 swap. For example, room 3's NORTH
  // leads to 5, so exits[5][2], room 5's SOUTH, must be 3.
  const int opposite[7] = {0, 2, 1, 4, 3, 6, 5};
  for (int room = 0; room <= 21; ++room) {
    ASSERT_EQ(exits[room].size(), 7u);
    EXPECT_EQ(exits[room][0], 0) << room;
    for (int way = 1; way <= 6; ++way) {
      const number to = exits[room][way];
      // The exit table has a column 0 that is always 0, so way is one ahead of the 0-based
      // expected_exits column.
      EXPECT_EQ(to, expected_exits[room][way - 1]) << room << " " << way;
      if (to != 0) {
        EXPECT_EQ(exits[index_of(to)][opposite[way]], room) << room << " " << way;
      }
    }
  }
}

TEST_F(world, every_room_can_be_reached_from_the_brig) {
  set_up_new_game();
  std::set<int> reached = {20};
  // A depth-first walk with a stack. Zero exits are never followed, so room 0 is never reached and
  // 21 means every real room.
  std::vector<int> open = {20};
  while (!open.empty()) {
    const int room = open.back();
    open.pop_back();
    for (int way = 1; way <= 6; ++way) {
      const int to = static_cast<int>(exits[room][way]);
      if (to != 0 && reached.insert(to).second) open.push_back(to);
    }
  }
  EXPECT_EQ(reached.size(), 21u);
}

TEST_F(world, the_23_initial_objects_and_empty_slots_elsewhere) {
  set_up_new_game();
  ASSERT_EQ(room_contents.size(), 22u);
  // Builds the expected 22 by 16 grid. Row 0 and column 0 are "" and everything else is "EMPTY"
  // until the placed objects overwrite their slots.
  std::vector<std::vector<std::string>> expected(22, std::vector<std::string>(16, "EMPTY"));
  for (int slot = 0; slot <= 15; ++slot) expected[0][slot] = "";
  for (int room = 0; room <= 21; ++room) expected[room][0] = "";
  for (const placed_object& object : expected_objects) expected[object.room][object.slot] = object.name;
  for (int room = 0; room <= 21; ++room) {
    ASSERT_EQ(room_contents[room].size(), 16u) << room;
    for (int slot = 0; slot <= 15; ++slot) {
      EXPECT_EQ(room_contents[room][slot], expected[room][slot]) << room << " " << slot;
    }
  }
}

TEST_F(world, the_aliases_in_their_order) {
  set_up_new_game();
  EXPECT_EQ(alias_count, 12);
  ASSERT_EQ(alias_words.size(), 13u);
  ASSERT_EQ(alias_targets.size(), 13u);
  EXPECT_EQ(alias_words[0], "");
  EXPECT_EQ(alias_targets[0], "");
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(alias_words[i], expected_aliases[i - 1][0]) << i;
    EXPECT_EQ(alias_targets[i], expected_aliases[i - 1][1]) << i;
  }
}

TEST_F(world, the_start_state) {
  set_up_new_game();
  EXPECT_EQ(location, 20);
  EXPECT_EQ(turn, 0);
  EXPECT_EQ(direction, 0);
  EXPECT_EQ(found_slot, 0);
  EXPECT_EQ(needed_item, "");
  // Flags 0 to 30 all start at zero.
  ASSERT_EQ(flags.size(), 31u);
  for (int flag = 0; flag <= 30; ++flag) EXPECT_EQ(flags[flag], 0) << flag;
  ASSERT_EQ(inventory.size(), 6u);
  EXPECT_EQ(inventory[0], "");
  // Inventory slot 0 is "" like the other tables' unused index; slots 1 to 5 start free.
  for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(inventory[slot], "EMPTY") << slot;
  ASSERT_EQ(room_visited.size(), 22u);
  for (int room = 0; room <= 21; ++room) EXPECT_EQ(room_visited[room], 0) << room;
}

TEST_F(world, the_data_holds_215_items_and_the_set_up_reads_them_all_in_turn) {
  // The data must end with a comma and read as exactly 215 items with no error.
  EXPECT_EQ(count_items(world_data), 215);
  ASSERT_FALSE(world_data.empty());
  EXPECT_EQ(world_data.back(), ',');

  // Runs the set-up's steps one at a time. world_data_position marks how much has been read, so
  // counting the prefix shows each step's share: 64 items for the rooms, then 126 for the exits
  // (21 rooms times 6 ways), which reaches 190.
  read_rooms();
  EXPECT_EQ(count_items(world_data.substr(0, world_data_position)), 64);
  clear_room_contents();
  read_exits();
  EXPECT_EQ(count_items(world_data.substr(0, world_data_position)), 190);
  clear_inventory();
  // Before the objects are placed every slot of rooms 1 to 21 is free.
  for (int room = 1; room <= 21; ++room) {
    for (int slot = 1; slot <= 15; ++slot) EXPECT_EQ(room_contents[room][slot], "EMPTY");
  }
  place_objects();
  // Placing the objects must use up the remaining data exactly and raise no runtime error.
  EXPECT_EQ(world_data_position, world_data.size());
  EXPECT_TRUE(front.runtime_errors().empty());
}

TEST_F(world, a_read_past_the_end_is_reported_as_out_of_data) {
  set_up_new_game();
  // Queues an answer for each of the two runtime errors that the reads below raise.
  front.answer_runtime_error(true);
  front.answer_runtime_error(true);
  EXPECT_EQ(read_data_text(), "");
  EXPECT_EQ(read_data_number(), 0);
  // Both the text read and the number read report error 4. They give "" and 0, and the position
  // stays at the end.
  EXPECT_EQ(front.runtime_errors(), (std::vector<int>{4, 4}));
  EXPECT_EQ(world_data_position, world_data.size());
}

}  // namespace
