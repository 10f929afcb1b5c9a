// The file value readers and the number form, fed bytes directly.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "platform/files.h"

namespace {

// One read: 't' for a text value, 'n' for a number value.
struct read_step {
  // Either 't' or 'n'; it picks whether the test calls read_text_value or read_number_value for
  // this step.
  char kind;
  // Compared only when kind is 't' and error is 0.
  std::string text;
  // Compared only when kind is 'n' and error is 0. The comparison is exact float equality.
  float number;
  // The error code the read must report; 0 means the value is also checked.
  int error;
};

struct reader_case {
  const char* name;
  std::string bytes;
  std::vector<read_step> steps;
};

// Gives the parameter a short printed form, so a failing case shows its name rather than its raw
// bytes.
void PrintTo(const reader_case& c, std::ostream* out) { *out << c.name; }

read_step text_is(const std::string& value) { return {'t', value, 0.0f, 0}; }
read_step number_is(float value) { return {'n', "", value, 0}; }
read_step text_fails(int error) { return {'t', "", 0.0f, error}; }
read_step number_fails(int error) { return {'n', "", 0.0f, error}; }

// A single double-quote character, used to build quoted fields without escaping.
const std::string q = "\"";

// Each case is one byte string read by successive calls that share one position. For example,
// "1\n\r2\r\r3" gives 1, 2, 0, 3: "\n\r" counts as one line end, but "\r\r" is two, so an empty
// field between them reads as 0.
const reader_case reader_cases[] = {
    {"commas_separate_values_on_one_line", "12,AB,34\r\n",
     {number_is(12), text_is("AB"), number_is(34), text_fails(62)}},
    {"quoted_text_holds_commas_and_line_ends", q + "A,B\r\nC" + q + "\r\n7\r\n",
     {text_is("A,B\r\nC"), number_is(7)}},
    {"text_after_closing_quote_is_dropped", q + "AB" + q + "XY Z,NEXT\r\n",
     {text_is("AB"), text_is("NEXT")}},
    {"quoted_text_keeps_edge_blanks", "  " + q + " A " + q + "\r\n", {text_is(" A ")}},
    {"unquoted_text_loses_leading_and_trailing_blanks_and_tabs", " \t A B \t \r\nX\r\n",
     {text_is("A B"), text_is("X")}},
    {"unquoted_text_keeps_a_quote_inside", "A" + q + "B,C\r\n", {text_is("A" + q + "B"), text_is("C")}},
    {"empty_line_is_empty_text_and_zero", "\r\n\r\n5\r\n", {text_is(""), number_is(0), number_is(5)}},
    {"every_line_end_form", "A\rB\nC\r\nD\n\rE", {text_is("A"), text_is("B"), text_is("C"), text_is("D"), text_is("E")}},
    {"lf_cr_is_one_line_end_for_numbers", "1\n\r2\r\r3",
     {number_is(1), number_is(2), number_is(0), number_is(3)}},
    {"end_of_file_ends_a_begun_value", "AB", {text_is("AB"), text_fails(62)}},
    {"end_of_file_inside_quotes_ends_the_text", q + "AB", {text_is("AB"), text_fails(62)}},
    {"nothing_but_blanks_is_past_end", "   ", {text_fails(62)}},
    {"empty_file_is_past_end_for_a_number", "", {number_fails(62)}},
    {"signs_points_and_exponents", "-3\r\n+4\r\n.5\r\n-.25\r\n1.5E3\r\n2D-2\r\n1e2\r\n7.\r\n",
     {number_is(-3), number_is(4), number_is(0.5f), number_is(-0.25f), number_is(1500), number_is(0.02f),
      number_is(100), number_is(7)}},
    {"exponent_without_digits", "3E\r\n3E+,9\r\n", {number_is(3), number_is(3), number_is(9)}},
    {"hex_octal_binary", "&H1F,&hff,&O17,&B101,&H\r\n", {number_is(31), number_is(255), number_is(15), number_is(5), number_is(0)}},
    {"value_without_digits_is_zero", "ABC\r\n-\r\n.\r\n+E5\r\n", {number_is(0), number_is(0), number_is(0), number_is(0)}},
    {"rest_of_number_field_passed_over", "12ABC,7\r\n", {number_is(12), number_is(7)}},
    {"blanks_after_number_start_next_value", "12 34\r\n", {number_is(12), number_is(34)}},
    {"blanks_then_comma_after_number", "12  ,34\r\n", {number_is(12), number_is(34)}},
    {"junk_then_blanks_then_next_value", "12AB  CD,9\r\n", {number_is(12), number_is(0), number_is(9)}},
    {"number_skips_leading_blanks_not_tabs", "  5,\t6\r\n", {number_is(5), number_is(0)}},
    {"single_precision_rounding", "16777217\r\n0.1\r\n", {number_is(16777216.0f), number_is(0.1f)}},
    {"largest_single_reads", "3.402823E38\r\n", {number_is(3.402823E38f)}},
    {"beyond_single_range_overflows", "3.5E38\r\n", {number_fails(6)}},
    {"huge_exponent_overflows", "1E99999999999999999999\r\n", {number_fails(6)}},
    {"negative_beyond_range_overflows", "-1D39\r\n", {number_fails(6)}},
    {"long_hex_overflows", "&HFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF\r\n", {number_fails(6)}},
    {"tiny_value_reads_as_zero", "1E-60\r\n0.0000E999999999\r\n", {number_is(0), number_is(0)}},
};

class value_reader_test : public ::testing::TestWithParam<reader_case> {};

TEST_P(value_reader_test, reads_each_value_in_turn) {
  const reader_case& c = GetParam();
  // Carried across the steps, so each read starts where the previous one stopped.
  std::size_t position = 0;
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const read_step& step = c.steps[i];
    // Numbers reads from 1 in failure messages.
    SCOPED_TRACE("read " + std::to_string(i + 1));
    // Kept so a failing read with error 62 can be shown to leave the position where it was.
    const std::size_t before = position;
    if (step.kind == 't') {
      const file_read_result_text result = read_text_value(c.bytes, position);
      EXPECT_EQ(result.error, step.error);
      if (step.error == 0) {
        EXPECT_EQ(result.value, step.text);
      }
    } else {
      const file_read_result_number result = read_number_value(c.bytes, position);
      EXPECT_EQ(result.error, step.error);
      if (step.error == 0) {
        EXPECT_EQ(result.value, step.number);
      }
    }
    if (step.error == 62) {
      EXPECT_EQ(position, before);
    }
    // Whatever the read does, it must never move the position past the end of the bytes.
    EXPECT_LE(position, c.bytes.size());
  }
}

