// Placeholder until the world set-up is written.
#include "game/world.h"

const text world_data;

text read_data_text() { return text(); }
number read_data_number() { return 0; }

void read_rooms() {}
void clear_room_contents() {}
void read_exits() {}
void clear_inventory() {}
void place_objects() {
  flags.assign(31, 0);
  location = 20;
  turn = 0;
}
