// The game state: every table and variable, one instance for the run.
#include "game/world.h"

// Each table holds index 0 only until set_up_world resizes it from the world data.
std::vector<text> room_names(1);
std::vector<number> room_visited(1);
std::vector<text> room_text_1(1);
std::vector<text> room_text_2(1);
std::vector<std::vector<text>> room_contents(1, std::vector<text>(1));
std::vector<std::vector<number>> exits(1, std::vector<number>(1));
std::vector<text> inventory(1);
std::vector<number> flags(1);
std::vector<text> alias_words(1);
std::vector<text> alias_targets(1);

text verb;
text noun;
number room_count = 0;
number location = 0;
number turn = 0;
text needed_item;
text command_line;
number direction = 0;
number found_slot = 0;
number alias_count = 0;

// This is the forward-only position in world_data; each successful read_data call moves it past
// one item.
std::size_t world_data_position = 0;

// The order follows world_data: rooms, then exits, then the aliases read by place_objects; the
// rooms must be cleared before place_objects fills their slots.
void set_up_world() {
  read_rooms();
  clear_room_contents();
  read_exits();
  clear_inventory();
  place_objects();
}

void reset_game_state() {
  room_names.assign(1, text());
  room_visited.assign(1, 0);
  room_text_1.assign(1, text());
  room_text_2.assign(1, text());
  room_contents.assign(1, std::vector<text>(1));
  exits.assign(1, std::vector<number>(1, 0));
  inventory.assign(1, text());
  flags.assign(1, 0);
  alias_words.assign(1, text());
  alias_targets.assign(1, text());
  verb.clear();
  noun.clear();
  room_count = 0;
  location = 0;
  turn = 0;
  needed_item.clear();
  command_line.clear();
  direction = 0;
  found_slot = 0;
  alias_count = 0;
  // Back at 0, a later set_up_world reads world_data from the room count again.
  world_data_position = 0;
}
