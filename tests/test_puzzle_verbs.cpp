// The puzzle verbs run through do_command on a small hand-made state, so every
// outcome shows with the exact lines it prints and the state it leaves.
#include <cctype>
#include <string>
#include <vector>

#include "game/commands.h"
#include "game/puzzle_verbs.h"
#include "game/world.h"
#include "platform/screen.h"
#include "tests/harness.h"

namespace {

using lines = std::vector<std::string>;

// The five state tables a puzzle verb may change; operator== compares all of them, so one check
// proves that nothing else moved.
struct snapshot {
  std::vector<number> flag_values;
  std::vector<text> carried;
  std::vector<std::vector<text>> contents;
  number where;
  std::vector<number> visited;

  bool operator==(const snapshot& other) const {
    return flag_values == other.flag_values && carried == other.carried &&
           contents == other.contents && where == other.where && visited == other.visited;
  }
};

// Copies the current global tables, so later changes to the globals do not reach the snapshot.
snapshot take_snapshot() { return {flags, inventory, room_contents, location, room_visited}; }

class puzzle_test : public game_test {
 protected:
  // The table-driven tests call SetUp again for each row, so every row starts from this same
  // state. There are 31 flags, 6 inventory slots with slot 0 cleared, and 22 rooms of 16 slots
  // each, with slot 0 of each room and all of room 0 holding empty text.
  void SetUp() override {
    game_test::SetUp();
    // Only the tables that the puzzle verbs touch, sized as in play.
    flags.assign(31, 0);
    inventory.assign(6, "EMPTY");
    inventory[0].clear();
    room_contents.assign(22, std::vector<text>(16, "EMPTY"));
    for (std::vector<text>& room : room_contents) room[0].clear();
    room_contents[0].assign(16, text());
    room_visited.assign(22, 0);
    location = 20;
  }

  // Fills inventory slots 1 to 5 in order; the rest stay EMPTY.
  static void carry(const std::vector<text>& objects) {
    // objects[0] goes to slot 1, since slot 0 is not a carried slot.
    for (std::size_t slot = 0; slot < objects.size(); ++slot) inventory[slot + 1] = objects[slot];
  }

