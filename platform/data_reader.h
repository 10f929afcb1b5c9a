// Reading built-in data: items of a comma-separated text, read forward through a
// position. Pure functions, so the reading rules can be tested on any text.
#pragma once

#include <cstddef>
#include <string>

struct data_read_result_text {
  std::string value;
  int error = 0;  // 0, or the runtime error number (4 "Out of DATA")
};

struct data_read_result_number {
  float value = 0.0f;
  int error = 0;  // 0, or 4 "Out of DATA", 2 "Syntax error", 6 "Overflow"
};

// Both read the item at position and move position past the comma that ends it.
data_read_result_text read_data_item_text(const std::string& data, std::size_t& position);
data_read_result_number read_data_item_number(const std::string& data, std::size_t& position);
