// A small terminal emulator, enough of xterm and the older types (vt100, ansi, sun,
// cons25) to replay what the screen painter writes, and the painter beside one of
// them, so that tests can compare what the terminal would show with the model.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal/screen_painter.h"
#include "platform/text_screen.h"

class emulated_terminal {
 public:
  // eat_newline_glitch: after the last column the wrap waits for the next character
  // (xterm); without it the wrap comes at once.
  explicit emulated_terminal(bool eat_newline_glitch = true) : xenl_(eat_newline_glitch) { wipe(); }

  void feed(const std::string& bytes) {
    for (unsigned char byte : bytes) take(byte);
  }

  char32_t cell(int row, int column) const { return cells_[row][column]; }
  std::u32string row_text(int row) const { return std::u32string(cells_[row].begin(), cells_[row].end()); }
  int row() const { return row_; }
  int column() const { return column_; }
  bool wrap_pending() const { return wrap_pending_; }
  int whole_screen_scrolls() const { return whole_screen_scrolls_; }
  // The screen as it stood just before each clear.
  const std::vector<std::vector<std::u32string>>& before_clears() const { return before_clears_; }

 private:
  static constexpr int rows = screen_rows;
  static constexpr int columns = screen_columns;

  void wipe() {
    for (auto& r : cells_) r.fill(U' ');
  }

  void clear() {
    std::vector<std::u32string> shown;
    for (int r = 0; r < rows; ++r) shown.push_back(row_text(r));
    before_clears_.push_back(shown);
    wipe();
  }

  void scroll_region_up() {
    for (int r = top_; r < bottom_; ++r) cells_[r] = cells_[r + 1];
    cells_[bottom_].fill(U' ');
    if (top_ == 0 && bottom_ == rows - 1) ++whole_screen_scrolls_;
  }

  void line_feed() {
    wrap_pending_ = false;
    if (row_ == bottom_) {
      scroll_region_up();
    } else if (row_ < rows - 1) {
      ++row_;
    } else {
      // Below the region on the last row: a wrap here scrolls the whole screen.
      ++whole_screen_scrolls_;
    }
  }

  void print(char32_t c) {
    if (wrap_pending_) {
      column_ = 0;
      line_feed();
    }
    cells_[row_][column_] = c;
    if (column_ < columns - 1) {
      ++column_;
    } else if (xenl_) {
      wrap_pending_ = true;
    } else {
      column_ = 0;
      line_feed();
    }
  }

  void control_sequence(char final) {
    std::vector<int> p;
    int value = -1;
    for (char c : parameters_) {
      if (c >= '0' && c <= '9') {
        value = (value < 0 ? 0 : value * 10) + (c - '0');
      } else if (c == ';') {
        p.push_back(value);
        value = -1;
      }
    }
    p.push_back(value);
    auto at = [&p](std::size_t i, int fallback) { return i < p.size() && p[i] > 0 ? p[i] : fallback; };
    if (!parameters_.empty() && (parameters_[0] == '?' || parameters_[0] == '=')) return;  // private modes
    wrap_pending_ = wrap_pending_ && (final == 'm');
    switch (final) {
      case 'H': row_ = at(0, 1) - 1; column_ = at(1, 1) - 1; break;
      case 'G': case '`': column_ = at(0, 1) - 1; break;
      case 'A': row_ = std::max(0, row_ - at(0, 1)); break;
      case 'B': row_ = std::min(rows - 1, row_ + at(0, 1)); break;
      case 'D': column_ = std::max(0, column_ - at(0, 1)); break;
      case 'S': for (int i = 0; i < at(0, 1); ++i) scroll_region_up(); break;
      case 'J':
        if (at(0, 0) == 2 || (row_ == 0 && column_ == 0)) {
          clear();
        } else {
          for (int c = column_; c < columns; ++c) cells_[row_][c] = U' ';
          for (int r = row_ + 1; r < rows; ++r) cells_[r].fill(U' ');
        }
        break;
      case 'r': top_ = at(0, 1) - 1; bottom_ = at(1, rows) - 1; row_ = 0; column_ = 0; break;
      default: break;  // colours, titles: no effect on the cells
    }
    row_ = std::min(std::max(row_, 0), rows - 1);
    column_ = std::min(std::max(column_, 0), columns - 1);
  }

