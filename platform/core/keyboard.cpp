#include "platform/keyboard.h"

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/internal.h"
#include "platform/screen.h"

namespace {

// Keys handed over and not yet taken, oldest first.
std::deque<key_text> typed_keys;
// While the game reads keys, every key that comes is kept for it: a paste, or a slow
// link that delivers many keys at once, must reach the line input whole. Only a
// runaway paste is cut.
bool reading_keys = false;
constexpr std::size_t keys_kept_while_reading = 4096;

// Marks a read of keys. When the outermost one ends, what the game left untaken is
// typed ahead like any key that comes while the game is busy: the first 15 wait.
class key_reading {
 public:
  key_reading() : outermost_(!reading_keys) { reading_keys = true; }
  ~key_reading() {
    if (!outermost_) return;
    reading_keys = false;
    if (typed_keys.size() > static_cast<std::size_t>(type_ahead_limit)) typed_keys.resize(type_ahead_limit);
  }
  key_reading(const key_reading&) = delete;
  key_reading& operator=(const key_reading&) = delete;

 private:
  bool outermost_;
};

// How long an empty key check lets the front end wait for input, so that a caller
// polling it back to back does not burn a core.
constexpr double key_check_wait_seconds = 0.005;

key_text take_key() {
  key_text key = typed_keys.front();
  typed_keys.pop_front();
  return key;
}

key_text wait_for_key() {
  while (typed_keys.empty()) current_front_end().pump(wait_forever, true);
  return take_key();
}

// Where an echoed character stands: its row counted with the scrolls since, so that
// Backspace finds it again after the screen scrolled under the answer.
struct echo_place {
  std::uint64_t row_with_scrolls;
  int column;
};

class line_editor {
 public:
  void type(unsigned char byte) {
    if (typed_.size() >= static_cast<std::size_t>(input_line_limit)) return;
    if (quote_closed()) return;
    if (byte == ',' && !quote_open()) return;
    text_screen& screen = the_screen();
    screen.print(std::string(1, static_cast<char>(byte)), false);
    int row = screen.cursor_row();
    int column = screen.line_end_pending() ? screen.cursor_column() : screen.cursor_column() - 1;
    places_.push_back({static_cast<std::uint64_t>(row) + screen.scroll_count(), column});
    typed_.push_back(static_cast<char>(byte));
  }

  void erase() {
    if (typed_.empty()) return;
    typed_.pop_back();
    echo_place place = places_.back();
    places_.pop_back();
    text_screen& screen = the_screen();
    if (place.row_with_scrolls <= screen.scroll_count()) return;  // scrolled off the top
    int row = static_cast<int>(place.row_with_scrolls - screen.scroll_count());
    screen.put_cell(row, place.column, ' ');
    screen.locate(row, place.column);
  }

  void tab() {
    do {
      std::size_t before = typed_.size();
      type(' ');
      if (typed_.size() == before) return;
    } while (typed_.size() % 8 != 0);
  }

  // An answer opened with a double quote loses it and ends before the closing one.
  std::string answer() const {
    if (!quote_open()) return typed_;
    std::size_t close = typed_.find('"', 1);
    return typed_.substr(1, close == std::string::npos ? std::string::npos : close - 1);
  }

 private:
  bool quote_open() const { return !typed_.empty() && typed_[0] == '"'; }
  bool quote_closed() const { return quote_open() && typed_.find('"', 1) != std::string::npos; }

  std::string typed_;
  std::vector<echo_place> places_;
};

}  // namespace

void push_typed_key(const key_text& key) {
  const std::size_t room = reading_keys ? keys_kept_while_reading : static_cast<std::size_t>(type_ahead_limit);
  if (key.empty() || typed_keys.size() >= room) return;
  typed_keys.push_back(key);
}

void discard_typed_keys() { typed_keys.clear(); }

int typed_keys_waiting() { return static_cast<int>(typed_keys.size()); }

std::string input_line(const std::string& prompt) {
  key_reading reading;
  print_text(prompt + "? ");
  line_editor editor;
  for (;;) {
    key_text key = wait_for_key();
    if (key.size() != 1) continue;  // a key that gives no character
    unsigned char byte = static_cast<unsigned char>(key[0]);
    if (byte == '\r') break;
    if (byte == '\b') {
      editor.erase();
    } else if (byte == '\t') {
      editor.tab();
    } else if (byte >= 32 && byte != 127) {
      editor.type(byte);
    }
  }
  end_line();
  return editor.answer();
}

key_text check_key() {
  key_reading reading;
  if (typed_keys.empty()) current_front_end().pump(key_check_wait_seconds, true);
  if (typed_keys.empty()) return key_text();
  return take_key();
}

key_text wait_for_any_key() {
  key_reading reading;
  return wait_for_key();
}

void reset_platform_state() {
  typed_keys.clear();
  reset_screen_model();
}
