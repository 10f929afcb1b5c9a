// Works out the bytes that make a terminal show a screen: it keeps a copy of what the
// terminal shows and where its cursor stands, sends only the cells that differ, moves
// the cursor the cheapest way it knows, and lets the terminal's own scrolling move
// rows 1 to 24. Pure (the terminal's codes come in as values), so that tests can
// replay its bytes through an emulated terminal.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "platform/cp437.h"
#include "platform/text_screen.h"

// The codes of one terminal, as terminfo gives them. Rows and columns count from 0.
struct terminal_codes {
  std::function<std::string(int row, int column)> move;  // absolute move (cup); needed
  std::function<std::string(int column)> move_to_column;  // hpa; may be empty
  std::string clear;            // blank the screen, cursor home
  std::string carriage_return;  // cr
  std::string down;             // cud1: one row down, same column
  std::string up;               // cuu1
  std::string left;             // cub1
  std::string scroll_up;        // ind: at the region's bottom row, scroll it up by one
  // csr for rows 1 to 24, which the front end sets while the game runs, and for the
  // whole screen; both empty where the terminal has no scroll region.
  std::string game_rows_region;
  std::string whole_screen_region;
  bool auto_margin = true;          // am
  bool eat_newline_glitch = true;   // xenl: the wrap after column 80 waits for the next character
  bool utf8 = true;
};

// Outside UTF-8 only ASCII can be trusted; the frame of the dialog keeps its shape.
inline char fallback_glyph(unsigned char byte) {
  if (byte >= 0x20 && byte < 0x7f) return static_cast<char>(byte);
  switch (byte) {
    case 0x00: return ' ';
    case 0xb3: case 0xba: return '|';
    case 0xc4: case 0xcd: return '-';
    case 0xc9: case 0xbb: case 0xc8: case 0xbc: case 0xda: case 0xbf: case 0xc0: case 0xd9: return '+';
    default: return '?';
  }
}

// The bytes that show a screen byte: its code page 437 glyph in UTF-8.
inline std::string glyph_bytes(unsigned char byte, bool utf8) {
  if (!utf8) return std::string(1, fallback_glyph(byte));
  const char32_t c = cp437_glyph(byte);
  std::string bytes;
  if (c < 0x80) {
    bytes += static_cast<char>(c);
  } else if (c < 0x800) {
    bytes += static_cast<char>(0xc0 | (c >> 6));
    bytes += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    bytes += static_cast<char>(0xe0 | (c >> 12));
    bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    bytes += static_cast<char>(0x80 | (c & 0x3f));
  }
  return bytes;
}

class screen_painter {
 public:
  explicit screen_painter(terminal_codes codes = {}) : codes_(std::move(codes)) {
    for (int b = 0; b < 256; ++b) glyphs_[b] = glyph_bytes(static_cast<unsigned char>(b), codes_.utf8);
  }

  // The terminal was just cleared and its cursor stands at the top left.
  void assume_cleared() {
    for (auto& row : shown_) row.fill(' ');
    shown_valid_ = true;
    cursor_known_ = true;
    cursor_row_ = 0;
    cursor_column_ = 0;
  }
  // What the terminal shows is not known: the next paint clears it first.
  void forget() {
    shown_valid_ = false;
    cursor_known_ = false;
  }

  // Appends to out the bytes that make the terminal show wanted(row, column) (a screen
  // byte; 0 shows as a blank) with the cursor at the given place. scrolled: how many
  // rows rows 1 to 24 moved up since the last paint; only a hint, the result is
  // right whatever it says.
  template <class cell_source>
  void paint(const cell_source& wanted, int scrolled, int cursor_row, int cursor_column, std::string& out) {
    auto want = [&wanted](int row, int column) -> unsigned char {
      const unsigned char byte = static_cast<unsigned char>(wanted(row, column));
      return byte == 0 ? ' ' : byte;
    };
    if (scrolled >= scrolling_rows) shown_valid_ = false;  // every row changed: clearing is cheaper
    if (!shown_valid_) {
      out += codes_.clear;
      assume_cleared();
    } else if (scrolled > 0 && !codes_.scroll_up.empty()) {
      // Paint the rows where they stand before the scroll, then let the terminal move
      // them: a new bottom line costs its characters and one line feed.
      const int n = scrolled;
      auto before_scroll = [&](int row, int column) -> unsigned char {
        return row >= n && row < scrolling_rows ? want(row - n, column) : shown_[row][column];
      };
      paint_cells(before_scroll, out);
      constexpr int bottom = scrolling_rows - 1;
      for (int done = 1; done <= n; ++done) {
        move_to(bottom, cursor_known_ ? cursor_column_ : 0, before_scroll, out);
        out += codes_.scroll_up;
        for (int row = 0; row < bottom; ++row) shown_[row] = shown_[row + 1];
        shown_[bottom].fill(' ');
        if (done == n) break;
        // The new bottom row takes the line that the scrolls still to come move to
        // where it belongs.
        const int from = bottom - (n - done);
        auto bottom_row = [&](int row, int column) -> unsigned char {
          return row == bottom ? want(from, column) : shown_[row][column];
        };
        paint_cells(bottom_row, out);
      }
    }
    paint_cells(want, out);
    move_to(cursor_row, cursor_column, want, out);
  }

