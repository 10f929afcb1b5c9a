// Carrying: GET/TAKE with its refusals and tool checks, PUT/DROP/GIVE with the two
// gifts to the hermit, and the two searches behind them.
#include <string>
#include <vector>

#include "game/turns.h"
#include "tests/command_test.h"

namespace {

using carrying_test = command_test;

// Each case below runs once for every verb word in these lists, so all the words must give the
// same answer and leave the same state.
const char* const get_verbs[] = {"GET", "TAKE"};
const char* const put_verbs[] = {"PUT", "DROP", "GIVE"};

// An empty rest gives the bare verb with no trailing blank: ("GET", "") types "GET" and ("TAKE",
// "KEY") types "TAKE KEY".
std::string with_verb(const char* verb_word, const std::string& rest) {
  return rest.empty() ? std::string(verb_word) : std::string(verb_word) + " " + rest;
}

// --- GET / TAKE -------------------------------------------------------------

struct get_refusal {
  // The location the command is typed in.
  number room;
  // The noun as typed, case and all. The answers show what the command made of it, so "fish!"
  // comes back as FISH!.
  const char* noun_typed;
  // The one line the command must print, without its line end.
  const char* answer;
};

// Lets gtest name a failing case by its room and noun instead of printing the struct's bytes.
void PrintTo(const get_refusal& c, std::ostream* out) { *out << "room " << c.room << " GET " << c.noun_typed; }

// The answers echo the noun as the command resolved it: in room 20 "BOX" is reported as GUNBOX*,
// and in room 9 "fish!" is upper-cased. FISH in room 9 is refused for lack of the SPEAR, and COALS
// in room 16 for lack of something to carry them in.
const get_refusal get_refusals[] = {
    {20, "FISH", "I don't see  FISH"},
    {20, "", "I don't see"},
    {20, "BOX", "I don't see  GUNBOX*"},
    {15, "BOX", "I can't handle it."},
    {15, "GUNBOX*", "I can't handle it."},
    {15, "KEY", "I don't see  KEY"},
    {15, "EKY*", "I can't handle it."},
    {20, "SIGN", "I can't handle it."},
    {20, "SOMETHING", "I can't handle it."},
    {13, "HERMIT", "I don't see  HERMIT"},
    {16, "COAL", "I don't see  COAL"},
    {16, "TALVIR", "I can't handle it."},
    {9, "fish!", "I don't see  FISH!"},
    {9, "FISH", "You'll need a SPEAR"},
    {16, "COALS", "You'll need something to carry it in."},
    {3, "CANNON", "I can't handle it."},
};

// Combines the command fixture with gtest's parameter, so each get_refusal row becomes a test of
// its own.
class get_refused : public carrying_test, public ::testing::WithParamInterface<get_refusal> {};

TEST_P(get_refused, leaves_room_and_inventory_alone) {
  const get_refusal& c = GetParam();
  // The room contents are captured again on each pass. A refusal must change nothing, so the TAKE
  // pass starts from the same state as the GET pass.
  for (const char* verb_word : get_verbs) {
    location = c.room;
    std::vector<std::vector<text>> contents_before = room_contents;
    std::string typed = with_verb(verb_word, c.noun_typed);
    EXPECT_EQ(run_command(typed), shown(typed, std::string(c.answer) + "\n")) << typed;
    // On the cleared screen, rows 1 and 2 are empty, row 3 holds the asterisks, row 4 the prompt
    // and row 5 the answer, which leaves the cursor on row 6.
    EXPECT_EQ(the_screen().cursor_row(), 6) << "the answer ends its line";
    EXPECT_EQ(room_contents, contents_before);
    // Only slots 1 to 5 are checked, because five objects fill the inventory, as
    // a_sixth_object_stays_in_the_room shows.
    for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(inventory[slot], "EMPTY");
  }
}

INSTANTIATE_TEST_SUITE_P(carrying, get_refused, ::testing::ValuesIn(get_refusals));

TEST_F(carrying_test, get_moves_the_object_into_the_lowest_free_slot) {
  for (const char* verb_word : get_verbs) {
    location = 9;
    // Emptying the room first leaves only ROCK and SHELL, so the SHELL in slot 7 is the only
    // match.
    empty_room(9);
    room_contents[9][4] = "ROCK";
    room_contents[9][7] = "SHELL";
    // carry rewrites only the slots it names. Writing EMPTY into slot 2 here is what lets the
    // second verb start over, and it makes slot 2 the lowest free slot, ahead of slot 4 or slot 7.
    carry({"SPEAR", "EMPTY", "KEY"});
    std::string typed = with_verb(verb_word, "SHELL");
    EXPECT_EQ(run_command(typed), shown(typed, "GOT IT\n"));
    EXPECT_EQ(inventory[2], "SHELL");
    EXPECT_EQ(room_contents[9][7], "EMPTY");
    EXPECT_EQ(room_contents[9][4], "ROCK");
  }
}

TEST_F(carrying_test, the_fish_needs_the_spear_and_empties_only_its_own_slot) {
  // The SPEAR's inventory slot (3) must not be taken for the FISH's room slot (1).
  location = 9;
  room_contents[9][2] = "ROCK";
  room_contents[9][3] = "SHELL";
  carry({"KEY", "EMPTY", "SPEAR"});
  // The FISH sits in room slot 1 from set_up_world. With KEY in slot 1 and SPEAR in slot 3, it
  // must land in inventory slot 2.
  EXPECT_EQ(run_command("GET FISH"), shown("GET FISH", "GOT IT\n"));
  EXPECT_EQ(inventory[2], "FISH");
  EXPECT_EQ(inventory[3], "SPEAR");
  EXPECT_EQ(room_contents[9][1], "EMPTY");
  EXPECT_EQ(room_contents[9][2], "ROCK");
  EXPECT_EQ(room_contents[9][3], "SHELL");
}

TEST_F(carrying_test, the_coals_need_the_shovel_and_the_talvirs_stay) {
  // The SHOVEL in slot 1 must not empty slot 1 of the campfire, the TALVIRS.
  location = 16;
  carry({"SHOVEL"});
  // The campfire holds TALVIRS* in slot 1 and COALS in slot 2. Only slot 2 empties, and the COALS
  // go into inventory slot 2, after the SHOVEL.
  EXPECT_EQ(run_command("TAKE COALS"), shown("TAKE COALS", "GOT IT\n"));
  EXPECT_EQ(inventory[2], "COALS");
  EXPECT_EQ(room_contents[16][1], "TALVIRS*");
  EXPECT_EQ(room_contents[16][2], "EMPTY");
}

TEST_F(carrying_test, any_name_beginning_coal_needs_the_shovel) {
  location = 20;
  // COALDUST begins with COAL and is refused without the SHOVEL. COA does not begin with COAL, so
  // it is taken.
  room_contents[20][3] = "COALDUST";
  EXPECT_EQ(run_command("GET COALDUST"),
            shown("GET COALDUST", "You'll need something to carry it in.\n"));
  EXPECT_EQ(room_contents[20][3], "COALDUST");
  room_contents[20][4] = "COA";
  EXPECT_EQ(run_command("GET COA"), shown("GET COA", "GOT IT\n"));
}

TEST_F(carrying_test, a_sixth_object_stays_in_the_room) {
  location = 9;
  // Even with the SPEAR carried, five filled slots refuse the FISH: it stays in room slot 1, and
  // COALS stays in slot 5.
  carry({"SPEAR", "KEY", "ORANGES", "SHOVEL", "COALS"});
  EXPECT_EQ(run_command("GET FISH"),
            shown("GET FISH", "You're carrying too much.  DROP something!\n"));
  EXPECT_EQ(room_contents[9][1], "FISH");
  EXPECT_EQ(inventory[5], "COALS");
}

TEST_F(carrying_test, the_lower_of_two_room_slots_is_emptied) {
  location = 20;
  // With ROCK in room slots 5 and 9, the first GET empties slot 5 and the second empties slot 9.
  // The two rocks land in inventory slots 1 and 2.
  room_contents[20][5] = "ROCK";
  room_contents[20][9] = "ROCK";
  EXPECT_EQ(run_command("GET ROCK"), shown("GET ROCK", "GOT IT\n"));
  EXPECT_EQ(room_contents[20][5], "EMPTY");
  EXPECT_EQ(room_contents[20][9], "ROCK");
  EXPECT_EQ(run_command("GET ROCK"), shown("GET ROCK", "GOT IT\n"));
  EXPECT_EQ(room_contents[20][9], "EMPTY");
  EXPECT_EQ(inventory[1], "ROCK");
  EXPECT_EQ(inventory[2], "ROCK");
}

TEST_F(carrying_test, get_empty_changes_nothing_where_both_sides_have_room) {
  location = 20;
  std::vector<std::vector<text>> contents_before = room_contents;
  // The answer is GOT IT, yet the room and the inventory stay as they were. The next test shows
  // that this only works while the room has a slot holding EMPTY.
  EXPECT_EQ(run_command("GET EMPTY"), shown("GET EMPTY", "GOT IT\n"));
  EXPECT_EQ(room_contents, contents_before);
  for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(inventory[slot], "EMPTY");
}

TEST_F(carrying_test, get_empty_in_a_full_room_sees_nothing) {
  location = 20;
  for (int slot = 1; slot <= 15; ++slot) room_contents[20][slot] = "ROCK";
  EXPECT_EQ(run_command("GET EMPTY"), shown("GET EMPTY", "I don't see  EMPTY\n"));
}

// Setting flags[19] to 1 stands for the call. In room 11, GET BRANCH is refused before it and
// succeeds after it.
TEST_F(carrying_test, the_parrot_guards_the_branch_in_the_woods_until_called) {
  location = 11;
  room_contents[11][1] = "BRANCH";
  EXPECT_EQ(run_command("GET BRANCH"),
            shown("GET BRANCH", "PARROT won't let me...wants to be CALLed by name.\n"));
  EXPECT_EQ(room_contents[11][1], "BRANCH");
  EXPECT_EQ(inventory[1], "EMPTY");
  flags[19] = 1;
  EXPECT_EQ(run_command("GET BRANCH"), shown("GET BRANCH", "GOT IT\n"));
  EXPECT_EQ(inventory[1], "BRANCH");
  EXPECT_EQ(room_contents[11][1], "EMPTY");
}

TEST_F(carrying_test, a_branch_elsewhere_is_taken_without_the_parrot) {
  location = 12;
  // The same BRANCH is taken in room 12 without flags[19], so the parrot's refusal applies to room
  // 11.
  room_contents[12][1] = "BRANCH";
  EXPECT_EQ(run_command("GET BRANCH"), shown("GET BRANCH", "GOT IT\n"));
}

TEST_F(carrying_test, clothes_bring_a_remark_before_the_outcome) {
  location = 2;
  room_contents[2][1] = "CLOTHES";
  const std::string remark = "GETting something is not the same as WEARing it\n";
  // The remark comes ahead of either outcome: before the too-much refusal while all five slots are
  // full, and before GOT IT once slot 4 is freed, where the CLOTHES then go.
  carry({"A", "B", "C", "D", "E"});
  EXPECT_EQ(run_command("GET CLOTHES"),
            shown("GET CLOTHES", remark + "You're carrying too much.  DROP something!\n"));
  EXPECT_EQ(room_contents[2][1], "CLOTHES");
  inventory[4] = "EMPTY";
  EXPECT_EQ(run_command("GET CLOTHES"), shown("GET CLOTHES", remark + "GOT IT\n"));
  EXPECT_EQ(inventory[4], "CLOTHES");
  EXPECT_EQ(room_contents[2][1], "EMPTY");
}

TEST_F(carrying_test, quinine_cures_the_malaria_even_when_too_much_is_carried) {
  location = 19;
  room_contents[19][1] = "QUININE";
  carry({"A", "B", "C", "D", "E"});
  // The refused GET still sets flags[10] while the QUININE stays in room slot 1. After that, TAKE
  // in room 19 or room 20 only answers that it should be enough.
  EXPECT_EQ(run_command("GET QUININE"),
            shown("GET QUININE", "You're carrying too much.  DROP something!\n"));
  EXPECT_EQ(flags[10], 1);
  EXPECT_EQ(room_contents[19][1], "QUININE");
  // From now on QUININE is never taken again, here or anywhere.
  inventory[1] = "EMPTY";
  for (number room : {19.0F, 20.0F}) {
    location = room;
    EXPECT_EQ(run_command("TAKE QUININE"), shown("TAKE QUININE", "That should be enough.\n"));
  }
  EXPECT_EQ(inventory[1], "EMPTY");
  EXPECT_EQ(room_contents[19][1], "QUININE");
}

TEST_F(carrying_test, quinine_taken_normally_also_cures) {
  location = 19;
  room_contents[19][1] = "QUININE";
  // A normal GET sets flags[10] as well and puts the QUININE in inventory slot 1.
  EXPECT_EQ(run_command("GET QUININE"), shown("GET QUININE", "GOT IT\n"));
  EXPECT_EQ(flags[10], 1);
  EXPECT_EQ(inventory[1], "QUININE");
}

TEST_F(carrying_test, quinine_not_in_the_room_does_not_cure) {
  location = 19;  // still "SOMETHING*", not revealed
  EXPECT_EQ(run_command("GET QUININE"), shown("GET QUININE", "I don't see  QUININE\n"));
  // The refusal leaves flags[10] at 0, so the cure needs the QUININE to be present in the room.
  EXPECT_EQ(flags[10], 0);
}

// --- PUT / DROP / GIVE -----------------------------------------------------

struct put_refusal {
  number room;
  // Written into flags[5].
  number fish_cooked;
  // Written into flags[7].
  number scurvy_cured;
  const char* noun_typed;
  const char* answer;
};

void PrintTo(const put_refusal& c, std::ostream* out) { *out << "room " << c.room << " PUT " << c.noun_typed; }

// An uncooked FISH is refused in every room listed. In room 13 the scurvy answer comes first, even
// when flags[5] is 1. "ORANGE" is echoed as ORANGES and "spear" as SPEAR.
const put_refusal put_refusals[] = {
    {20, 0, 0, "KEY", "You don't have the KEY"},
    {20, 0, 0, "", "You don't have the"},
    {20, 0, 0, "ORANGE", "You don't have the ORANGES"},
    {20, 0, 0, "spear", "You don't have the SPEAR"},
    {13, 0, 0, "FISH", "Cure the scurby first."},
    {13, 1, 0, "FISH", "Cure the scurby first."},
    {13, 0, 1, "FISH", "COOK it first"},
    {20, 0, 0, "FISH", "COOK it first"},
    {9, 0, 1, "FISH", "COOK it first"},
};

class put_refused : public carrying_test, public ::testing::WithParamInterface<put_refusal> {};

TEST_P(put_refused, keeps_the_object_carried) {
  const put_refusal& c = GetParam();
  for (const char* verb_word : put_verbs) {
    location = c.room;
    flags[5] = c.fish_cooked;
    flags[7] = c.scurvy_cured;
    // Each pass puts the FISH back in slot 1 and the flags at the case's values, so every verb
    // starts alike.
    carry({"FISH"});
    std::vector<std::vector<text>> contents_before = room_contents;
    std::string typed = with_verb(verb_word, c.noun_typed);
    EXPECT_EQ(run_command(typed), shown(typed, std::string(c.answer) + "\n")) << typed;
    EXPECT_EQ(the_screen().cursor_row(), 6) << "the answer ends its line";
    EXPECT_EQ(inventory[1], "FISH");
    EXPECT_EQ(room_contents, contents_before);
    EXPECT_EQ(flags[7], c.scurvy_cured);
    // flags[8] staying 0 shows that no refusal counted as the fish gift.
    EXPECT_EQ(flags[8], 0);
  }
}

INSTANTIATE_TEST_SUITE_P(carrying, put_refused, ::testing::ValuesIn(put_refusals));

TEST_F(carrying_test, put_moves_the_object_into_the_lowest_free_room_slot) {
  for (const char* verb_word : put_verbs) {
    location = 20;  // slots 1 and 2 hold SOMETHING* and SIGN*
    room_contents[20][3] = "EMPTY";
    room_contents[20][4] = "ROCK";
    // The SPEAR is in inventory slot 2 and room slot 3 is the lowest free slot, so the SPEAR fills
    // slot 3 and the ROCK in slot 4 stays.
    carry({"KEY", "SPEAR"});
    std::string typed = with_verb(verb_word, "SPEAR");
    EXPECT_EQ(run_command(typed), shown(typed, "OK\n"));
    EXPECT_EQ(room_contents[20][3], "SPEAR");
    EXPECT_EQ(room_contents[20][4], "ROCK");
    EXPECT_EQ(inventory[2], "EMPTY");
    EXPECT_EQ(inventory[1], "KEY");
  }
}

TEST_F(carrying_test, a_cooked_fish_is_put_down_like_any_object) {
  location = 9;
  // flags[5] at 1 passes the cooking check, so outside room 13 the FISH drops like anything else.
  flags[5] = 1;
  carry({"SPEAR", "FISH"});
  // Slot 1 still holds the FISH of the start; the dropped one goes next to it.
  EXPECT_EQ(run_command("DROP FISH"), shown("DROP FISH", "OK\n"));
  EXPECT_EQ(room_contents[9][1], "FISH");
  EXPECT_EQ(room_contents[9][2], "FISH");
  EXPECT_EQ(inventory[2], "EMPTY");
}

TEST_F(carrying_test, the_lower_of_two_inventory_slots_is_emptied) {
  location = 20;
  // With ROCK in inventory slots 2 and 4, the drop empties slot 2.
  carry({"KEY", "ROCK", "SPEAR", "ROCK"});
  EXPECT_EQ(run_command("DROP ROCK"), shown("DROP ROCK", "OK\n"));
  EXPECT_EQ(inventory[2], "EMPTY");
  EXPECT_EQ(inventory[4], "ROCK");
}

TEST_F(carrying_test, a_full_room_takes_nothing) {
  location = 20;
  // All fifteen room slots hold ROCK, so the KEY stays in inventory slot 1.
  for (int slot = 1; slot <= 15; ++slot) room_contents[20][slot] = "ROCK";
  carry({"KEY"});
  EXPECT_EQ(run_command("DROP KEY"),
            shown("DROP KEY", "This location is full, take it elsewhere.\n"));
  EXPECT_EQ(inventory[1], "KEY");
  for (int slot = 1; slot <= 15; ++slot) EXPECT_EQ(room_contents[20][slot], "ROCK");
}

TEST_F(carrying_test, drop_empty_changes_nothing_with_free_slots) {
  location = 20;
  std::vector<std::vector<text>> contents_before = room_contents;
  carry({"KEY"});
  // With free inventory slots, DROP EMPTY answers OK and changes nothing. With all five slots
  // filled, no EMPTY is carried, so the next test gets the same refusal as any object not held.
  EXPECT_EQ(run_command("DROP EMPTY"), shown("DROP EMPTY", "OK\n"));
  EXPECT_EQ(room_contents, contents_before);
  EXPECT_EQ(inventory[1], "KEY");
  for (int slot = 2; slot <= 5; ++slot) EXPECT_EQ(inventory[slot], "EMPTY");
}

TEST_F(carrying_test, drop_empty_with_five_objects_carried_is_refused) {
  location = 20;
  carry({"A", "B", "C", "D", "E"});
  EXPECT_EQ(run_command("DROP EMPTY"), shown("DROP EMPTY", "You don't have the EMPTY\n"));
}

TEST_F(carrying_test, other_gifts_on_the_hilltop_are_put_down) {
  location = 13;
  // On the hilltop, anything other than the two gifts goes into room slot 2, after the hermit in
  // slot 1.
  carry({"KEY"});
  EXPECT_EQ(run_command("GIVE KEY"), shown("GIVE KEY", "OK\n"));
  EXPECT_EQ(room_contents[13][1], "A SICK AND HUNGRY HERMIT*");
  EXPECT_EQ(room_contents[13][2], "KEY");
  EXPECT_EQ(inventory[1], "EMPTY");
}

// --- the hermit ------------------------------------------------------------

TEST_F(carrying_test, the_hermit_takes_the_oranges_and_then_the_cooked_fish) {
  location = 13;
  carry({"SPEAR", "FISH", "ORANGES"});

  // Before the oranges are given, the FISH is refused with the scurvy answer.
  EXPECT_EQ(run_command("GIVE FISH"), shown("GIVE FISH", "Cure the scurby first.\n"));
  // "ORANGE" names the ORANGES. The gift sets flags[7] and renames the hermit, yet the ORANGES
  // stay in inventory slot 3 and room slot 2 stays EMPTY.
  EXPECT_EQ(run_command("GIVE ORANGE"), shown("GIVE ORANGE", "OK\n"));
  EXPECT_EQ(flags[7], 1);
  EXPECT_EQ(room_contents[13][1], "A still hungry HERMIT*");
  EXPECT_EQ(inventory[3], "ORANGES");
  EXPECT_EQ(room_contents[13][2], "EMPTY");
  // The next description lists the hermit under his new name.
  room_visited[13] = 1;
  clear_screen();
  describe_location();
  EXPECT_EQ(row(1), "You find yourself at the HILLTOP");
  EXPECT_EQ(row(3), "The noticeable objects are:    A still hungry HERMIT*");
  EXPECT_EQ(row(4), "You are carrying: SPEAR   FISH   ORANGES");

  // With the scurvy cured, the uncooked FISH is now refused for cooking.
  EXPECT_EQ(run_command("GIVE FISH"), shown("GIVE FISH", "COOK it first\n"));
  flags[5] = 1;  // cooked with the COALS
  // FEED HERMIT only suggests the command to use.
  EXPECT_EQ(run_command("FEED HERMIT"), shown("FEED HERMIT", "Try:   GIVE FISH\n"));
  // The fish gift sets flags[8], empties the hermit's slot in room 13 and slot 1 of room 16, and
  // leaves COALS in room 16's slot 2. The FISH stays in inventory slot 2.
  EXPECT_EQ(run_command("GIVE FISH"),
            shown("GIVE FISH", "The grateful HERMIT leaves to fire the CANNON\n"
                               "in order to lure the TALVIRS to the SHIP.\n"));
  EXPECT_EQ(flags[8], 1);
  EXPECT_EQ(room_contents[13][1], "EMPTY");
  EXPECT_EQ(room_contents[16][1], "EMPTY");
  EXPECT_EQ(room_contents[16][2], "COALS");
  EXPECT_EQ(inventory[2], "FISH");

  // From now on both are ordinary objects.
  EXPECT_EQ(run_command("GIVE FISH"), shown("GIVE FISH", "OK\n"));
  // Once flags[7] and flags[8] are both 1, the FISH goes into the hilltop's now empty slot 1, and
  // the ORANGES go into slot 2.
  EXPECT_EQ(room_contents[13][1], "FISH");
  EXPECT_EQ(inventory[2], "EMPTY");
  EXPECT_EQ(run_command("DROP ORANGES"), shown("DROP ORANGES", "OK\n"));
  EXPECT_EQ(room_contents[13][2], "ORANGES");
  EXPECT_EQ(inventory[3], "EMPTY");
  EXPECT_EQ(flags[7], 1);
  EXPECT_EQ(flags[8], 1);
}

TEST_F(carrying_test, the_oranges_elsewhere_are_no_gift) {
  location = 16;
  carry({"ORANGES"});
  // In room 16 the ORANGES go into the lowest free slot, 3, while flags[7] and the hermit stay as
  // they were.
  EXPECT_EQ(run_command("GIVE ORANGES"), shown("GIVE ORANGES", "OK\n"));
  EXPECT_EQ(flags[7], 0);
  EXPECT_EQ(room_contents[16][3], "ORANGES");
  EXPECT_EQ(room_contents[13][1], "A SICK AND HUNGRY HERMIT*");
}

TEST_F(carrying_test, the_gift_of_the_fish_is_a_drop_as_well) {
  location = 13;
  flags[5] = 1;
  flags[7] = 1;
  carry({"FISH"});
  // PUT counts as the gift as well, and the FISH is still carried in slot 1 afterwards.
  EXPECT_EQ(run_command("PUT FISH"),
            shown("PUT FISH", "The grateful HERMIT leaves to fire the CANNON\n"
                              "in order to lure the TALVIRS to the SHIP.\n"));
  EXPECT_EQ(flags[8], 1);
  EXPECT_EQ(inventory[1], "FISH");
}

// --- the searches ------------------------------------------------------------

TEST_F(carrying_test, a_failed_search_leaves_found_slot_alone) {
  location = 20;
  noun = "SIGN*";
  // SIGN* is found in room 20's slot 2, and found_slot records it.
  EXPECT_EQ(find_in_room(), 1);
  EXPECT_EQ(found_slot, 2);
  noun = "FISH";
  // A miss returns 0 and leaves found_slot at the last hit, 2, so the result must be checked
  // before found_slot is used.
  EXPECT_EQ(find_in_room(), 0);
  EXPECT_EQ(found_slot, 2);
  noun = "";
  EXPECT_EQ(find_in_room(), 0);
  inventory[4] = "KEY";
  needed_item = "KEY";
  // find_carried looks for needed_item among the carried objects and sets found_slot on a hit,
  // here 4.
  EXPECT_EQ(find_carried(), 1);
  EXPECT_EQ(found_slot, 4);
  needed_item = "SPEAR";
  EXPECT_EQ(find_carried(), 0);
  EXPECT_EQ(found_slot, 4);
  needed_item = "EMPTY";
  // EMPTY matches the first free inventory slot, 1, because the fixture carries nothing except the
  // KEY in slot 4.
  EXPECT_EQ(find_carried(), 1);
  EXPECT_EQ(found_slot, 1);
}

}  // namespace
