// The command reader: the separator and prompt, trimming, upper-casing, the split
// into verb and noun, the word aliases and the one-space rule.
#include <string>

#include "tests/command_test.h"

namespace {

using reader_test = command_test;

struct accepted_case {
  const char* typed;
  const char* verb;
  const char* noun;
};

void PrintTo(const accepted_case& c, std::ostream* out) { *out << "\"" << c.typed << "\""; }

const accepted_case accepted_cases[] = {
    {"get fish", "GET", "FISH"},
    {"GET FISH", "GET", "FISH"},
    {"gEt FiSh", "GET", "FISH"},
    {"GET FISH   ", "GET", "FISH"},
    {"GET ", "GET", ""},
    {" GET", "", "GET"},
    {" I  ", "", "I"},
    {"GETFISH", "GETFISH", ""},
    {"N", "N", ""},
    {"i", "I", ""},
    // Word aliases replace the noun only, and only on an exact match.
    {"READ SIGN", "READ", "SIGN*"},
    {"read sign", "READ", "SIGN*"},
    {"READ SIGN*", "READ", "SIGN*"},
    {"GET BOX", "GET", "GUNBOX*"},
    {"GET GUNBOX", "GET", "GUNBOX*"},
    {"GET BOXES", "GET", "BOXES"},
    {"GET TALVIR", "GET", "TALVIRS*"},
    {"GET TALVIRS", "GET", "TALVIRS*"},
    {"DROP ORANGE", "DROP", "ORANGES"},
    {"GET ORANGES", "GET", "ORANGES"},
    {"GET PRISONER", "GET", "PRISONERS*"},
    {"OPEN LOCK", "OPEN", "LOCK*"},
    {"REVEAL RAT", "REVEAL", "RAT*"},
    {"REVEAL SOMETHING", "REVEAL", "SOMETHING*"},
    {"GET CANNON", "GET", "CANNON*"},
    {"SIGN", "SIGN", ""},
    // Only a to z are upper-cased; the neighbours of the range and codes above 127 stay.
    {"get fish!", "GET", "FISH!"},
    {"get `fish{", "GET", "`FISH{"},
    {"go 2nd@z", "GO", "2ND@Z"},
    {"get caf\xe9", "GET", "CAF\xe9"},
};

class accepted_line : public reader_test, public ::testing::WithParamInterface<accepted_case> {};

TEST_P(accepted_line, splits_into_verb_and_noun) {
  const accepted_case& c = GetParam();
  clear_screen();
  front.type_line(c.typed);
  read_command();
  EXPECT_EQ(verb, c.verb);
  EXPECT_EQ(noun, c.noun);
  // The echo keeps the line as typed; the reader itself prints nothing after it.
  EXPECT_EQ(screen(), shown(c.typed));
  EXPECT_EQ(the_screen().cursor_row(), 5);
  EXPECT_EQ(front.script_items_left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(reader, accepted_line, ::testing::ValuesIn(accepted_cases));

TEST_F(reader_test, command_line_holds_the_trimmed_upper_cased_line) {
  front.type_line(" get  the fish  ");
  front.type_line("n");
  read_command();
  EXPECT_EQ(command_line, "N");
  front.type_line("Get fish  ");
  read_command();
  EXPECT_EQ(command_line, "GET FISH");
}

const char* const refused_lines[] = {
    "  GET FISH",    // leading blank, then two words
    " GET FISH",     // the same with one leading blank
    "GET  FISH",     // two blanks inside
    "GET FISH NOW",  // three words
    "get the fish",
    "READ  SIGN",  // the alias is not applied to " SIGN"
};

class refused_line : public reader_test, public ::testing::WithParamInterface<const char*> {};

TEST_P(refused_line, asks_again_after_the_one_space_message) {
  const std::string typed = GetParam();
  clear_screen();
  front.type_line(typed);
  front.type_line("n");
  read_command();
  EXPECT_EQ(screen(), shown(typed, "One space (two words) only, please.\n") + shown("n"));
  EXPECT_EQ(verb, "N");
  EXPECT_EQ(noun, "");
}

INSTANTIATE_TEST_SUITE_P(reader, refused_line, ::testing::ValuesIn(refused_lines));

TEST_F(reader_test, empty_and_blank_answers_repeat_only_the_prompt) {
  clear_screen();
  front.type_line("");
  front.type_line("     ");
  front.type_line("");
  front.type_line("get fish");
  read_command();
  EXPECT_EQ(screen(), separator() + "COMMAND?\nCOMMAND?\nCOMMAND?\nCOMMAND? get fish\n");
  EXPECT_EQ(verb, "GET");
  EXPECT_EQ(noun, "FISH");
}

TEST_F(reader_test, a_refusal_after_blank_answers_brings_a_fresh_separator) {
  clear_screen();
  front.type_line("  ");
  front.type_line("GET FISH NOW");
  front.type_line("");
  front.type_line("I");
  read_command();
  EXPECT_EQ(screen(), separator() + "COMMAND?\nCOMMAND? GET FISH NOW\n" +
                          "One space (two words) only, please.\n" + separator() +
                          "COMMAND?\nCOMMAND? I\n");
  EXPECT_EQ(verb, "I");
}

TEST_F(reader_test, each_alias_pair_is_tried_against_the_noun_as_it_stands) {
  // A replacement that is itself a later pair's word is replaced again.
  alias_words[3] = "CRATE";
  alias_targets[3] = "BOX";
  alias_words[7] = "BOX";
  alias_targets[7] = "CHEST*";
  front.type_line("GET CRATE");
  read_command();
  EXPECT_EQ(noun, "CHEST*");
}

TEST_F(reader_test, the_verb_is_never_replaced_by_an_alias) {
  front.type_line("BOX BOX");
  read_command();
  EXPECT_EQ(verb, "BOX");
  EXPECT_EQ(noun, "GUNBOX*");
}

struct guard_case {
  int flag;
  number value;
};

void PrintTo(const guard_case& c, std::ostream* out) { *out << "flag " << c.flag << " = " << c.value; }

class reader_guard : public reader_test, public ::testing::WithParamInterface<guard_case> {};

TEST_P(reader_guard, prints_and_reads_nothing) {
  flags[index_of(static_cast<number>(GetParam().flag))] = GetParam().value;
  verb = "GET";
  noun = "FISH";
  front.type_line("QUIT");
  read_command();
  EXPECT_EQ(screen(), "");
  EXPECT_EQ(front.script_items_left(), 1u);
  EXPECT_EQ(verb, "GET");
  EXPECT_EQ(noun, "FISH");
}

INSTANTIATE_TEST_SUITE_P(reader, reader_guard,
                         ::testing::Values(guard_case{1, 1}, guard_case{1, 2}, guard_case{14, 1}));

}  // namespace