  // What the terminal shows, as this painter believes.
  unsigned char shown(int row, int column) const { return shown_[row][column]; }

 private:
  struct candidate {
    std::string bytes;
    int rewrite_from = -1;  // the move writes the cells from here to the target again
    bool usable = false;
  };

  template <class cell_source>
  void paint_cells(const cell_source& source, std::string& out) {
    for (int row = 0; row < screen_rows; ++row) {
      for (int column = 0; column < screen_columns; ++column) {
        const unsigned char byte = source(row, column);
        if (shown_[row][column] == byte) continue;
        if (column == screen_columns - 1 && codes_.auto_margin && !codes_.eat_newline_glitch) {
          // The wrap comes at once after the last column (where the front end could
          // not turn the margins off). On row 25 it would scroll the whole screen:
          // that cell is left as it is, and known to be so. On row 24 it would scroll
          // rows 1 to 24 where they are the scroll region: there the cell is written
          // with the region opened to the whole screen, so the wrap lands in row 25.
          if (row == screen_rows - 1) continue;
          if (row == scrolling_rows - 1 && !codes_.game_rows_region.empty()) {
            put_with_whole_screen_region(row, column, byte, out);
            continue;
          }
        }
        move_to(row, column, source, out);
        put(row, column, byte, out);
      }
    }
  }

  void put(int row, int column, unsigned char byte, std::string& out) {
    out += glyphs_[byte];
    shown_[row][column] = byte;
    cursor_row_ = row;
    cursor_column_ = column + 1;
    // After column 80 terminals differ (an early wrap, a pending one, none at all).
    if (cursor_column_ >= screen_columns) cursor_known_ = false;
  }

  // Setting a scroll region leaves the cursor where the terminal likes (mostly the
  // top left), so it is known again only after the next absolute move.
  void put_with_whole_screen_region(int row, int column, unsigned char byte, std::string& out) {
    out += codes_.whole_screen_region;
    out += codes_.move(row, column);
    out += glyphs_[byte];
    out += codes_.game_rows_region;
    shown_[row][column] = byte;
    cursor_known_ = false;
  }

  static std::string repeated(const std::string& code, int times) {
    std::string bytes;
    for (int i = 0; i < times; ++i) bytes += code;
    return bytes;
  }

  // Along row `row` from column `from` to `to`: back steps, or the cells in between
  // written again. Unusable when dearer than limit.
  template <class cell_source>
  candidate along_row(int row, int from, int to, const cell_source& source, std::size_t limit) const {
    candidate c;
    if (to < from) {
      if (codes_.left.empty() || codes_.left.size() * static_cast<std::size_t>(from - to) >= limit) return c;
      c.bytes = repeated(codes_.left, from - to);
    } else {
      for (int column = from; column < to; ++column) {
        c.bytes += glyphs_[source(row, column)];
        if (c.bytes.size() >= limit) return c;
      }
      if (to > from) c.rewrite_from = from;
    }
    c.usable = true;
    return c;
  }

  template <class cell_source>
  void move_to(int row, int column, const cell_source& source, std::string& out) {
    if (cursor_known_ && cursor_row_ == row && cursor_column_ == column) return;
    candidate best;
    best.bytes = codes_.move(row, column);
    best.usable = true;
    if (cursor_known_) {
      std::string vertical;
      bool possible = true;
      if (row > cursor_row_) {
        // Down only within rows 1 to 24: a line feed on row 24 would scroll.
        possible = !codes_.down.empty() && row < scrolling_rows;
        if (possible) vertical = repeated(codes_.down, row - cursor_row_);
      } else if (row < cursor_row_) {
        possible = !codes_.up.empty();
        if (possible) vertical = repeated(codes_.up, cursor_row_ - row);
      }
      auto consider = [&](const std::string& prefix, candidate c) {
        if (!c.usable) return;
        c.bytes.insert(0, prefix);
        if (c.bytes.size() < best.bytes.size()) best = std::move(c);
      };
      if (possible && vertical.size() < best.bytes.size()) {
        const std::size_t limit = best.bytes.size() - vertical.size();
        consider(vertical, along_row(row, cursor_column_, column, source, limit));
        if (!codes_.carriage_return.empty() && codes_.carriage_return.size() < limit) {
          consider(vertical + codes_.carriage_return,
                   along_row(row, 0, column, source, limit - codes_.carriage_return.size()));
        }
        if (codes_.move_to_column) {
          candidate c;
          c.bytes = codes_.move_to_column(column);
          c.usable = !c.bytes.empty();
          consider(vertical, std::move(c));
        }
      }
    }
    out += best.bytes;
    if (best.rewrite_from >= 0) {
      for (int c = best.rewrite_from; c < column; ++c) shown_[row][c] = source(row, c);
    }
    cursor_known_ = true;
    cursor_row_ = row;
    cursor_column_ = column;
  }

  terminal_codes codes_;
  std::array<std::string, 256> glyphs_;
  std::array<std::array<unsigned char, screen_columns>, screen_rows> shown_{};
  bool shown_valid_ = false;
  bool cursor_known_ = false;
  int cursor_row_ = 0;
  int cursor_column_ = 0;
};
