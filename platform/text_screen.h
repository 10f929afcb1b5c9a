// The 80 x 25 text screen as a pure model: cells, cursor, the pending line end
// and the scrolling of rows 1 to 24. A front end draws it; tests read it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

inline constexpr int screen_columns = 80;
inline constexpr int screen_rows = 25;
inline constexpr int scrolling_rows = 24;  // row 25 never scrolls

class text_screen {
 public:
  text_screen();

  void clear();
  // Rows and columns count from 1; values outside the screen are clamped.
  void locate(int row, int column);
  // Prints a text under the wrapping rules; end_line ends the line after it.
  void print(const std::string& text, bool end_line);
  void end_line();

  // Writes one cell without moving the cursor (the end prompt and the editor use it).
  void put_cell(int row, int column, unsigned char byte);
  unsigned char cell(int row, int column) const;
  // One row as 80 bytes.
  std::string row_text(int row) const;

  int cursor_row() const { return cursor_row_; }
  int cursor_column() const { return cursor_column_; }
  bool line_end_pending() const { return line_end_pending_; }

  // How often rows 1 to 24 have scrolled up since the program started; a front end
  // that remembers the last value it drew can scroll the terminal by the difference.
  std::uint64_t scroll_count() const { return scroll_count_; }
  // Counts every change of cells or cursor, so a front end can skip an unchanged screen.
  std::uint64_t change_count() const { return change_count_; }
  // How often the whole screen was cleared.
  std::uint64_t clear_count() const { return clear_count_; }

 private:
  void new_line();
  void put_char(unsigned char byte);

  std::array<std::array<unsigned char, screen_columns>, screen_rows> cells_;
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  bool line_end_pending_ = false;
  std::uint64_t scroll_count_ = 0;
  std::uint64_t change_count_ = 0;
  std::uint64_t clear_count_ = 0;
};
