// The location description: the room, exits, objects and inventory with their
// pauses, the timed hints and the location events, compared on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/turns.h"
#include "game/world.h"
#include "platform/screen.h"
#include "tests/harness.h"

namespace {

// The game_test harness with a helper that sets up a later visit to a room.
class describe : public game_test {
 protected:
  // A later visit to a room, with the events of the MAIN DECK, the PASSAGEWAY and the
  // campfire out of the way.
  void revisit(int room, number on_turn) {
    // Flag 11 set keeps the PASSAGEWAY from tying the player up. Together with flag 10 it keeps
    // the MAIN DECK from giving malaria. Flag 2 is the flag the campfire cases treat as the
    // disguise.
    flags[2] = 1;
    flags[10] = 1;
    flags[11] = 1;
    location = static_cast<number>(room);
    // A room marked visited shows its one-line heading instead of its two long description lines.
    // A turn above 1 skips the instruction screen.
    room_visited[room] = 1;
    turn = on_turn;
  }
};

TEST_F(describe, turn_1_shows_the_instruction_screen_then_the_brig) {
  set_up_new_game();
  turn = 1;
  // Turn 1 waits for a key on the instruction screen, so one key is scripted to end that wait.
  front.type_keys(" ");
  describe_location();
  EXPECT_EQ(screen(), room_text_1[20] + "\n" + room_text_2[20] + "\n" +
                          "The noticeable exits are: EAST\n"
                          "The noticeable objects are:    SOMETHING*   SIGN*\n"
                          "You are carrying: nothing at all.\n");
  // The exits line ends in the blank after EAST; the empty line follows the inventory.
  EXPECT_EQ(front.screen_rows_text()[2].substr(0, 31), "The noticeable exits are: EAST ");
  // The BRIG text takes two rows, then come exits, objects, inventory and the empty line, which
  // puts the cursor on row 7.
  EXPECT_EQ(the_screen().cursor_row(), 7);
  EXPECT_EQ(the_screen().cursor_column(), 1);
  EXPECT_EQ(room_visited[20], 1);
  EXPECT_EQ(location, 20);
  EXPECT_EQ(flags[14], 0);
  // The description pauses four times, for 1.2 seconds in all.
  EXPECT_EQ(front.delay_count(), 4);
  EXPECT_DOUBLE_EQ(front.delayed_seconds(), 1.2);
}

TEST_F(describe, a_later_turn_shows_no_instruction_screen) {
  set_up_new_game();
  turn = 2;
  describe_location();  // with no key scripted, a wait for one would throw
  EXPECT_EQ(row(1), room_text_1[20]);
  // No screen was captured before a clear, so nothing cleared the screen for an instruction page.
  EXPECT_TRUE(front.screens_before_clear().empty());
}

struct heading_case {
  int room;
  const char* heading;
  const char* exits_line;
};

// Exits are always listed in the order NORTH SOUTH EAST WEST UP DOWN. Whether the heading says
// "in", "at" or "on" follows the room's name text.
const heading_case heading_cases[] = {
    {1, "You find yourself in the FOOD LOCKER", "The noticeable exits are: NORTH"},
    {2, "You find yourself at the SHIP'S LAUNDRY", "The noticeable exits are: EAST"},
    {3, "You find yourself on the MAIN DECK", "The noticeable exits are: NORTH SOUTH EAST WEST DOWN"},
    {4, "You find yourself in the CODE ROOM", "The noticeable exits are: WEST"},
    {5, "You find yourself in the OPEN SEA", "The noticeable exits are: NORTH SOUTH"},
    {6, "You find yourself at the ARMORY", "The noticeable exits are: SOUTH"},
    {7, "You find yourself on the SANDY BEACH", "The noticeable exits are: NORTH SOUTH EAST"},
    {8, "You find yourself on the ROCKY BEACH", "The noticeable exits are: NORTH EAST WEST"},
    {9, "You find yourself at the TIDE POOL", "The noticeable exits are: WEST"},
    {10, "You find yourself on the UPPER BEACH", "The noticeable exits are: NORTH SOUTH EAST"},
    {11, "You find yourself in the WOODS", "The noticeable exits are: SOUTH WEST UP"},
    {12, "You find yourself at the HILLSIDE", "The noticeable exits are: UP DOWN"},
    {13, "You find yourself at the HILLTOP", "The noticeable exits are: DOWN"},
    {14, "You find yourself at the TALVIR'S FORT", "The noticeable exits are: NORTH SOUTH EAST WEST"},
    {15, "You find yourself in the HUT", "The noticeable exits are: WEST"},
    {16, "You find yourself at the CAMPFIRE AREA", "The noticeable exits are: EAST"},
    {17, "You find yourself at the STOCKADE", "The noticeable exits are: SOUTH"},
    {18, "You find yourself in the PASSAGEWAY", "The noticeable exits are: NORTH SOUTH EAST WEST UP"},
    {19, "You find yourself in the SICK BAY", "The noticeable exits are: WEST"},
    {20, "You find yourself in the BRIG", "The noticeable exits are: EAST"},
    {21, "You find yourself in the TOOL ROOM", "The noticeable exits are: NORTH"},
};

TEST_F(describe, a_later_visit_shows_the_heading_of_the_rooms_group_and_its_exits) {
  set_up_new_game();
  // One game serves every room. Clearing the screen first puts each heading on row 1, and a plain
  // revisit leaves flag 14 at 0.
  for (const heading_case& c : heading_cases) {
    clear_screen();
    revisit(c.room, 2);
    describe_location();
    EXPECT_EQ(row(1), c.heading) << c.room;
    EXPECT_EQ(row(2), c.exits_line) << c.room;
    EXPECT_EQ(location, c.room);
    EXPECT_EQ(flags[14], 0) << c.room;
  }
}

TEST_F(describe, the_wording_goes_by_the_name_text_not_the_room_number) {
  set_up_new_game();
  revisit(5, 2);
  // "Open Sea" differs from "OPEN SEA" only in case, and that is enough to make it fall through to
  // "at the".
  room_names[5] = "Open Sea";  // matches none of the fixed names, case counts
  describe_location();
  EXPECT_EQ(row(1), "You find yourself at the Open Sea");
}

TEST_F(describe, an_empty_room_is_noticeably_absent) {
  set_up_new_game();
  revisit(14, 2);
  describe_location();
  // Room 14 starts with no objects, so the line ends with this phrase instead of a list.
  EXPECT_EQ(row(3), "The noticeable objects are: noticeably absent!");
}

TEST_F(describe, a_long_objects_line_wraps_between_a_gap_and_its_name) {
  set_up_new_game();
  revisit(7, 2);
  // Lead-in to column 28, a gap and a 46-letter name to 77, the next gap to 80:
  // the name after it starts the next row on its own.
  room_contents[7][1] = std::string(46, 'A');
  // BOX would start at column 81, so it begins row 4.
  room_contents[7][2] = "BOX";
  room_contents[7][3] = "EMPTY2";  // begins with EMPTY, so the slot counts as free
  // EMPT lacks the full prefix and is shown. FISHEMPTY only contains it later on, so it is shown
  // too.
  room_contents[7][4] = "EMPT";
  room_contents[7][15] = "FISHEMPTY";
  describe_location();
  // Row 3 ends with the long name; the gap after it does not reach row 4.
  EXPECT_EQ(row(3), "The noticeable objects are:    " + std::string(46, 'A'));
  EXPECT_EQ(row(4), "BOX   EMPT   FISHEMPTY");
  EXPECT_EQ(row(5), "You are carrying: nothing at all.");
}

TEST_F(describe, carried_objects_each_with_three_blanks_and_no_empty_line_after) {
  set_up_new_game();
  revisit(20, 2);
  inventory[1] = "SPEAR";
  inventory[3] = "EMPTYX";  // only the whole text EMPTY marks a free inventory slot
  inventory[5] = "KEY";
  describe_location();
  // "You are carrying: " is 18 characters, then SPEAR, EMPTYX and KEY each with three blanks: 18 +
  // 8 + 9 + 6 = 41, so the trailing blanks are checked too.
  EXPECT_EQ(front.screen_rows_text()[3].substr(0, 41), "You are carrying: SPEAR   EMPTYX   KEY   ");
  EXPECT_EQ(row(5), "");
  // With objects carried, the cursor stays on row 5. With nothing carried, it ends one row lower,
  // on row 6, after an empty line.
  EXPECT_EQ(the_screen().cursor_row(), 5);
  EXPECT_EQ(the_screen().cursor_column(), 1);
}

// The turn a hint appears on, and the flag whose setting holds it back.
struct hint_case {
  int turn;
  int flag;
  const char* message;
};

const hint_case hint_cases[] = {
    {8, 11, "A cat strolls by hunting for something."},
    {30, 18, "A PARROT squawks,  TAKE QUININE ! "},
    {60, 2, "The PARROT squawks, change your outfit!'"},
    {80, 19, "The PARROT squawks,  If A is 1, what is B?'"},
    {100, 4, "A PARROT squawks,  SHARPEN BRANCH, Matey.'"},
};

TEST_F(describe, each_hint_shows_on_its_turn_only) {
  set_up_new_game();
  location = 20;
  room_visited[20] = 1;
  // Every turn up to 300 is described. On turns without a hint, expected is empty, so the prefix
  // check always passes and only the cursor row, 6 instead of 7, shows that no hint was printed.
  for (int t = 2; t <= 300; ++t) {
    std::string expected;
    for (const hint_case& hint : hint_cases) {
      if (hint.turn == t) expected = hint.message;
    }
    clear_screen();
    turn = static_cast<number>(t);
    describe_location();
    // Rows: heading, exits, objects, inventory, the empty line, then the hint.
    EXPECT_EQ(front.screen_rows_text()[5].substr(0, expected.size()), expected) << t;
    EXPECT_EQ(the_screen().cursor_row(), expected.empty() ? 6 : 7) << t;
    EXPECT_EQ(flags[14], 0) << t;
  }
}

TEST_F(describe, a_hint_is_held_back_once_its_flag_is_set) {
  set_up_new_game();
  location = 20;
  room_visited[20] = 1;
  for (const hint_case& hint : hint_cases) {
    if (hint.flag == 4) continue;  // nothing in the game sets flag 4
    // Every flag is reset between cases so that only the hint's own flag is set.
    flags.assign(31, 0);
    flags[hint.flag] = 1;
    turn = static_cast<number>(hint.turn);
    clear_screen();
    describe_location();
    EXPECT_EQ(row(6), "") << hint.turn;
    EXPECT_EQ(the_screen().cursor_row(), 6) << hint.turn;
  }
}

TEST_F(describe, tied_up_in_the_passageway_sends_the_player_back_and_wipes_the_hint) {
  set_up_new_game();
  // With flag 11 still 0 from the new game, entering the PASSAGEWAY triggers the tied-up event.
  location = 18;
  turn = 8;  // the cat's hint is due, and is wiped with the screen
  describe_location();
  ASSERT_FALSE(front.screens_before_clear().empty());
  // The full description and the hint were drawn first. The screen was then cleared, and the
  // message appears on row 4 after three empty rows.
  const std::string before = headless_front_end::trimmed(front.screens_before_clear().back());
  EXPECT_EQ(before, room_text_1[18] + "\n" + room_text_2[18] + "\n" +
                        "The noticeable exits are: NORTH SOUTH EAST WEST UP\n"
                        "The noticeable objects are:    SIGN*\n"
                        "You are carrying: nothing at all.\n"
                        "\n"
                        "A cat strolls by hunting for something.\n");
  EXPECT_EQ(screen(), "\n\n\nYou can't move very well while tied up.\n");
  EXPECT_EQ(the_screen().cursor_row(), 5);
  EXPECT_EQ(location, 20);
  EXPECT_EQ(flags[14], 1);
  // The PASSAGEWAY is marked unvisited again, so the next visit shows its long text.
  EXPECT_EQ(room_visited[18], 0);
  EXPECT_DOUBLE_EQ(front.delayed_seconds(), 1.2);

  // Once untied, the next visit shows the long description again, and no event.
  flags[14] = 0;
  // Flag 11 set means the event is not triggered again.
  flags[11] = 1;
  location = 18;
  turn = 9;
  clear_screen();
  describe_location();
  EXPECT_EQ(row(1), room_text_1[18]);
  EXPECT_EQ(row(2), room_text_2[18]);
  EXPECT_EQ(location, 18);
  EXPECT_EQ(flags[14], 0);
}

TEST_F(describe, malaria_on_the_main_deck_sends_the_player_down) {
  set_up_new_game();
  // Flag 11 keeps the PASSAGEWAY event away. With flag 10 still 0, the MAIN DECK sends the player
  // down to room 18.
  flags[11] = 1;
  location = 3;
  turn = 12;
  describe_location();
  EXPECT_EQ(screen(), "\n\n\nYou are too weak with malaria to climb the stairs.\n");
  EXPECT_EQ(location, 18);
  EXPECT_EQ(flags[14], 1);
  EXPECT_EQ(room_visited[3], 0);

  flags[14] = 0;
  flags[10] = 1;  // the QUININE was taken
  location = 3;
  turn = 13;
  clear_screen();
  describe_location();
  EXPECT_EQ(row(1), room_text_1[3]);
  EXPECT_EQ(row(2), room_text_2[3]);
  EXPECT_EQ(location, 3);
  EXPECT_EQ(flags[14], 0);
}

TEST_F(describe, the_first_campfire_visit_ends_with_the_warning) {
  set_up_new_game();
  location = 16;
  turn = 20;
  // Flags 10 and 11 are 0 here, yet room 16 shows only its own event. Turn 20 has no hint.
  describe_location();
  EXPECT_EQ(screen(), room_text_1[16] + "\n" + room_text_2[16] + "\n" +
                          "The noticeable exits are: EAST\n"
                          "The noticeable objects are:    TALVIRS*   COALS\n"
                          "You are carrying: nothing at all.\n"
                          "\n"
                          "The TALVIRS eye you suspiciously - You'd better leave\n");
  // Flag 9 records the campfire stage: 1 after the warning, 2 once the grace turn has passed. Flag
  // 14 marks that a location event happened this turn.
  EXPECT_EQ(flags[9], 1);
  EXPECT_EQ(flags[14], 1);
  EXPECT_EQ(location, 16);
}

const char* const warning = "The TALVIRS eye you suspiciously - You'd better leave";
const char* const recapture = "The TALVIRS notice your CLOTHES and recapture you.";

// stage_after is the expected flags[9], and handled_after the expected flags[14].
struct campfire_step {
  int room;      // where the turn finds the player
  int set_flag;  // a flag set to 1 by the command before this turn, or 0
  const char* message;
  int location_after;
  int stage_after;
  int handled_after;
};

struct campfire_case {
  const char* name;
  std::vector<campfire_step> steps;
};

// In the first case, the warning sets stage 1, the next turn in room 16 is the grace turn and
// moves it to 2 with no message, and the turn after that sends the player to room 20. The third
// case shows that the stage only moves on while the player is in room 16.
const campfire_case campfire_cases[] = {
    {"staying_undisguised_gets_warning_grace_recapture",
     {{16, 0, warning, 16, 1, 1}, {16, 0, nullptr, 16, 2, 0}, {16, 0, recapture, 20, 2, 1}}},
    {"leaving_on_the_grace_turn_and_coming_back_brings_the_recapture_at_once",
     {{16, 0, warning, 16, 1, 1},
      {16, 0, nullptr, 16, 2, 0},
      {14, 0, nullptr, 14, 2, 0},
      {16, 0, recapture, 20, 2, 1}}},
    {"leaving_at_once_after_the_warning_still_counts_the_grace_turn_on_return",
     {{16, 0, warning, 16, 1, 1}, {14, 0, nullptr, 14, 1, 0}, {16, 0, nullptr, 16, 2, 0},
      {16, 0, recapture, 20, 2, 1}}},
    {"the_disguise_on_the_grace_turn_prevents_the_recapture",
     {{16, 0, warning, 16, 1, 1}, {16, 0, nullptr, 16, 2, 0}, {16, 2, nullptr, 16, 2, 0},
      {16, 0, nullptr, 16, 2, 0}}},
    {"a_disguised_player_is_never_warned",
     {{16, 2, nullptr, 16, 0, 0}, {16, 0, nullptr, 16, 0, 0}}},
    {"after_the_hermit_is_fed_there_is_no_recapture",
     {{16, 0, warning, 16, 1, 1}, {16, 0, nullptr, 16, 2, 0}, {16, 8, nullptr, 16, 2, 0}}},
    {"every_later_undisguised_visit_is_a_recapture_without_a_new_warning",
     {{16, 0, warning, 16, 1, 1},
      {16, 0, nullptr, 16, 2, 0},
      {16, 0, recapture, 20, 2, 1},
      {20, 0, nullptr, 20, 2, 0},
      {16, 0, recapture, 20, 2, 1}}},
};

void PrintTo(const campfire_case& c, std::ostream* out) { *out << c.name; }

// The describe fixture, with a campfire_case as its parameter.
class campfire : public describe, public ::testing::WithParamInterface<campfire_case> {};

TEST_P(campfire, turn_by_turn) {
  set_up_new_game();
  // Flags 10 and 11 keep the MAIN DECK and PASSAGEWAY events away. The visited rooms show
  // headings, and turns 11 to 15 have no hint.
  flags[10] = 1;
  flags[11] = 1;
  room_visited[16] = 1;
  room_visited[20] = 1;
  room_visited[14] = 1;
  turn = 10;
  int step_number = 0;
  for (const campfire_step& step : GetParam().steps) {
    ++step_number;
    // Flag 14 describes one turn only, so it is cleared before each step.
    flags[14] = 0;
    turn += 1;
    // The flag stands for what the command before this turn did, such as putting on the disguise
    // (2) or, as a case names it, feeding the hermit (8).
    if (step.set_flag != 0) flags[step.set_flag] = 1;
    location = static_cast<number>(step.room);
    clear_screen();
    describe_location();
    // Heading, exits, objects, inventory, the empty line; an event's message after them.
    EXPECT_EQ(row(6), step.message == nullptr ? "" : step.message) << "step " << step_number;
    EXPECT_EQ(location, step.location_after) << "step " << step_number;
    EXPECT_EQ(flags[9], step.stage_after) << "step " << step_number;
    EXPECT_EQ(flags[14], step.handled_after) << "step " << step_number;
  }
  // The recapture only moves the player.
  EXPECT_EQ(flags[11], 1);
}

INSTANTIATE_TEST_SUITE_P(cases, campfire, ::testing::ValuesIn(campfire_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