  // Runs one command on a cleared screen and returns the lines it printed,
  // trailing blanks removed; an empty printed line shows as "".
  lines command(const text& typed_verb, const text& typed_noun) {
    // The screen is cleared first, so the rows read back hold only this command's output.
    clear_screen();
    verb = typed_verb;
    noun = typed_noun;
    do_command();
    // Rows are read only up to the cursor's row, so a last line left unfinished would be missed;
    // column 1 shows it was ended.
    EXPECT_EQ(the_screen().cursor_column(), 1) << "the output must end its last line";
    lines printed;
    for (int r = 1; r < the_screen().cursor_row(); ++r) printed.push_back(row(r));
    return printed;
  }
};

// Compared against commands that must print nothing at all.
const lines nothing_printed;

// What READ SIGN shows in a sign room, as the screen rows show it.
lines sign_rows(number room) {
  // The expected rows: the heading, each sign line with its trailing blanks trimmed as row() trims
  // them, and the empty line READ ends with.
  lines shown{"It says:"};
  const text* sign = sign_lines(room);
  for (int line = 0; line < sign_line_count; ++line) {
    text row_text = sign[line];
    while (!row_text.empty() && row_text.back() == ' ') row_text.pop_back();
    shown.push_back(row_text);
  }
  shown.push_back("");
  return shown;
}

// ---------------------------------------------------------------- one word

struct one_word_case {
  // A verb typed with an empty noun, the room it is typed in, and the rows it must print.
  const char* verb_word;
  number room;
  lines expected;
};

// UNLOCK and OPEN print nothing without a noun, and only BILL depends on the room: room 11 gets
// the parrot, room 20 gets "Not here".
const one_word_case one_word_cases[] = {
    {"WEAR", 20, {"Didn't help.  Try something different."}},
    {"CHANGE", 20, {"Didn't help.  Try something different."}},
    {"CUT", 20, {"You don't have the BRANCH."}},
    {"TRIM", 20, {"You don't have the BRANCH."}},
    {"SHARPEN", 20, {"You don't have the BRANCH."}},
    {"CARVE", 20, {"You don't have the BRANCH."}},
    {"READ", 20, {"I only READ SIGNS*"}},
    {"REVEAL", 20, {"Nothing happened.  Try something else."}},
    {"COOK", 20, {"You don't have the fish"}},
    {"HEAT", 20, {"You don't have the fish"}},
    {"WARM", 20, {"You don't have the fish"}},
    {"ROAST", 20, {"You don't have the fish"}},
    {"UNLOCK", 20, {}},
    {"OPEN", 20, {}},
    {"BILL", 20, {"Not here"}},
    {"BILL", 11, {"The PARROT flies over and affectionately bites your nose."}},
    {"POLLY", 20, {"The male PARROT is quite offended."}},
};

TEST_F(puzzle_test, one_word_commands_answer_as_for_an_empty_noun) {
  // SetUp before each row resets the state a previous row may have changed.
  for (const one_word_case& c : one_word_cases) {
    SetUp();
    location = c.room;
    EXPECT_EQ(command(c.verb_word, ""), c.expected) << c.verb_word << " in room " << c.room;
  }
}

// ---------------------------------------------------------------- WEAR

struct wear_case {
  // One WEAR or CHANGE attempt: what is carried, the flags[2] value before and after, and the one
  // line printed.
  const char* label;
  lines carried;
  number disguise_before;
  const char* verb_word;
  const char* noun_word;
  const char* expected;
  number disguise_after;
};

// EMPTY matches the free slots, yet only CLOTHES counts as an outfit, so it gets the same answer
// as SWORD; wearing twice leaves flags[2] at 1.
const wear_case wear_cases[] = {
    {"clothes carried",
     {"SWORD", "CLOTHES"},
     0,
     "WEAR",
     "CLOTHES",
     "Now you look somewhat like a TALVIR.",
     1},
    {"CHANGE works like WEAR",
     {"CLOTHES"},
     0,
     "CHANGE",
     "CLOTHES",
     "Now you look somewhat like a TALVIR.",
     1},
    {"worn a second time",
     {"CLOTHES"},
     1,
     "WEAR",
     "CLOTHES",
     "Now you look somewhat like a TALVIR.",
     1},
    {"clothes not carried", {"SWORD"}, 0, "WEAR", "CLOTHES", "GET CLOTHES first", 0},
    {"another carried object",
     {"SWORD"},
     0,
     "WEAR",
     "SWORD",
     "Didn't help.  Try something different.",
     0},
    {"EMPTY names a free slot but is no outfit",
     {},
     0,
     "WEAR",
     "EMPTY",
     "Didn't help.  Try something different.",
     0},
};

TEST_F(puzzle_test, wear_group_outcomes) {
  for (const wear_case& c : wear_cases) {
    SetUp();
    carry(c.carried);
    flags[2] = c.disguise_before;
    const std::vector<text> inventory_before = inventory;
    EXPECT_EQ(command(c.verb_word, c.noun_word), lines{c.expected}) << c.label;
    EXPECT_EQ(flags[2], c.disguise_after) << c.label;
    // Putting the clothes on changes only flags[2], never the inventory.
    EXPECT_EQ(inventory, inventory_before)
        << c.label << ": the clothes stay carried under their name";
  }
}

// ---------------------------------------------------------------- CUT

struct cut_case {
  // One CUT-group attempt and the five inventory slots it must leave.
  const char* label;
  lines carried;
  const char* verb_word;
  const char* noun_word;
  const char* expected;
  lines carried_after;  // inventory slots 1 to 5
};

// The spear replaces the first slot whose name equals the noun: with two branches, slot 2 changes
// and slot 4 stays. The noun EMPTY finds the first free slot (slot 3 after SWORD and KEY) as
// though it were the branch; with all five slots taken it finds none and the branch is reported
// missing. Cutting SWORD turns the sword itself into the spear.
const cut_case cut_cases[] = {
    {"branch and sword",
     {"BRANCH", "SWORD"},
     "CUT",
     "BRANCH",
     "You now have a fine SPEAR.",
     {"SPEAR", "SWORD", "EMPTY", "EMPTY", "EMPTY"}},
    {"sword in slot 1, branch in slot 4",
     {"SWORD", "FISH", "KEY", "BRANCH"},
     "CUT",
     "BRANCH",
     "You now have a fine SPEAR.",
     {"SWORD", "FISH", "KEY", "SPEAR", "EMPTY"}},
    {"branch in slot 1, sword in slot 5",
     {"BRANCH", "FISH", "KEY", "COALS", "SWORD"},
     "SHARPEN",
     "BRANCH",
     "You now have a fine SPEAR.",
     {"SPEAR", "FISH", "KEY", "COALS", "SWORD"}},
    {"two branches: the first becomes the spear",
     {"SWORD", "BRANCH", "KEY", "BRANCH"},
     "CARVE",
     "BRANCH",
     "You now have a fine SPEAR.",
     {"SWORD", "SPEAR", "KEY", "BRANCH", "EMPTY"}},
    {"branch without a sword",
     {"KEY", "BRANCH"},
     "TRIM",
     "BRANCH",
     "You'll need a cutting instrument.",
     {"KEY", "BRANCH", "EMPTY", "EMPTY", "EMPTY"}},
    {"branch not carried",
     {"SWORD"},
     "CUT",
     "BRANCH",
     "You don't have the BRANCH.",
     {"SWORD", "EMPTY", "EMPTY", "EMPTY", "EMPTY"}},
    {"the sword itself",
     {"KEY", "SWORD"},
     "CUT",
     "SWORD",
     "You now have a fine SPEAR.",
     {"KEY", "SPEAR", "EMPTY", "EMPTY", "EMPTY"}},
    {"EMPTY with a free slot: the first free slot",
     {"SWORD", "KEY"},
     "CUT",
     "EMPTY",
     "You now have a fine SPEAR.",
     {"SWORD", "KEY", "SPEAR", "EMPTY", "EMPTY"}},
    {"EMPTY with all five slots taken",
     {"SWORD", "KEY", "FISH", "COALS", "BRANCH"},
     "CUT",
     "EMPTY",
     "You don't have the BRANCH.",
     {"SWORD", "KEY", "FISH", "COALS", "BRANCH"}},
};

TEST_F(puzzle_test, cut_group_outcomes) {
  for (const cut_case& c : cut_cases) {
    SetUp();
    carry(c.carried);
    EXPECT_EQ(command(c.verb_word, c.noun_word), lines{c.expected}) << c.label;
    // Drops slot 0 so the comparison is with slots 1 to 5 only.
    const std::vector<text> after(inventory.begin() + 1, inventory.end());
    EXPECT_EQ(after, c.carried_after) << c.label;
  }
}

// The first CUT makes the sword into the spear, so the second finds no sword to cut with and the
// branch stays in slot 2.
TEST_F(puzzle_test, cutting_the_sword_leaves_nothing_to_cut_the_branch_with) {
  carry({"SWORD", "BRANCH"});
  EXPECT_EQ(command("CUT", "SWORD"), lines{"You now have a fine SPEAR."});
  EXPECT_EQ(command("CUT", "BRANCH"), lines{"You'll need a cutting instrument."});
  EXPECT_EQ(inventory[1], "SPEAR");
  EXPECT_EQ(inventory[2], "BRANCH");
}

// ---------------------------------------------------------------- READ

const number sign_rooms[] = {1, 2, 4, 6, 18, 19, 20};

// Each of the seven sign rooms must have sign text; the ASSERT stops before sign_rows reads a null
// pointer.
TEST_F(puzzle_test, read_sign_prints_the_rooms_four_lines_between_its_heading_and_an_empty_line) {
  for (number room : sign_rooms) {
    SetUp();
    location = room;
    ASSERT_NE(sign_lines(room), nullptr) << "room " << room;
    const lines expected = sign_rows(room);
    // Six rows exactly: no sign line wraps onto a second row.
    EXPECT_EQ(command("READ", "SIGN*"), expected) << "room " << room;
  }
}

// Every room from 1 to 21 not in sign_rooms must have no sign text, and READ there prints only the
// heading and the closing empty line.
TEST_F(puzzle_test, read_sign_where_no_sign_text_belongs_prints_only_the_frame) {
  for (number room = 1; room <= 21; room = room + 1) {
    bool has_sign = false;
    for (number sign_room : sign_rooms) has_sign = has_sign || sign_room == room;
    if (has_sign) continue;
    SetUp();
    location = room;
    EXPECT_EQ(sign_lines(room), nullptr) << "room " << room;
    EXPECT_EQ(command("READ", "SIGN*"), (lines{"It says:", ""})) << "room " << room;
  }
}

// do_command compares the noun with SIGN* exactly, so SIGN without its star is refused here; only
// the command reader turns a typed SIGN into SIGN*.
TEST_F(puzzle_test, read_wants_the_sign_by_its_full_name) {
  for (const char* other : {"SIGNS", "SIGN", "BOOK", "SIGN**"}) {
    SetUp();
    EXPECT_EQ(command("READ", other), lines{"I only READ SIGNS*"}) << other;
  }
}

TEST_F(puzzle_test, sign_texts_keep_their_layout) {
  for (number room : sign_rooms) {
    const text* sign = sign_lines(room);
    ASSERT_NE(sign, nullptr);
    for (int line = 0; line < sign_line_count; ++line) {
      EXPECT_LT(sign[line].size(), 80u) << "room " << room << " line " << line + 1;
      if (!sign[line].empty()) {
        EXPECT_NE(sign[line].front(), ' ') << "flush left: room " << room << " line " << line + 1;
      }
      const bool may_be_empty = room == 4 && line == 1;
      EXPECT_EQ(sign[line].empty(), may_be_empty) << "room " << room << " line " << line + 1;
    }
  }
  const text* code = sign_lines(4);
  EXPECT_NE(code[0].find("from the A1 code service"), text::npos);
  ASSERT_GE(code[0].size(), 2u);
  EXPECT_EQ(code[0].back(), ' ') << "the heading ends with one blank";
  EXPECT_NE(code[0][code[0].size() - 2], ' ') << "the heading ends with one blank only";
  EXPECT_EQ(sign_lines(2)[0].rfind("Not open", 0), 0u);
  EXPECT_NE(sign_lines(6)[1].find("the k in knife"), text::npos);
  EXPECT_NE(sign_lines(19)[2].find("Q"), text::npos);
  EXPECT_NE(sign_lines(19)[2].find("E"), text::npos);
}

TEST_F(puzzle_test, passageway_analogies_leave_one_gap_each_but_the_first) {
  const text* sign = sign_lines(18);
  for (int line = 0; line < sign_line_count; ++line) {
    const text& analogy = sign[line];
    const std::size_t as = analogy.find(" as ");
    ASSERT_NE(as, text::npos) << analogy;
    EXPECT_NE(analogy.substr(0, as).find(" is to "), text::npos) << analogy;
    EXPECT_NE(analogy.substr(as).find(" is to "), text::npos) << analogy;
    std::size_t gaps = 0;
    for (std::size_t i = 0; i < analogy.size(); ++i) {
      if (analogy[i] == '_' && (i == 0 || analogy[i - 1] != '_')) ++gaps;
    }
    EXPECT_EQ(gaps, line == 0 ? 0u : 1u) << analogy;
  }
}

// Reads the letter-number code: one number per letter (A is 1), hyphens within
// a word, one blank between words, punctuation after the numbers kept.
text decode_a1(const text& coded) {
  // Worked on "1-2 3, 26.": 1 gives A, the hyphen is skipped, 2 gives B, the blank is kept, 3
  // gives C, the comma is copied, 26 gives Z and the period is copied, giving "AB C, Z.".
  text plain;
  std::size_t i = 0;
  while (i < coded.size()) {
    if (std::isdigit(static_cast<unsigned char>(coded[i]))) {
      int value = 0;
      while (i < coded.size() && std::isdigit(static_cast<unsigned char>(coded[i]))) {
        // Digits accumulate, so "26" becomes 2 * 10 + 6 before it is turned into a letter.
        value = value * 10 + (coded[i] - '0');
        ++i;
      }
      if (value < 1 || value > 26) {
        // ADD_FAILURE marks the test failed without stopping it; returning empty text also makes
        // the caller's comparison fail.
        ADD_FAILURE() << "no letter has the number " << value << " in: " << coded;
        return text();
      }
      plain += static_cast<char>('A' + value - 1);
      if (i < coded.size() && coded[i] == '-') {
        ++i;
        // A hyphen at the end or before a non-digit is refused rather than skipped.
        if (i >= coded.size() || !std::isdigit(static_cast<unsigned char>(coded[i]))) {
          ADD_FAILURE() << "a hyphen must join two numbers in: " << coded;
          return text();
        }
      }
    } else if (coded[i] == ' ') {
      if (i + 1 < coded.size() && coded[i + 1] == ' ') {
        ADD_FAILURE() << "words are separated by one blank in: " << coded;
        return text();
      }
      plain += ' ';
      ++i;
    } else if (std::isalpha(static_cast<unsigned char>(coded[i]))) {
      ADD_FAILURE() << "a letter stands uncoded in: " << coded;
      return text();
    } else {
      plain += coded[i];
      ++i;
    }
  }
  return plain;
}

// In room 4 the printed rows are the heading, the code heading line, the empty second sign line,
// the two coded lines and the closing empty line; only the coded lines are decoded and joined with
// one blank.
TEST_F(puzzle_test, code_room_sentence_decodes_to_english) {
  location = 4;
  const lines shown = command("READ", "SIGN*");
  ASSERT_EQ(shown.size(), 6u);
  EXPECT_EQ(shown[0], "It says:");
  EXPECT_EQ(shown[2], "");
  EXPECT_EQ(decode_a1(shown[3]) + " " + decode_a1(shown[4]),
            "THE PARROT IN THE WOODS ANSWERS ONLY TO BILL.");
  EXPECT_EQ(decode_a1("1-2 3, 26."), "AB C, Z.") << "the decoder itself";
}

// ---------------------------------------------------------------- REVEAL

struct reveal_case {
  // One REVEAL rule: the room and slot it acts on, the placeholder name there, the name it writes,
  // the flag that marks it used, and the line printed.
  const char* word;
  number room;
  number slot;
  const char* placeholder;
  const char* revealed;
  number flag;
  const char* message;
};

const reveal_case reveal_cases[] = {
    {"BRANCH", 11, 1, "CNBAHR*", "BRANCH", 12, "OK"},
    {"KEY", 15, 2, "EKY*", "KEY", 21, "OK"},
    {"RAT*", 20, 1, "SOMETHING*", "RAT*", 11, "The RAT* has gnawed through your ropes!"},
    {"SHOVEL", 21, 1, "VLHSOE*", "SHOVEL", 15, "OK"},
    {"SWORD", 6, 1, "SOMETHING*", "SWORD", 16, "OK"},
    {"CLOTHES", 2, 1, "SOMETHING*", "CLOTHES", 17, "OK"},
    {"QUININE", 19, 1, "SOMETHING*", "QUININE", 18, "OK"},
    {"ORANGES", 1, 1, "SOMETHING*", "ORANGES", 20, "OK"},
};

// Places all eight placeholders, so each test can check that a reveal touches only its own room
// and slot.
void place_placeholders() {
  for (const reveal_case& c : reveal_cases) {
    room_contents[index_of(c.room)][index_of(c.slot)] = c.placeholder;
  }
}

TEST_F(puzzle_test, reveal_each_rule_once_in_its_room) {
  for (const reveal_case& c : reveal_cases) {
    SetUp();
    place_placeholders();
    location = c.room;
    std::vector<number> flags_expected = flags;
    // The only expected changes are the rule's flag becoming 1 and its slot taking the revealed
    // name.
    flags_expected[index_of(c.flag)] = 1;
    std::vector<std::vector<text>> contents_expected = room_contents;
    contents_expected[index_of(c.room)][index_of(c.slot)] = c.revealed;

    EXPECT_EQ(command("REVEAL", c.word), lines{c.message}) << c.word;
    EXPECT_EQ(flags, flags_expected) << c.word;
    EXPECT_EQ(room_contents, contents_expected) << c.word;

    // The flag makes the rule apply once: the second time nothing changes.
    const snapshot after_first = take_snapshot();
    // With the flag set, the same REVEAL gets the plain answer and the snapshot must be unchanged.
    EXPECT_EQ(command("REVEAL", c.word), lines{"Nothing happened.  Try something else."}) << c.word;
    EXPECT_TRUE(take_snapshot() == after_first) << c.word;
  }
}

// The rule writes its name into its slot whatever is there: the FISH in room 15, slot 2 is
// replaced by KEY.
TEST_F(puzzle_test, reveal_writes_over_whatever_the_slot_holds) {
  location = 15;
  room_contents[15][2] = "FISH";
  EXPECT_EQ(command("REVEAL", "KEY"), lines{"OK"});
  EXPECT_EQ(room_contents[15][2], "KEY");
}

TEST_F(puzzle_test, reveal_in_the_wrong_room_changes_nothing) {
  for (const reveal_case& c : reveal_cases) {
    // Every rule is tried in each of the other 20 rooms and must print the plain answer and change
    // nothing.
    for (number room = 1; room <= 21; room = room + 1) {
      if (room == c.room) continue;
      SetUp();
      place_placeholders();
      location = room;
      const snapshot before = take_snapshot();
      const text word = c.word;
      // CLOTHES begins CLOT, not CLOS: it gets the plain answer elsewhere.
      EXPECT_EQ(command("REVEAL", word), lines{"Nothing happened.  Try something else."})
          << word << " in room " << room;
      EXPECT_TRUE(take_snapshot() == before) << word << " in room " << room;
    }
  }
}

// A REVEAL noun that matches no rule in the room, and the answer it must get.
struct plain_reveal_case {
  const char* noun_word;
  number room;
  const char* expected;
};

// MICE and MOUSE get their answer in any room, and so does KNIFE, but not KNIVES. Nouns starting
// with CLOS get the spelling hint while CLO does not. Placeholder names and lower-case oranges get
// the plain answer.
const plain_reveal_case plain_reveal_cases[] = {
    {"MICE", 20, "You are thinking too small."},
    {"MOUSE", 20, "You are thinking too small."},
    {"MICE", 9, "You are thinking too small."},
    {"CLOSET", 2, "Try a different spelling."},
    {"CLOSED", 14, "Try a different spelling."},
    {"CLOS", 1, "Try a different spelling."},
    {"CLOSE", 2, "Try a different spelling."},
    {"CLO", 2, "Nothing happened.  Try something else."},
    {"KNIFE", 6, "Ouch! Better not."},
    {"KNIFE", 20, "Ouch! Better not."},
    {"KNIVES", 6, "Nothing happened.  Try something else."},
    {"RAT", 20, "Nothing happened.  Try something else."},  // the reader gives it its star
    {"SOMETHING*", 20, "Nothing happened.  Try something else."},
    {"CNBAHR*", 11, "Nothing happened.  Try something else."},
    {"EKY*", 15, "Nothing happened.  Try something else."},
    {"VLHSOE*", 21, "Nothing happened.  Try something else."},
    {"APPLES", 1, "Nothing happened.  Try something else."},
    {"oranges", 1, "Nothing happened.  Try something else."},
};

TEST_F(puzzle_test, reveal_of_a_word_that_is_no_rule_answers_by_the_noun) {
  for (const plain_reveal_case& c : plain_reveal_cases) {
    SetUp();
    place_placeholders();
    location = c.room;
    const snapshot before = take_snapshot();
    EXPECT_EQ(command("REVEAL", c.noun_word), lines{c.expected}) << c.noun_word;
    // None of these answers may change any state table.
    EXPECT_TRUE(take_snapshot() == before) << c.noun_word;
  }
}

TEST_F(puzzle_test, mice_before_the_rat_reveals_nothing_and_the_rat_still_can_be) {
  place_placeholders();
  EXPECT_EQ(command("REVEAL", "MICE"), lines{"You are thinking too small."});
  // The MICE answer does not use up the rat's rule: flags[11] stays 0 and the placeholder stays,
  // so REVEAL RAT* still works afterwards.
  EXPECT_EQ(flags[11], 0);
  EXPECT_EQ(room_contents[20][1], "SOMETHING*");
  EXPECT_EQ(command("REVEAL", "RAT*"), lines{"The RAT* has gnawed through your ropes!"});
  EXPECT_EQ(flags[11], 1);
  // Once the rat is out, MICE still gets its own answer.
  EXPECT_EQ(command("REVEAL", "MICE"), lines{"You are thinking too small."});
}

// ---------------------------------------------------------------- COOK

struct cook_case {
  // One COOK-group attempt: what is carried, the noun, the line printed and the flags[5] value it
  // must leave.
  const char* label;
  lines carried;
  const char* verb_word;
  const char* noun_word;
  const char* expected;
  number cooked_after;
};

// The coals must be carried, and any carried noun is accepted, the coals themselves included.
// EMPTY passes while a slot is free; with all five slots taken it counts as not carried, and the
// fish message prints whatever the noun.
const cook_case cook_cases[] = {
    {"fish with the coals", {"FISH", "COALS"}, "COOK", "FISH", "OK", 1},
    {"HEAT", {"COALS", "FISH"}, "HEAT", "FISH", "OK", 1},
    {"WARM", {"FISH", "KEY", "COALS"}, "WARM", "FISH", "OK", 1},
    {"ROAST", {"FISH", "COALS"}, "ROAST", "FISH", "OK", 1},
    {"fish without the coals",
     {"FISH", "SHOVEL"},
     "COOK",
     "FISH",
     "You'll need to GET the COALS",
     0},
    {"no fish", {"COALS"}, "COOK", "FISH", "You don't have the fish", 0},
    {"the coals themselves", {"SHOVEL", "COALS"}, "COOK", "COALS", "OK", 1},
    {"any carried object counts", {"KEY", "COALS"}, "COOK", "KEY", "OK", 1},
    {"EMPTY with a free slot", {"COALS"}, "COOK", "EMPTY", "OK", 1},
    {"EMPTY with all five slots taken",
     {"COALS", "FISH", "KEY", "SPEAR", "SHOVEL"},
     "COOK",
     "EMPTY",
     "You don't have the fish",
     0},
};

TEST_F(puzzle_test, cook_group_outcomes) {
  for (const cook_case& c : cook_cases) {
    SetUp();
    carry(c.carried);
    const std::vector<text> inventory_before = inventory;
    EXPECT_EQ(command(c.verb_word, c.noun_word), lines{c.expected}) << c.label;
    // The outcome is only flags[5]; the inventory must stay as it was.
    EXPECT_EQ(flags[5], c.cooked_after) << c.label;
    EXPECT_EQ(inventory, inventory_before) << c.label << ": the fish keeps its name";
  }
}

// ---------------------------------------------------------------- UNLOCK

TEST_F(puzzle_test, unlock_or_open_with_any_noun_but_gate_or_door_is_silent) {
  // With the key carried and flags[8] at 0 or 1, only GATE and DOOR act; GATES, lower-case gate,
  // LOCK or an empty noun print nothing and change nothing.
  for (const char* verb_word : {"UNLOCK", "OPEN"}) {
    for (const char* noun_word : {"LOCK*", "GUNBOX*", "", "KEY", "GATES", "gate", "LOCK", "BOX"}) {
      for (number hermit_gone : {0, 1}) {
        SetUp();
        carry({"KEY"});
        location = 17;
        flags[8] = hermit_gone;
        const snapshot before = take_snapshot();
        EXPECT_EQ(command(verb_word, noun_word), nothing_printed) << verb_word << " " << noun_word;
        EXPECT_TRUE(take_snapshot() == before) << verb_word << " " << noun_word;
      }
    }
  }
}

// Without the KEY the refusal comes first, whatever flags[8] holds, and nothing changes.
TEST_F(puzzle_test, unlock_without_the_key_is_refused_whatever_the_hermit_did) {
  for (const char* noun_word : {"GATE", "DOOR"}) {
    for (number hermit_gone : {0, 1}) {
      SetUp();
      carry({"SWORD"});
      location = 17;
      flags[8] = hermit_gone;
      const snapshot before = take_snapshot();
      EXPECT_EQ(command("UNLOCK", noun_word), lines{"You'll need the KEY"});
      EXPECT_TRUE(take_snapshot() == before);
    }
  }
}

// With flags[8] at 0, UNLOCK GATE in any room sends the player to room 20. The other flags, the
// carried KEY and the BRIG's visited mark are set beforehand to show that only location changes.
TEST_F(puzzle_test, unlock_before_the_hermit_has_gone_sends_the_player_to_the_brig) {
  for (const char* verb_word : {"UNLOCK", "OPEN"}) {
    for (number room : {17, 14, 3}) {
      SetUp();
      carry({"SWORD", "KEY", "CLOTHES"});
      location = room;
      flags[11] = 1;
      flags[2] = 1;
      flags[9] = 2;
      room_visited[20] = 1;
      snapshot expected = take_snapshot();
      expected.where = 20;
      EXPECT_EQ(command(verb_word, "GATE"),
                lines{"The TALVIRS recapture you as you try to UNLOCK the GATE"});
      // Only the room changes: still untied, disguised, carrying the KEY, and the
      // BRIG keeps its visited mark.
      EXPECT_TRUE(take_snapshot() == expected) << verb_word << " in room " << room;
    }
  }
}

// With flags[8] at 1, the same command wins in any room: it prints OK and the only change is
// flags[1] becoming 1.
TEST_F(puzzle_test, unlock_after_the_hermit_has_gone_wins_in_any_room) {
  for (const char* verb_word : {"UNLOCK", "OPEN"}) {
    for (const char* noun_word : {"GATE", "DOOR"}) {
      for (number room : {17, 9}) {
        SetUp();
        carry({"FISH", "ORANGES", "KEY"});
        location = room;
        flags[8] = 1;
        snapshot expected = take_snapshot();
        expected.flag_values[1] = 1;
        EXPECT_EQ(command(verb_word, noun_word), lines{"OK"}) << verb_word << " " << noun_word;
        EXPECT_TRUE(take_snapshot() == expected) << verb_word << " " << noun_word;
      }
    }
  }
}

// ---------------------------------------------------------------- BILL and POLLY

TEST_F(puzzle_test, bill_calls_the_parrot_only_in_the_woods) {
  // BILL answers by room alone, whatever the noun: in room 11 it sets flags[19] to 1 every time,
  // and elsewhere it prints "Not here" and changes nothing.
  for (number room = 1; room <= 21; room = room + 1) {
    for (const char* noun_word : {"", "PARROT", "BILL"}) {
      SetUp();
      location = room;
      if (room == 11) {
        EXPECT_EQ(command("BILL", noun_word),
                  lines{"The PARROT flies over and affectionately bites your nose."});
        EXPECT_EQ(flags[19], 1);
        EXPECT_EQ(command("BILL", noun_word),
                  lines{"The PARROT flies over and affectionately bites your nose."})
            << "each time again";
        EXPECT_EQ(flags[19], 1);
      } else {
        const snapshot before = take_snapshot();
        EXPECT_EQ(command("BILL", noun_word), lines{"Not here"}) << "room " << room;
        EXPECT_TRUE(take_snapshot() == before);
      }
    }
  }
}

// POLLY prints the same line in any room, with or without a noun, and changes no state.
TEST_F(puzzle_test, polly_offends_the_parrot_anywhere_and_changes_nothing) {
  for (number room : {11, 20, 13}) {
    for (const char* noun_word : {"", "PARROT"}) {
      SetUp();
      location = room;
      carry({"KEY"});
      const snapshot before = take_snapshot();
      EXPECT_EQ(command("POLLY", noun_word), lines{"The male PARROT is quite offended."});
      EXPECT_TRUE(take_snapshot() == before);
    }
  }
}

}  // namespace

