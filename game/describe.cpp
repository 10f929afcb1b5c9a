// The location description that opens every turn: the room, its exits, its
// objects and what the player carries, then the timed hints and the location
// events that can end the turn before a command is read.
#include <cstddef>

#include "game/turns.h"
#include "game/world.h"
#include "platform/screen.h"
#include "platform/timing.h"

namespace {

constexpr double pause_seconds = 0.3;

const char* const first_group_rooms[] = {"MAIN DECK", "SANDY BEACH", "ROCKY BEACH", "UPPER BEACH"};
const char* const second_group_rooms[] = {"OPEN SEA",   "BRIG",       "FOOD LOCKER",
                                          "CODE ROOM",  "WOODS",      "HUT",
                                          "PASSAGEWAY", "SICK BAY",   "TOOL ROOM"};

const char* const exit_words[] = {"", "NORTH ", "SOUTH ", "EAST ", "WEST ", "UP ", "DOWN "};

struct timed_hint {
  number on_turn;
  int while_flag_zero;
  const char* message;
};

const timed_hint timed_hints[] = {
    {8, 11, "A cat strolls by hunting for something."},
    {30, 18, "A PARROT squawks,  TAKE QUININE ! "},
    {60, 2, "The PARROT squawks, change your outfit!'"},
    {80, 19, "The PARROT squawks,  If A is 1, what is B?'"},
    // Nothing sets flag 4, so this one shows in every game that gets this far.
    {100, 4, "A PARROT squawks,  SHARPEN BRANCH, Matey.'"},
};

constexpr number campfire_area = 16;
constexpr number main_deck = 3;
constexpr number passageway = 18;
constexpr number brig = 20;

// The heading's wording goes by the room's name, not its number.
const char* heading_for(const text& name) {
  for (const char* room : first_group_rooms) {
    if (name == room) return "You find yourself on the ";
  }
  for (const char* room : second_group_rooms) {
    if (name == room) return "You find yourself in the ";
  }
  return "You find yourself at the ";
}

// A room slot counts as free when it begins with EMPTY; an inventory slot only when
// it is exactly EMPTY.
bool room_slot_free(const text& slot) { return slot.compare(0, 5, "EMPTY") == 0; }

// The events that send the player away: a cleared screen, three empty rows and the
// message, and the room left behind shows its long description again next time.
void send_back(number to_room, number from_room, const char* message) {
  location = to_room;
  clear_screen();
  end_line();
  end_line();
  end_line();
  print_line(message);
  flags[14] = 1;
  room_visited[index_of(from_room)] = 0;
}

}  // namespace

void describe_location() {
  if (turn == 1) show_intro();

  const std::size_t here = index_of(location);
  const number mark = room_visited[here];
  if (mark == 0) {
    print_line(room_text_1[here]);
    print_line(room_text_2[here]);
    room_visited[here] = 1;
  } else {
    const text name = room_names[here];
    print_text(heading_for(name));
    print_text(name);
    end_line();
  }
  delay_seconds(pause_seconds);

  print_text("The noticeable exits are: ");
  for (number way = 1; way <= 6; way += 1) {
    if (exits[here][index_of(way)] != 0) print_text(exit_words[index_of(way)]);
  }
  end_line();
  delay_seconds(pause_seconds);

  print_text("The noticeable objects are: ");
  number counter = 0;
  for (number slot = 1; slot <= 15; slot += 1) {
    const text object = room_contents[here][index_of(slot)];
    if (room_slot_free(object)) continue;
    // Gap and name are separate items, so a wrap may fall between them.
    print_text("   ");
    print_text(object);
    counter += 1;
  }
  if (counter == 0) print_text("noticeably absent!");
  end_line();
  delay_seconds(pause_seconds);

  print_text("You are carrying: ");
  counter = 0;
  for (number slot = 1; slot <= 5; slot += 1) {
    const text object = inventory[index_of(slot)];
    if (object == "EMPTY") continue;
    counter += 1;
    print_text(object);
    print_text("   ");
  }
  if (counter == 0) {
    print_text("nothing at all.");
    end_line();
  }
  end_line();
  delay_seconds(pause_seconds);

  for (const timed_hint& hint : timed_hints) {
    if (turn == hint.on_turn && flags[static_cast<std::size_t>(hint.while_flag_zero)] == 0) {
      print_line(hint.message);
    }
  }

  if (flags[9] == 2 && location == campfire_area && flags[8] == 0 && flags[2] == 0) {
    print_line("The TALVIRS notice your CLOTHES and recapture you.");
    flags[14] = 1;
    location = brig;
    return;
  }
  if (flags[9] == 0 && location == campfire_area && flags[2] == 0) {
    print_line("The TALVIRS eye you suspiciously - You'd better leave");
    flags[14] = 1;
    flags[9] = 1;
    return;
  }
  // The turn after the warning gives the player one command's grace.
  if (flags[9] == 1 && location == campfire_area) flags[9] = 2;
  if (location == main_deck && flags[10] == 0) {
    send_back(passageway, main_deck, "You are too weak with malaria to climb the stairs.");
    return;
  }
  if (location == passageway && flags[11] == 0) {
    send_back(brig, passageway, "You can't move very well while tied up.");
    return;
  }
}
