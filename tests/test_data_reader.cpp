// The item rules of the built-in data reading, on small texts of their own: the
// game's world data never shows a fault, so the faults are tried here.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/data_reader.h"

namespace {

// One call of read_data_item_text from start: the value and error code it must return, and where
// position must end. A successful read moves past the item's comma, so "SHIP'S LAUNDRY,HUT," gives
// the 14-letter name and position 15.
struct text_case {
  const char* name;
  std::string data;
  std::size_t start;
  std::string value;
  int error;
  std::size_t position_after;
};

// Error 0 is a good read and 4 is what these cases call Out of DATA. After a closing quote
// followed by something other than a comma, position stays on that character ("\"AB\"X," leaves it
// at 4, on the X) and the value is empty.
const text_case text_cases[] = {
    {"unquoted item keeps apostrophes and inner blanks", "SHIP'S LAUNDRY,HUT,", 0, "SHIP'S LAUNDRY", 0, 15},
    {"quoted item keeps commas and edge blanks", "\"  a, b ,c  \",next,", 0, "  a, b ,c  ", 0, 14},
    {"unquoted item is not trimmed", " HUT ,", 0, " HUT ", 0, 6},
    {"a quote after other characters belongs to the value", "AB\"C,D,", 0, "AB\"C", 0, 5},
    {"an empty item", ",X,", 0, "", 0, 1},
    {"an empty quoted item", "\"\",X,", 0, "", 0, 3},
    {"reading starts at the position", "A,BC,", 2, "BC", 0, 5},
    {"a character after the closing quote is Out of DATA", "\"AB\"X,", 0, "", 4, 4},
    {"a blank after the closing quote is Out of DATA too", "\"AB\" ,", 0, "", 4, 4},
    {"a read at the end is Out of DATA", "A,", 2, "", 4, 2},
    {"a read of empty data is Out of DATA", "", 0, "", 4, 0},
    {"an item cut off by the end of the data is what was read", "AB", 0, "AB", 0, 2},
    {"an unclosed quote runs to the end, commas and all", "\"A,B", 0, "A,B", 0, 4},
};

// As text_case, but for read_data_item_number. Here a syntax error (2) or Overflow (6) puts
// position back at the start of the item, so the same item can be read again.
struct number_case {
  const char* name;
  std::string data;
  std::size_t start;
  float value;
  int error;
  std::size_t position_after;
};

// "X, 7," read from 2 starts on the blank, so the failed read leaves position at 2, not 0. 1
// followed by 39 zeros is 1e39, above the largest single-precision value, so it gives Overflow (6)
// rather than infinity.
const number_case number_cases[] = {
    {"digits", "21,3,", 0, 21, 0, 3},
    {"zero", "0,", 0, 0, 0, 2},
    {"leading zeros count for nothing", "0018,", 0, 18, 0, 5},
    {"an empty item reads as 0", ",5,", 0, 0, 0, 1},
    {"a blank inside is a syntax error and goes back to the item", "1 2,", 0, 0, 2, 0},
    {"a leading blank is a syntax error", "X, 7,", 2, 0, 2, 2},
    {"a quoted number is a syntax error", "\"3\",", 0, 0, 2, 0},
    {"a sign is a syntax error", "-3,", 0, 0, 2, 0},
    {"a read at the end is Out of DATA", "4,", 2, 0, 4, 2},
    {"beyond single precision is Overflow", std::string("1") + std::string(39, '0') + ",", 0, 0, 6, 0},
    {"a very long run of digits is Overflow too", std::string(400, '9') + ",", 0, 0, 6, 0},
    {"a number cut off by the end of the data", "12", 0, 12, 0, 2},
};

// Google Test accepts only letters, digits and underscores in parameter names, so every other
// character becomes '_': "an empty item" becomes "an_empty_item". Names must stay distinct after
// this change, or instantiation fails.
template <typename info_type>
std::string case_name(const info_type& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// Google Test prints a failing parameter with PrintTo; these print only the case name instead of
// the struct's raw bytes.
void PrintTo(const text_case& c, std::ostream* out) { *out << c.name; }
void PrintTo(const number_case& c, std::ostream* out) { *out << c.name; }

class text_items : public ::testing::TestWithParam<text_case> {};

TEST_P(text_items, read_as_the_rules_say) {
  const text_case& c = GetParam();
  // The reader moves position in place, so it starts at the case's start and is checked
  // afterwards.
  std::size_t position = c.start;
  const data_read_result_text result = read_data_item_text(c.data, position);
  EXPECT_EQ(result.value, c.value);
  EXPECT_EQ(result.error, c.error);
  EXPECT_EQ(position, c.position_after);
}

INSTANTIATE_TEST_SUITE_P(cases, text_items, ::testing::ValuesIn(text_cases),
                         [](const auto& info) { return case_name(info); });

class number_items : public ::testing::TestWithParam<number_case> {};

TEST_P(number_items, read_as_the_rules_say) {
  const number_case& c = GetParam();
  std::size_t position = c.start;
  const data_read_result_number result = read_data_item_number(c.data, position);
  EXPECT_EQ(result.value, c.value);
  EXPECT_EQ(result.error, c.error);
  EXPECT_EQ(position, c.position_after);
}

INSTANTIATE_TEST_SUITE_P(cases, number_items, ::testing::ValuesIn(number_cases),
                         [](const auto& info) { return case_name(info); });

// Traced: "2," leaves position at 2, the quoted "x, " ends at 9, the empty item reads as 0 at 10,
// "7," ends at 12, and "END," ends at 16, the data's size.
TEST(data_items, a_mixed_text_reads_item_by_item_to_its_end) {
  const std::string data = "2,\"x, \",,7,END,";
  std::size_t position = 0;
  EXPECT_EQ(read_data_item_number(data, position).value, 2);
  EXPECT_EQ(read_data_item_text(data, position).value, "x, ");
  EXPECT_EQ(read_data_item_number(data, position).value, 0);
  EXPECT_EQ(read_data_item_number(data, position).value, 7);
  EXPECT_EQ(read_data_item_text(data, position).value, "END");
  EXPECT_EQ(position, data.size());
  // Nothing after the final comma: one more read is Out of DATA.
  EXPECT_EQ(read_data_item_text(data, position).error, 4);
  EXPECT_EQ(read_data_item_number(data, position).error, 4);
  EXPECT_EQ(position, data.size());
}

// The syntax error returns position to 0, so the text read gets the whole item "1 2", blank and
// all, and ends past the comma.
TEST(data_items, a_failed_number_read_leaves_the_item_for_a_text_read) {
  const std::string data = "1 2,";
  std::size_t position = 0;
  EXPECT_EQ(read_data_item_number(data, position).error, 2);
  EXPECT_EQ(read_data_item_text(data, position).value, "1 2");
  EXPECT_EQ(position, data.size());
}

}  // namespace
