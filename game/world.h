// The game state, the built-in world data and the set-up of the world.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Every game number is a single-precision value holding a whole number.
using number = float;
using text = std::string;

// A number used as a table index: rounded to the nearest whole number, a half to
// the even neighbour. Rounded by hand, which keeps the maths library out of the
// program; a value no table could hold gives 0.
inline std::size_t index_of(number value) {
  const double v = value;
  if (!(v > -1e15 && v < 1e15)) return 0;
  const long long toward_zero = static_cast<long long>(v);
  const double rest = v - static_cast<double>(toward_zero);
  const bool odd = toward_zero % 2 != 0;
  long long whole = toward_zero;
  if (rest > 0.5 || (rest == 0.5 && odd)) whole += 1;
  if (rest < -0.5 || (rest == -0.5 && odd)) whole -= 1;
  return whole < 0 ? 0 : static_cast<std::size_t>(whole);
}

// Tables, indexed from 0; the game stores nothing at index 0.
extern std::vector<text> room_names;
extern std::vector<number> room_visited;
extern std::vector<text> room_text_1;
extern std::vector<text> room_text_2;
extern std::vector<std::vector<text>> room_contents;  // [room][slot 0..15]
extern std::vector<std::vector<number>> exits;        // [room][direction 0..6]
extern std::vector<text> inventory;                   // slots 0..5
extern std::vector<number> flags;                     // 0..30
extern std::vector<text> alias_words;
extern std::vector<text> alias_targets;

extern text verb;
extern text noun;
extern number room_count;
extern number location;
extern number turn;
extern text needed_item;
extern text command_line;
extern number direction;
extern number found_slot;
extern number alias_count;

// The built-in world data and its forward-only read position.
extern const text world_data;
extern std::size_t world_data_position;

// Read the next item of world_data; a fault is reported as a runtime error.
text read_data_text();
number read_data_number();

void set_up_world();
void read_rooms();
void clear_room_contents();
void read_exits();
void clear_inventory();
void place_objects();

// Puts every table and variable back to its state at the start of the program
// (each table holding index 0 only). The program never calls it; tests do.
void reset_game_state();
