// The plain verbs, QUIT, the inventory listing, the answer for an unknown verb and
// the interpreter's guard.
#include <string>
#include <vector>

#include "tests/command_test.h"

namespace {

using plain_verb_test = command_test;

// A command as typed and the one line it must print.
struct answer_case {
  const char* typed;
  const char* answer;
};

void PrintTo(const answer_case& c, std::ostream* out) { *out << c.typed; }

// The tests expect CLIMB to say "Too difficult." only for nouns starting with TREE (TREES,
// treetop) and "Try: GO UP." for TRE or ATREE. A leading blank, a single G or QUIT! are unknown
// verbs.
const answer_case plain_answers[] = {
    {"FEED", "Try:   GIVE FISH"},
    {"FEED HERMIT", "Try:   GIVE FISH"},
    {"KILL", "Who do you think you are, Rambo?"},
    {"KILL TALVIRS", "Who do you think you are, Rambo?"},
    {"CLIMB TREE", "Too difficult."},
    {"CLIMB TREES", "Too difficult."},
    {"climb treetop", "Too difficult."},
    {"CLIMB", "Try:    GO UP."},
    {"CLIMB HILL", "Try:    GO UP."},
    {"CLIMB TRE", "Try:    GO UP."},
    {"CLIMB ATREE", "Try:    GO UP."},
    {"CALL", "Just type the name you were going to CALL."},
    {"CALL BILL", "Just type the name you were going to CALL."},
    {"NAME PARROT", "Just type the name you were going to CALL."},
    {"SAY POLLY", "Just type the name you were going to CALL."},
    {"FISH", "Try:    GET FISH"},
    {"CATCH FISH", "Try:    GET FISH"},
    {"EAT FISH", "Save the food for the hermit."},
    {"CONSUME ORANGES", "Save the food for the hermit."},
    {"USE", "To do what?  Be more specific."},
    {"USE KEY", "To do what?  Be more specific."},
    // Words that belong to no group, the empty verb included.
    {"NORTH", "I don't know that verb"},
    {"LOOK", "I don't know that verb"},
    {"GETFISH", "I don't know that verb"},
    {" GET", "I don't know that verb"},
    {"INVENTORYS", "I don't know that verb"},
    {"G", "I don't know that verb"},
    {"QUIT!", "I don't know that verb"},
};

class plain_answer : public plain_verb_test, public ::testing::WithParamInterface<answer_case> {};

// The answer is the same in any room, and nothing of the state changes.
TEST_P(plain_answer, is_one_fixed_line) {
  const answer_case& c = GetParam();
  for (number room : {20.0F, 9.0F, 13.0F}) {
    location = room;
    inventory[1] = "FISH";
    std::vector<std::vector<text>> contents_before = room_contents;
    std::vector<text> inventory_before = inventory;
    std::vector<number> flags_before = flags;
    EXPECT_EQ(run_command(c.typed), shown(c.typed, std::string(c.answer) + "\n")) << room;
    EXPECT_EQ(location, room);
    EXPECT_EQ(direction, 0);
    EXPECT_EQ(room_contents, contents_before);
    EXPECT_EQ(inventory, inventory_before);
    EXPECT_EQ(flags, flags_before);
  }
}

INSTANTIATE_TEST_SUITE_P(plain_verbs, plain_answer, ::testing::ValuesIn(plain_answers));

// flags[1] is reset before each form, so each loop pass shows on its own that QUIT sets it to 2.
TEST_F(plain_verb_test, quit_ends_the_game_without_a_word) {
  for (const char* typed : {"QUIT", "QUIT GAME"}) {
    flags[1] = 0;
    EXPECT_EQ(run_command(typed), shown(typed)) << typed;
    EXPECT_EQ(flags[1], 2);
  }
}

// The whole program, from the name prompt: no set-up beforehand.
using whole_game_test = game_test;

// The script answers the name prompt, leaves the instruction screen with Enter, quits, and answers
// the end prompt; turn stays 1 since only one command ran.
TEST_F(whole_game_test, quit_as_the_first_command_ends_the_run) {
  front.type_line("PLAYER 1");
  front.type_key("\r");  // leaves the instruction screen
  front.type_line("QUIT");
  front.type_key("x");  // answers the end-of-program prompt
  EXPECT_EQ(run_whole_game(), 0);
  EXPECT_EQ(flags[1], 2);
  EXPECT_EQ(turn, 1);
  // The ending follows the prompt: six empty lines and the closing line.
  int closing = 0;
  // The closing line's row depends on how far output scrolled, so it is found by scanning all 24
  // rows.
  for (int r = 1; r <= 24; ++r) {
    if (row(r) == "This game is over.  Type TALVIR to play again.") closing = r;
  }
  // At least 8 keeps row(closing - 7) on a real row: the command line sits seven rows above the
  // closing line with six empty rows between.
  ASSERT_GE(closing, 8);
  EXPECT_EQ(row(closing - 7), "COMMAND? QUIT");
  for (int r = closing - 6; r < closing; ++r) EXPECT_EQ(row(r), "") << r;
}

// The five names go to inventory slots 1 to 5; slot 0 is not listed.
struct inventory_case {
  std::vector<const char*> slots;  // slots 1 to 5
  const char* listing;
};

void PrintTo(const inventory_case& c, std::ostream* out) { *out << c.listing; }

// Each listed item is followed by three blanks, which the row trimming hides after the last one.
// Only slots holding exactly "EMPTY" are skipped, so EMPTYISH and lower-case empty are listed.
const inventory_case inventories[] = {
    {{"EMPTY", "EMPTY", "EMPTY", "EMPTY", "EMPTY"}, "You carry:  nothing at all"},
    {{"FISH", "EMPTY", "EMPTY", "EMPTY", "EMPTY"}, "You carry:  FISH"},
    {{"EMPTY", "EMPTY", "EMPTY", "EMPTY", "KEY"}, "You carry:  KEY"},
    {{"FISH", "SPEAR", "COALS", "KEY", "ORANGES"}, "You carry:  FISH   SPEAR   COALS   KEY   ORANGES"},
    {{"SPEAR", "EMPTY", "FISH", "EMPTY", "SHOVEL"}, "You carry:  SPEAR   FISH   SHOVEL"},
    // Only the exact text EMPTY marks a free slot.
    {{"EMPTYISH", "EMPTY", "empty", "EMPTY", "EMPTY"}, "You carry:  EMPTYISH   empty"},
};

class inventory_listing : public plain_verb_test,
                          public ::testing::WithParamInterface<inventory_case> {};

// The slots are refilled before each typed form, and the noun, if any, makes no difference to the
// listing.
TEST_P(inventory_listing, lists_the_slots_in_order) {
  const inventory_case& c = GetParam();
  for (const char* typed : {"INVENTORY", "I", "I FISH", "inventory all"}) {
    for (int slot = 1; slot <= 5; ++slot) inventory[slot] = c.slots[slot - 1];
    EXPECT_EQ(run_command(typed), shown(typed, std::string(c.listing) + "\n")) << typed;
    // One line: the next output starts right under it.
    EXPECT_EQ(the_screen().cursor_row(), 6);
    EXPECT_EQ(the_screen().cursor_column(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(plain_verbs, inventory_listing, ::testing::ValuesIn(inventories));

TEST_F(plain_verb_test, every_listed_name_is_followed_by_three_blanks) {
  // 12 + 66 characters reach column 78: the three blanks after the name no longer
  // fit and go to the next row before the line ends.
  const std::string long_name(66, 'X');
  inventory[1] = long_name;
  EXPECT_EQ(run_command("I"), shown("I", "You carry:  " + long_name + "\n"));
  // The three blanks that wrapped add one row, so the cursor ends on row 7 where a plain listing
  // leaves it on row 6.
  EXPECT_EQ(the_screen().cursor_row(), 7);
}

// "You carry:  " (12) plus 40 A and three blanks reach column 55; 30 B would run past column 80,
// so they start the next row.
TEST_F(plain_verb_test, the_listing_wraps_between_items) {
  inventory[1] = std::string(40, 'A');
  inventory[2] = std::string(30, 'B');
  EXPECT_EQ(run_command("I"), shown("I", "You carry:  " + std::string(40, 'A') + "\n" +
                                               std::string(30, 'B') + "\n"));
}

// A flag number and the value that makes do_command refuse to act.
struct guard_case {
  int flag;
  number value;
};

void PrintTo(const guard_case& c, std::ostream* out) { *out << "flag " << c.flag << " = " << c.value; }

class interpreter_guard : public plain_verb_test,
                          public ::testing::WithParamInterface<guard_case> {};

// With flags[1] at 1 or 2, or flags[14] at 1, neither a move nor an unknown verb prints or changes
// anything: location stays 20, the room the fixture starts in.
TEST_P(interpreter_guard, does_nothing) {
  verb = "E";
  noun = "";
  flags[index_of(static_cast<number>(GetParam().flag))] = GetParam().value;
  do_command();
  EXPECT_EQ(screen(), "");
  EXPECT_EQ(location, 20);
  EXPECT_EQ(direction, 0);
  verb = "LOOK";
  do_command();
  EXPECT_EQ(screen(), "");
}

INSTANTIATE_TEST_SUITE_P(plain_verbs, interpreter_guard,
                         ::testing::Values(guard_case{1, 1}, guard_case{1, 2}, guard_case{14, 1}));

}  // namespace