// ---------------------------------------------------------------- typed commands

// The same groups behind the command reader, whose word aliases give RAT, SIGN,
// ORANGE, LOCK and BOX the names that the groups compare with.
class typed_puzzle_test : public game_test {
 protected:
  // Starts a full new game, so that each typed line goes through the command reader with the
  // game's own tables.
  void SetUp() override {
    game_test::SetUp();
    set_up_new_game();
  }

  // The screen is cleared after read_command, so the echoed command line is not among the rows
  // returned; only do_command's output is.
  lines typed(const std::string& line) {
    front.type_line(line);
    read_command();
    clear_screen();
    do_command();
    lines printed;
    for (int r = 1; r < the_screen().cursor_row(); ++r) printed.push_back(row(r));
    return printed;
  }
};

// Two commands typed one after the other in one room, each with the rows it must print.
struct typed_case {
  number room;
  const char* first;
  lines first_answer;
  const char* second;
  lines second_answer;
};

TEST_F(typed_puzzle_test, aliases_lead_typed_nouns_to_the_groups) {
  // Built here: the sign texts of another file are not ready at static start-up.
  const typed_case typed_cases[] = {
      {20,
       "REVEAL RAT",
       {"The RAT* has gnawed through your ropes!"},
       "REVEAL RAT*",
       {"Nothing happened.  Try something else."}},
      {20,
       "reveal rat*",
       {"The RAT* has gnawed through your ropes!"},
       "REVEAL RAT",
       {"Nothing happened.  Try something else."}},
      {1, "REVEAL ORANGE", {"OK"}, "REVEAL ORANGES", {"Nothing happened.  Try something else."}},
      {20,
       "REVEAL MICE",
       {"You are thinking too small."},
       "REVEAL RAT",
       {"The RAT* has gnawed through your ropes!"}},
      {20, "READ SIGN", sign_rows(20), "READ SIGN*", sign_rows(20)},
      {3, "READ SIGN", {"It says:", ""}, "READ SIGNS", {"I only READ SIGNS*"}},
  };
  // Each pair starts from a fresh new game. The second line shows that the alias reached the same
  // rule: REVEAL RAT after RAT* finds the rule used, and ORANGE uses the ORANGES rule.
  for (const typed_case& c : typed_cases) {
    SetUp();
    location = c.room;
    EXPECT_EQ(typed(c.first), c.first_answer) << c.first;
    EXPECT_EQ(typed(c.second), c.second_answer) << c.first << ", then " << c.second;
  }
}

// In room 15 with the KEY carried and flags[8] at 1, these nouns print nothing; flags[1] staying 0
// and location staying 15 show that neither the win nor the recapture happened.
TEST_F(typed_puzzle_test, the_lock_and_the_gun_box_are_ignored_even_with_the_key) {
  for (const char* line :
       {"UNLOCK LOCK", "UNLOCK BOX", "OPEN GUNBOX", "OPEN LOCK", "UNLOCK CANNON"}) {
    SetUp();
    location = 15;
    inventory[1] = "KEY";
    flags[8] = 1;
    EXPECT_EQ(typed(line), nothing_printed) << line;
    EXPECT_EQ(flags[1], 0) << line;
    EXPECT_EQ(location, 15) << line;
  }
}