  void take(unsigned char byte) {
    if (state_ == 1) {  // after Esc
      if (byte == '[') {
        state_ = 2;
        parameters_.clear();
      } else if (byte == 'D') {  // index: a line feed without the return
        state_ = 0;
        line_feed();
      } else {
        state_ = byte == '(' ? 3 : 0;
      }
      return;
    }
    if (state_ == 2) {
      if (byte >= 0x40 && byte <= 0x7e) {
        control_sequence(static_cast<char>(byte));
        state_ = 0;
      } else {
        parameters_ += static_cast<char>(byte);
      }
      return;
    }
    if (state_ == 3) {  // the character set named after Esc (
      state_ = 0;
      return;
    }
    if (utf8_left_ > 0) {
      character_ = (character_ << 6) | (byte & 0x3f);
      if (--utf8_left_ == 0) print(character_);
      return;
    }
    switch (byte) {
      case 0x1b: state_ = 1; return;
      case '\n': line_feed(); return;
      case '\r': column_ = 0; wrap_pending_ = false; return;
      case '\b': if (column_ > 0) --column_; wrap_pending_ = false; return;
      case '\f': clear(); row_ = 0; column_ = 0; wrap_pending_ = false; return;  // sun's clear
      case 0x07: case 0x0f: case 0x18: return;
      default: break;
    }
    if (byte < 0x20) {
      ADD_FAILURE() << "control byte " << int{byte} << " reached the terminal";
      return;
    }
    if (byte >= 0xf0) { character_ = byte & 0x07; utf8_left_ = 3; return; }
    if (byte >= 0xe0) { character_ = byte & 0x0f; utf8_left_ = 2; return; }
    if (byte >= 0xc0) { character_ = byte & 0x1f; utf8_left_ = 1; return; }
    print(byte);
  }

  std::array<std::array<char32_t, columns>, rows> cells_{};
  bool xenl_;
  int row_ = 0;
  int column_ = 0;
  bool wrap_pending_ = false;
  int top_ = 0;
  int bottom_ = rows - 1;
  int whole_screen_scrolls_ = 0;
  int state_ = 0;
  std::string parameters_;
  char32_t character_ = 0;
  int utf8_left_ = 0;
  std::vector<std::vector<std::u32string>> before_clears_;
};

// xterm's codes; `lean` leaves out the optional moves (column, up, back).
inline terminal_codes xterm_codes(bool lean = false, bool eat_newline_glitch = true, bool utf8 = true) {
  terminal_codes codes;
  codes.move = [](int row, int column) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
  };
  if (!lean) codes.move_to_column = [](int column) { return "\x1b[" + std::to_string(column + 1) + "G"; };
  codes.clear = "\x1b[H\x1b[2J";
  codes.carriage_return = "\r";
  codes.down = "\n";
  codes.up = lean ? "" : "\x1b[A";
  codes.left = lean ? "" : "\b";
  codes.scroll_up = "\n";
  codes.game_rows_region = "\x1b[1;24r";
  codes.whole_screen_region = "\x1b[1;25r";
  codes.eat_newline_glitch = eat_newline_glitch;
  codes.utf8 = utf8;
  return codes;
}

// The painter beside an emulated terminal that starts as the front end leaves it:
// rows 1 to 24 as the scroll region where the terminal has one, cleared, cursor home.
class painted_screen {
 public:
  explicit painted_screen(terminal_codes codes = xterm_codes())
      : utf8_(codes.utf8),
        wraps_at_once_(codes.auto_margin && !codes.eat_newline_glitch),
        terminal_(codes.eat_newline_glitch),
        painter_(codes) {
    terminal_.feed(codes.game_rows_region + codes.clear);
    painter_.assume_cleared();
  }

