// A walk through all 21 rooms from the BRIG, one move per turn through the turn
// loop, checking what each arrival shows above the next prompt.
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/turns.h"
#include "tests/command_test.h"

namespace {

using walk_test = command_test;

// The exit table, room by room: NORTH, SOUTH, EAST, WEST, UP, DOWN.
const int exit_table[22][6] = {
    {0, 0, 0, 0, 0, 0},     {3, 0, 0, 0, 0, 0},     {0, 0, 3, 0, 0, 0},
    {5, 1, 4, 2, 0, 18},    {0, 0, 0, 3, 0, 0},     {7, 3, 0, 0, 0, 0},
    {0, 18, 0, 0, 0, 0},    {10, 5, 8, 0, 0, 0},    {11, 0, 9, 7, 0, 0},
    {0, 0, 0, 8, 0, 0},     {14, 7, 11, 0, 0, 0},   {0, 8, 0, 10, 12, 0},
    {0, 0, 0, 0, 13, 11},   {0, 0, 0, 0, 0, 12},    {17, 10, 15, 16, 0, 0},
    {0, 0, 0, 14, 0, 0},    {0, 0, 14, 0, 0, 0},    {0, 14, 0, 0, 0, 0},
    {6, 21, 19, 20, 3, 0},  {0, 0, 0, 18, 0, 0},    {0, 0, 18, 0, 0, 0},
    {18, 0, 0, 0, 0, 0},
};

const char* const room_name[22] = {
    "",          "FOOD LOCKER", "SHIP'S LAUNDRY", "MAIN DECK",  "CODE ROOM",     "OPEN SEA",
    "ARMORY",    "SANDY BEACH", "ROCKY BEACH",    "TIDE POOL",  "UPPER BEACH",   "WOODS",
    "HILLSIDE",  "HILLTOP",     "TALVIR'S FORT",  "HUT",        "CAMPFIRE AREA", "STOCKADE",
    "PASSAGEWAY", "SICK BAY",   "BRIG",           "TOOL ROOM",
};

// The objects each room shows at the start, in slot order.
const char* const start_objects[22] = {
    "",
    "   SOMETHING*   SIGN*",
    "   SOMETHING*   SIGN*",
    "   CANNON*",
    "   SIGN*",
    "noticeably absent!",
    "   SOMETHING*   SIGN*",
    "noticeably absent!",
    "noticeably absent!",
    "   FISH",
    "noticeably absent!",
    "   CNBAHR*",
    "noticeably absent!",
    "   A SICK AND HUNGRY HERMIT*",
    "noticeably absent!",
    "   GUNBOX*   EKY*",
    "   TALVIRS*   COALS",
    "   PRISONERS*   LOCK*",
    "   SIGN*",
    "   SOMETHING*   SIGN*",
    "   SOMETHING*   SIGN*",
    "   VLHSOE*",
};

std::string heading(int room) {
  const std::string name = room_name[room];
  for (const char* on : {"MAIN DECK", "SANDY BEACH", "ROCKY BEACH", "UPPER BEACH"}) {
    if (name == on) return "You find yourself on the " + name;
  }
  for (const char* in : {"OPEN SEA", "BRIG", "FOOD LOCKER", "CODE ROOM", "WOODS", "HUT",
                         "PASSAGEWAY", "SICK BAY", "TOOL ROOM"}) {
    if (name == in) return "You find yourself in the " + name;
  }
  return "You find yourself at the " + name;
}

std::string exits_line(int room) {
  const char* const words[6] = {"NORTH", "SOUTH", "EAST", "WEST", "UP", "DOWN"};
  std::string line = "The noticeable exits are:";
  for (int way = 0; way < 6; ++way) {
    if (exit_table[room][way] != 0) line += std::string(" ") + words[way];
  }
  return line;
}

int direction_of(const std::string& move) {
  const std::string letters = "NSEWUD";
  return static_cast<int>(letters.find(move[0]));
}

// The rows of a description, as the screen shows them with trailing blanks trimmed.
std::string without_trailing_blanks(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

std::vector<std::string> description(int room, bool first_visit) {
  std::vector<std::string> rows;
  if (first_visit) {
    rows.push_back(without_trailing_blanks(room_text_1[room]));
    rows.push_back(without_trailing_blanks(room_text_2[room]));
  } else {
    rows.push_back(heading(room));
  }
  rows.push_back(exits_line(room));
  rows.push_back(std::string("The noticeable objects are: ") + start_objects[room]);
  rows.push_back("You are carrying: nothing at all.");
  rows.push_back("");
  return rows;
}

std::vector<std::string> trimmed_rows(const std::string& screen_text) {
  std::vector<std::string> rows;
  std::istringstream lines(screen_text);
  std::string line;
  while (std::getline(lines, line)) rows.push_back(without_trailing_blanks(line));
  return rows;
}

TEST_F(walk_test, every_room_is_reached_from_the_brig_and_described_on_arrival) {
  // Untied and cured, so that the PASSAGEWAY and the MAIN DECK let the player pass;
  // turn 101 onward, where no timed hint falls.
  flags[10] = 1;
  flags[11] = 1;
  turn = 100;

  const std::vector<std::string> moves = {
      "E", "N", "S", "E", "W", "S", "N", "U", "S", "N", "E", "W", "W", "E", "N", "N",
      "E", "E", "W", "N", "U", "U", "D", "D", "W", "N", "E", "W", "W", "E", "N"};
  for (const std::string& move : moves) front.type_line(move);
  front.type_line("QUIT");

  play_turns();

  const std::vector<std::string>& screens = front.screens_at_input();
  ASSERT_EQ(screens.size(), moves.size() + 1);

  std::set<int> seen;
  int room = 20;
  for (std::size_t step = 0; step <= moves.size(); ++step) {
    std::vector<std::string> expected;
    if (step > 0) expected.push_back("COMMAND? " + moves[step - 1]);
    bool first_visit = seen.insert(room).second;
    for (const std::string& r : description(room, first_visit)) expected.push_back(r);
    if (room == 16) {
      // Undisguised at the campfire: warned, and the turn ends; the next turn
      // describes the room again and grants one command.
      expected.push_back("The TALVIRS eye you suspiciously - You'd better leave");
      for (const std::string& r : description(room, false)) expected.push_back(r);
    }
    expected.push_back("");
    expected.push_back("");
    expected.push_back(std::string(65, '*'));
    expected.push_back("COMMAND?");

    std::vector<std::string> rows = trimmed_rows(screens[step]);
    std::size_t prompt_row = rows.size();
    while (prompt_row > 0 && rows[prompt_row - 1].empty()) --prompt_row;
    ASSERT_GE(prompt_row, expected.size()) << "step " << step;
    std::vector<std::string> shown_rows(rows.begin() + static_cast<long>(prompt_row - expected.size()),
                                        rows.begin() + static_cast<long>(prompt_row));
    EXPECT_EQ(shown_rows, expected) << "arrival in room " << room << " at step " << step;

    if (step < moves.size()) room = exit_table[room][direction_of(moves[step])];
  }

  EXPECT_EQ(seen.size(), 21u);
  EXPECT_EQ(location, 17);
  EXPECT_EQ(turn, 133);
  EXPECT_EQ(flags[1], 2);
  for (int r = 1; r <= 21; ++r) EXPECT_EQ(room_visited[r], 1) << r;
  // Every long description was shown: none of its lines is empty.
  for (int r = 1; r <= 21; ++r) {
    EXPECT_FALSE(room_text_1[r].empty()) << r;
    EXPECT_FALSE(room_text_2[r].empty()) << r;
  }
}

}  // namespace