// Names each instance after its case, so the names must stay made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(cases, value_reader_test, ::testing::ValuesIn(reader_cases),
                         [](const ::testing::TestParamInfo<reader_case>& info) { return std::string(info.param.name); });

struct number_form_case {
  float value;
  const char* form;
  // Cases marked inexact are skipped by the read-back test. For example, 1/3 prints as ".3333333",
  // which reads back as a different float.
  bool exact = true;  // false where seven digits cannot hold the value
};

// Shows the form's rules by example. A leading zero is dropped (".5"). Up to seven significant
// digits are written in fixed form, so 9999999 stays fixed, but 10000000 becomes "1E+07" and
// 12345678 rounds to "1.234568E+07". Small values stay fixed while that needs no more digits than
// the value carries: ".0012345" is fixed, but 0.00012345 becomes "1.2345E-04".
const number_form_case number_forms[] = {
    {0.0f, "0"},
    {-0.0f, "0"},
    {20.0f, "20"},
    {-3.0f, "-3"},
    {0.5f, ".5"},
    {-0.5f, "-.5"},
    {1.5f, "1.5"},
    {123.456f, "123.456"},
    {1234567.0f, "1234567"},
    {9999999.0f, "9999999"},
    {10000000.0f, "1E+07"},
    {12345678.0f, "1.234568E+07", false},
    {-250000000.0f, "-2.5E+08"},
    {1.0f / 3.0f, ".3333333", false},
    {2.0f / 3.0f, ".6666667", false},
    {0.0001f, ".0001"},
    {0.0000001f, ".0000001"},
    {0.00000001f, "1E-08"},
    {0.00012345f, "1.2345E-04"},
    {0.0012345f, ".0012345"},
    {3.402823E38f, "3.402823E+38"},
};

TEST(number_to_text, gives_the_platform_form) {
  for (const number_form_case& c : number_forms) {
    EXPECT_EQ(number_to_text(c.value), c.form) << "for " << c.value;
  }
}

// What the conversion writes, the reader reads back as the same number.
TEST(number_to_text, reads_back_to_the_same_number) {
  for (const number_form_case& c : number_forms) {
    if (!c.exact) continue;
    // Appends a line end so the reader meets a terminator. The position check below then needs
    // that terminator to be consumed as well.
    const std::string line = number_to_text(c.value) + "\r\n";
    std::size_t position = 0;
    const file_read_result_number result = read_number_value(line, position);
    EXPECT_EQ(result.error, 0) << line;
    EXPECT_EQ(result.value, c.value) << line;
    EXPECT_EQ(position, line.size()) << line;
  }
}

}  // namespace