  // Paints the model as the front end does; returns the bytes written.
  std::string paint() {
    std::string out;
    if (model.clear_count() != drawn_clears_) painter_.forget();
    const std::uint64_t by = model.scroll_count() - drawn_scrolls_;
    const int scrolled = by < static_cast<std::uint64_t>(scrolling_rows) ? static_cast<int>(by) : scrolling_rows;
    painter_.paint([this](int r, int c) { return model.cell(r + 1, c + 1); }, scrolled, model.cursor_row() - 1,
                   model.cursor_column() - 1, out);
    drawn_clears_ = model.clear_count();
    drawn_scrolls_ = model.scroll_count();
    terminal_.feed(out);
    return out;
  }

  // The emulated terminal shows every cell's glyph, with its cursor where the model has it.
  ::testing::AssertionResult matches() const {
    for (int r = 1; r <= screen_rows; ++r) {
      for (int c = 1; c <= screen_columns; ++c) {
        // Where the wrap comes at once, the last cell of row 25 stays unwritten.
        if (wraps_at_once_ && c == screen_columns && r == screen_rows) continue;
        const unsigned char byte = model.cell(r, c);
        const char32_t glyph = utf8_ ? cp437_glyph(byte) : static_cast<char32_t>(fallback_glyph(byte));
        if (terminal_.cell(r - 1, c - 1) != glyph) {
          return ::testing::AssertionFailure() << "row " << r << " column " << c << ": byte " << int{byte}
                                               << " shows as U+" << std::hex << terminal_.cell(r - 1, c - 1);
        }
      }
    }
    if (terminal_.row() != model.cursor_row() - 1 || terminal_.column() != model.cursor_column() - 1 ||
        terminal_.wrap_pending()) {
      return ::testing::AssertionFailure() << "cursor at " << terminal_.row() + 1 << "," << terminal_.column() + 1
                                           << " for " << model.cursor_row() << "," << model.cursor_column();
    }
    return ::testing::AssertionSuccess();
  }

  text_screen model;
  emulated_terminal& terminal() { return terminal_; }
  const emulated_terminal& terminal() const { return terminal_; }

 private:
  bool utf8_;
  bool wraps_at_once_;
  emulated_terminal terminal_;
  screen_painter painter_;
  std::uint64_t drawn_clears_ = 0;
  std::uint64_t drawn_scrolls_ = 0;
};

// Random prints (every byte value, long and short texts, line ends), moves, clears
// and single cells, painted after one to three steps; fails at the first paint after
// which the terminal does not show the model. Returns every byte painted.
inline std::string paint_random_steps(painted_screen& screen, int steps) {
  std::string all;
  unsigned state = 12345;
  auto next = [&state](unsigned limit) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % limit;
  };
  for (int step = 0; step < steps; ++step) {
    const unsigned kind = next(100);
    if (kind < 60) {
      std::string text;
      const unsigned length = next(5) == 0 ? next(200) : next(30);
      for (unsigned i = 0; i < length; ++i) {
        const unsigned pick = next(10);
        text += static_cast<char>(pick < 7 ? 'a' + next(26) : pick < 8 ? ' ' : next(256));
      }
      screen.model.print(text, next(3) != 0);
    } else if (kind < 80) {
      screen.model.locate(1 + static_cast<int>(next(25)), 1 + static_cast<int>(next(80)));
    } else if (kind < 83) {
      screen.model.clear();
    } else if (kind < 95) {
      screen.model.put_cell(1 + static_cast<int>(next(25)), 1 + static_cast<int>(next(80)),
                            static_cast<unsigned char>(next(256)));
    } else {
      screen.model.end_line();
    }
    if (next(3) == 0) continue;
    all += screen.paint();
    const ::testing::AssertionResult shown = screen.matches();
    if (!shown) {
      ADD_FAILURE() << "after step " << step << ": " << shown.message();
      break;
    }
  }
  return all;
}
