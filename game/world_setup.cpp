// The built-in world data and the set-up procedures that read it into the tables.
#include "game/world.h"

#include "platform/data_reader.h"
#include "platform/runtime_error.h"

// 215 items, each ended by a comma: the room count, the room names, the description
// lines, the exit table, the alias count and the alias pairs, in that order.
const text world_data =
    // The room count and the room names, rooms 1 to 21.
    "21,"
    "FOOD LOCKER,"
    "SHIP'S LAUNDRY,"
    "MAIN DECK,"
    "CODE ROOM,"
    "OPEN SEA,"
    "ARMORY,"
    "SANDY BEACH,"
    "ROCKY BEACH,"
    "TIDE POOL,"
    "UPPER BEACH,"
    "WOODS,"
    "HILLSIDE,"
    "HILLTOP,"
    "TALVIR'S FORT,"
    "HUT,"
    "CAMPFIRE AREA,"
    "STOCKADE,"
    "PASSAGEWAY,"
    "SICK BAY,"
    "BRIG,"
    "TOOL ROOM,"
    // Two description lines per room, quoted: some hold commas.
    // 1 FOOD LOCKER
    "\"You are in the ship's FOOD LOCKER. Most of the stores are gone,\","
    "\"but some fruit is hidden here: REVEAL it by its name.\","
    // 2 SHIP'S LAUNDRY
    "\"This is the SHIP'S LAUNDRY. The TALVIRS have left it in a mess,\","
    "\"with filthy shirts and torn hammocks heaped in every corner.\","
    // 3 MAIN DECK
    "\"You stand on the MAIN DECK of the ship under a blazing sun.\","
    "\"TALVIR ISLAND rises from the sea a short way to the NORTH.\","
    // 4 CODE ROOM
    "\"This is the CODE ROOM, where the ship's secret messages are put\","
    "\"into code, and coded messages are turned back into plain words.\","
    // 5 OPEN SEA
    "\"You are swimming in the OPEN SEA. The water is not cold, and a\","
    "\"sandy BEACH lies not far off to the NORTH.\","
    // 6 ARMORY
    "\"This is the ARMORY, where the TALVIRS keep their weapons. All\","
    "\"of them have been carried away, all but one.\","
    // 7 SANDY BEACH
    "\"You have waded ashore on the SANDY BEACH of a tropical island.\","
    "\"The hot sun soon dries you off.\","
    // 8 ROCKY BEACH
    "\"This is the ROCKY BEACH, a stony stretch of the BEACH where the\","
    "\"waves break and send their spray high over the black rocks.\","
    // 9 TIDE POOL
    "\"You are at a clear TIDE POOL. Plump FISH dart about in it, but\","
    "\"catching one calls for a little SPEAR-fishing.\","
    // 10 UPPER BEACH
    "\"You are on the UPPER BEACH, where the sand is firm underfoot.\","
    "\"The WOODS begin a little way off to the EAST.\","
    // 11 WOODS
    "\"You are in the WOODS, a small grove of tall trees whose long,\","
    "\"straight limbs stretch high above your head.\","
    // 12 HILLSIDE
    "\"You are on the HILLSIDE of the island's only hill. A steep,\","
    "\"little-used path climbs UP toward the top.\","
    // 13 HILLTOP
    "\"From the HILLTOP you can see the ship lying to the SOUTH, but\","
    "\"your attention is on the poor fellow huddled here.\","
    // 14 TALVIR'S FORT
    "\"The gate of TALVIR'S FORT stands wide open. Danger is near, and\","
    "\"you had better be dressed for it!\","
    // 15 HUT
    "\"This is the TALVIRS' HUT, a filthy, untidy mess of a place.\","
    "\"Rubbish and gnawed bones are strewn across the floor.\","
    // 16 CAMPFIRE AREA
    "\"In the CAMPFIRE AREA, TALVIRS stand around the glowing COALS of\","
    "\"their campfire. Be careful here!\","
    // 17 STOCKADE
    "\"This is the STOCKADE. PRISONERS held behind its GATE look at\","
    "\"you in hope: surely you will UNLOCK it for them!\","
    // 18 PASSAGEWAY
    "\"You are in a dark, damp PASSAGEWAY deep inside the ship. Light\","
    "\"shows at the top of the stairs leading UP.\","
    // 19 SICK BAY
    "\"This is the ship's SICK BAY. Somewhere in here lies something to\","
    "\"take against the malarial fever of the tropics.\","
    // 20 BRIG
    "\"You lie tied up with ropes in the BRIG of a TALVIR ship. The\","
    "\"air reeks of neglect, mildew and stale bilge water.\","
    // 21 TOOL ROOM
    "\"This is the TOOL ROOM. One tool has been left behind, its name\","
    "\"scrambled: work out what it is and REVEAL it.\","
    // Exits of rooms 1 to 21: NORTH, SOUTH, EAST, WEST, UP, DOWN; 0 is none.
    "3,0,0,0,0,0,"  // 1
    "0,0,3,0,0,0,"  // 2
    "5,1,4,2,0,18,"  // 3
    "0,0,0,3,0,0,"  // 4
    "7,3,0,0,0,0,"  // 5
    "0,18,0,0,0,0,"  // 6
    "10,5,8,0,0,0,"  // 7
    "11,0,9,7,0,0,"  // 8
    "0,0,0,8,0,0,"  // 9
    "14,7,11,0,0,0,"  // 10
    "0,8,0,10,12,0,"  // 11
    "0,0,0,0,13,11,"  // 12
    "0,0,0,0,0,12,"  // 13
    "17,10,15,16,0,0,"  // 14
    "0,0,0,14,0,0,"  // 15
    "0,0,14,0,0,0,"  // 16
    "0,14,0,0,0,0,"  // 17
    "6,21,19,20,3,0,"  // 18
    "0,0,0,18,0,0,"  // 19
    "0,0,18,0,0,0,"  // 20
    "18,0,0,0,0,0,"  // 21
    // The alias count, then each word a player may type and the name it stands for.
    "12,"
    "SIGN,SIGN*,"
    "GUNBOX,GUNBOX*,"
    "BOX,GUNBOX*,"
    "TALVIRS,TALVIRS*,"
    "TALVIR,TALVIRS*,"
    "PRISONER,PRISONERS*,"
    "PRISONERS,PRISONERS*,"
    "LOCK,LOCK*,"
    "RAT,RAT*,"
    "ORANGE,ORANGES,"
    "SOMETHING,SOMETHING*,"
    "CANNON,CANNON*,";

