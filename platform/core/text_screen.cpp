/*
 * Models a grid of screen_rows by screen_columns cells with a cursor counted from 1, and counts
 * changes, clears and scrolls so that readers can tell what happened since they last looked.
 * Wrapping is lazy: a character in the last column leaves the cursor there with a line end
 * pending, and the next character or line end moves down, scrolling only rows 1 to scrolling_rows.
 */
#include "platform/text_screen.h"

#include <algorithm>

text_screen::text_screen() { clear(); }

void text_screen::clear() {
  for (auto& row : cells_) row.fill(' ');
  cursor_row_ = 1;
  cursor_column_ = 1;
  line_end_pending_ = false;
  ++clear_count_;
  ++change_count_;
}

void text_screen::locate(int row, int column) {
  cursor_row_ = std::clamp(row, 1, screen_rows);
  cursor_column_ = std::clamp(column, 1, screen_columns);
  line_end_pending_ = false;
  ++change_count_;
}

// Moves to column 1 of the next row; beyond row 24 rows 1 to 24 scroll up.
void text_screen::new_line() {
  line_end_pending_ = false;
  cursor_column_ = 1;
  // Rows below scrolling_rows are left as they stand, and a cursor on one of them is pulled back
  // to scrolling_rows.
  if (cursor_row_ >= scrolling_rows) {
    for (int r = 0; r + 1 < scrolling_rows; ++r) cells_[r] = cells_[r + 1];
    cells_[scrolling_rows - 1].fill(' ');
    cursor_row_ = scrolling_rows;
    ++scroll_count_;
  } else {
    ++cursor_row_;
  }
  ++change_count_;
}

void text_screen::put_char(unsigned char byte) {
  if (line_end_pending_) new_line();
  cells_[cursor_row_ - 1][cursor_column_ - 1] = byte;
  if (cursor_column_ == screen_columns) {
    line_end_pending_ = true;
  } else {
    ++cursor_column_;
  }
  ++change_count_;
}

void text_screen::print(const std::string& text, bool end_line_after) {
  // A text that will not fit after the cursor starts a new row unless the cursor is already in
  // column 1; at column 75 of 80, six characters still fit and seven move down.
  if (!text.empty() && cursor_column_ != 1 && !line_end_pending_ &&
      cursor_column_ - 1 + static_cast<int>(text.size()) > screen_columns) {
    new_line();
  }
  for (char c : text) put_char(static_cast<unsigned char>(c));
  if (end_line_after) end_line();
}

// A pending line end is the line end itself: ending the line right after column 80
// adds no blank line.
void text_screen::end_line() { new_line(); }

void text_screen::put_cell(int row, int column, unsigned char byte) {
  if (row < 1 || row > screen_rows || column < 1 || column > screen_columns) return;
  cells_[row - 1][column - 1] = byte;
  ++change_count_;
}

unsigned char text_screen::cell(int row, int column) const {
  if (row < 1 || row > screen_rows || column < 1 || column > screen_columns) return ' ';
  return cells_[row - 1][column - 1];
}

std::string text_screen::row_text(int row) const {
  if (row < 1 || row > screen_rows) return std::string(screen_columns, ' ');
  const auto& cells = cells_[row - 1];
  return std::string(cells.begin(), cells.end());
}
