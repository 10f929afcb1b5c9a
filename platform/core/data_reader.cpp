// Reading items of built-in data. Every item ends in a comma; a text item may be
// quoted so that it can hold commas and edge blanks. Nothing is trimmed.
#include "platform/data_reader.h"

#include <cfloat>
#include <cstdlib>

namespace {
constexpr int out_of_data = 4;
constexpr int syntax_error = 2;
constexpr int overflow = 6;
}  // namespace

data_read_result_text read_data_item_text(const std::string& data, std::size_t& position) {
  data_read_result_text result;
  if (position >= data.size()) {
    result.error = out_of_data;
    return result;
  }
  bool inside_quotes = false;
  bool quote_seen = false;
  std::string value;
  while (position < data.size()) {
    const char c = data[position];
    const bool closed = quote_seen && !inside_quotes;
    if (c == ',' && !inside_quotes) {
      ++position;
      result.value = value;
      return result;
    }
    if (closed) {
      // Only the comma may follow a closing quote; the position stays on the culprit.
      result.error = out_of_data;
      return result;
    }
    if (c == '"' && value.empty() && !quote_seen) {
      inside_quotes = true;
      quote_seen = true;
    } else if (c == '"' && inside_quotes) {
      inside_quotes = false;
    } else {
      value += c;
    }
    ++position;
  }
  // The data ended without a comma: the item is what was read.
  result.value = value;
  return result;
}

data_read_result_number read_data_item_number(const std::string& data, std::size_t& position) {
  data_read_result_number result;
  if (position >= data.size()) {
    result.error = out_of_data;
    return result;
  }
  const std::size_t start = position;
  std::size_t end = data.find(',', start);
  if (end == std::string::npos) end = data.size();
  const std::string item = data.substr(start, end - start);
  position = end < data.size() ? end + 1 : end;
  if (item.empty()) return result;  // an empty item reads as 0

  // Only plain runs of decimal digits are numbers here: no sign, point or exponent.
  for (const char c : item) {
    if (c < '0' || c > '9') {
      result.error = syntax_error;
      position = start;
      return result;
    }
  }
  // Digits only, so strtod cannot stop early; a run too long for a double gives HUGE_VAL.
  const double value = std::strtod(item.c_str(), nullptr);
  if (value > static_cast<double>(FLT_MAX)) {
    result.error = overflow;
    position = start;
    return result;
  }
  result.value = static_cast<float>(value);
  return result;
}