text read_data_text() {
  const data_read_result_text item = read_data_item_text(world_data, world_data_position);
  if (item.error != 0) report_runtime_error(item.error);
  return item.value;
}

number read_data_number() {
  const data_read_result_number item = read_data_item_number(world_data, world_data_position);
  if (item.error != 0) report_runtime_error(item.error);
  return item.value;
}

void read_rooms() {
  room_count = read_data_number();
  const std::size_t size = index_of(room_count) + 1;
  room_names.assign(size, text());
  room_visited.assign(size, 0);
  room_text_1.assign(size, text());
  room_text_2.assign(size, text());
  for (number room = 1; room <= room_count; room += 1) {
    room_names[index_of(room)] = read_data_text();
  }
  for (number room = 1; room <= room_count; room += 1) {
    room_visited[index_of(room)] = 0;
  }
  for (number room = 1; room <= room_count; room += 1) {
    room_text_1[index_of(room)] = read_data_text();
    room_text_2[index_of(room)] = read_data_text();
  }
}

void clear_room_contents() {
  room_contents.assign(index_of(room_count) + 1, std::vector<text>(16));
  for (number room = 1; room <= room_count; room += 1) {
    for (number slot = 1; slot <= 15; slot += 1) {
      room_contents[index_of(room)][index_of(slot)] = "EMPTY";
    }
  }
}

void read_exits() {
  exits.assign(index_of(room_count) + 1, std::vector<number>(7, 0));
  for (number room = 1; room <= room_count; room += 1) {
    for (number way = 1; way <= 6; way += 1) {
      exits[index_of(room)][index_of(way)] = read_data_number();
    }
  }
}

void clear_inventory() {
  inventory.assign(6, text());
  for (number slot = 1; slot <= 5; slot += 1) {
    inventory[index_of(slot)] = "EMPTY";
  }
}

namespace {

struct initial_object {
  int room;
  int slot;
  const char* name;
};

// Where each object lies at the start. REVEAL and the gifts to the hermit write into
// fixed slots, so the slot numbers here matter as much as the rooms.
const initial_object initial_objects[] = {
    {1, 1, "SOMETHING*"},   {1, 2, "SIGN*"},
    {2, 1, "SOMETHING*"},   {2, 2, "SIGN*"},
    {3, 1, "CANNON*"},
    {4, 1, "SIGN*"},
    {6, 1, "SOMETHING*"},   {6, 2, "SIGN*"},
    {9, 1, "FISH"},
    {11, 1, "CNBAHR*"},
    {13, 1, "A SICK AND HUNGRY HERMIT*"},
    {15, 1, "GUNBOX*"},     {15, 2, "EKY*"},
    {16, 1, "TALVIRS*"},    {16, 2, "COALS"},
    {17, 1, "PRISONERS*"},  {17, 2, "LOCK*"},
    {18, 1, "SIGN*"},
    {19, 1, "SOMETHING*"},  {19, 2, "SIGN*"},
    {20, 1, "SOMETHING*"},  {20, 2, "SIGN*"},
    {21, 1, "VLHSOE*"},
};

}  // namespace

void place_objects() {
  location = 20;
  turn = 0;
  needed_item.clear();
  flags.assign(31, 0);
  for (const initial_object& object : initial_objects) {
    room_contents[static_cast<std::size_t>(object.room)][static_cast<std::size_t>(object.slot)] =
        object.name;
  }
  alias_count = read_data_number();
  alias_words.assign(index_of(alias_count) + 1, text());
  alias_targets.assign(index_of(alias_count) + 1, text());
  for (number i = 1; i <= alias_count; i += 1) {
    alias_words[index_of(i)] = read_data_text();
    alias_targets[index_of(i)] = read_data_text();
  }
}
