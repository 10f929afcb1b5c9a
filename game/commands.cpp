// The command reader, the two searches, and the verb groups that need no puzzle
// state: QUIT, the inventory, movement, carrying and the plain answers.
#include "game/commands.h"

#include <string>

#include "game/verb_groups.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace {

// Only the character with code 32 counts as a blank.
constexpr char blank = ' ';

bool starts_with(const text& whole, const char* start) {
  text prefix(start);
  return whole.size() >= prefix.size() && whole.compare(0, prefix.size(), prefix) == 0;
}

// Only a to z change; digits, punctuation and codes above 127 stay as typed.
void upper_case_letters(text& line) {
  for (char& character : line) {
    if (character >= 'a' && character <= 'z') character = static_cast<char>(character - 'a' + 'A');
  }
}

// A fixed text followed by the noun as a second item of the same line.
void print_with_noun(const char* lead_in) {
  print_text(lead_in);
  print_text(noun);
  end_line();
}

}  // namespace

void read_command() {
  if (flags[1] != 0 || flags[14] == 1) return;

  bool accepted = false;
  while (!accepted) {
    command_line = "";
    print_line("");
    print_line("");
    print_line(text(65, '*'));

    // An empty answer, or one of blanks only, asks again on the next row without a
    // fresh separator.
    while (command_line.empty()) {
      command_line = input_line("COMMAND");
      while (!command_line.empty() && command_line.back() == blank) command_line.pop_back();
      upper_case_letters(command_line);
    }

    std::size_t first_blank = command_line.find(blank);
    if (first_blank == text::npos) {
      verb = command_line;
      noun = "";
    } else {
      verb = command_line.substr(0, first_blank);
      noun = command_line.substr(first_blank + 1);
    }

    // Every pair is tried against the noun as it stands at that moment.
    for (number pair = 1; pair <= alias_count; pair = pair + 1) {
      if (noun == alias_words[index_of(pair)]) noun = alias_targets[index_of(pair)];
    }

    if (noun.find(blank) != text::npos) {
      print_line("One space (two words) only, please.");
    } else {
      accepted = true;
    }
  }
}

number find_in_room() {
  const std::vector<text>& slots = room_contents[index_of(location)];
  for (number slot = 1; slot <= 15; slot = slot + 1) {
    if (slots[index_of(slot)] == noun) {
      found_slot = slot;
      return 1;
    }
  }
  return 0;
}

number find_carried() {
  for (number slot = 1; slot <= 5; slot = slot + 1) {
    if (inventory[index_of(slot)] == needed_item) {
      found_slot = slot;
      return 1;
    }
  }
  return 0;
}

void quit_group() { flags[1] = 2; }

void inventory_group() {
  print_text("You carry:  ");
  number listed = 0;
  for (number slot = 1; slot <= 5; slot = slot + 1) {
    const text& name = inventory[index_of(slot)];
    if (name != "EMPTY") {
      print_text(name);
      print_text("   ");
      listed = listed + 1;
    }
  }
  if (listed == 0) {
    print_line("nothing at all");
  } else {
    end_line();
  }
}

void movement_group() {
  // A one-letter move is its own direction; a noun typed with it is dropped.
  if (verb.size() == 1) noun = verb;

  if (noun == "NORTH" || noun == "N") direction = 1;
  if (noun == "SOUTH" || noun == "S") direction = 2;
  if (noun == "EAST" || noun == "E") direction = 3;
  if (noun == "WEST" || noun == "W") direction = 4;
  if (noun == "UP" || noun == "U") direction = 5;
  if (noun == "DOWN" || noun == "D") direction = 6;
  if (location == 6 && starts_with(noun, "PORT")) direction = 4;

  // Any other noun repeats the last direction named; before the first one,
  // direction 0 holds no exit in any room.
  number reached = exits[index_of(location)][index_of(direction)];
  if (reached != 0) {
    location = reached;
  } else {
    print_line("You can't GO that way");
  }
}

void get_group() {
  if (noun == "QUININE" && flags[10] == 1) {
    print_line("That should be enough.");
    return;
  }
  if (find_in_room() == 0) {
    print_with_noun("I don't see  ");
    return;
  }
  // The tool checks below search the inventory and overwrite found_slot.
  number room_slot = found_slot;

  if (!noun.empty() && noun.back() == '*') {
    print_line("I can't handle it.");
    return;
  }
  // Swallowing the quinine cures the malaria even if it cannot be carried.
  if (noun == "QUININE") flags[10] = 1;
  if (noun == "CLOTHES") print_line("GETting something is not the same as WEARing it");
  if (noun == "BRANCH" && location == 11 && flags[19] == 0) {
    print_line("PARROT won't let me...wants to be CALLed by name.");
    return;
  }
  if (noun == "FISH") {
    needed_item = "SPEAR";
    if (find_carried() == 0) {
      print_line("You'll need a SPEAR");
      return;
    }
  }
  if (starts_with(noun, "COAL")) {
    needed_item = "SHOVEL";
    if (find_carried() == 0) {
      print_line("You'll need something to carry it in.");
      return;
    }
  }

  for (number slot = 1; slot <= 5; slot = slot + 1) {
    if (inventory[index_of(slot)] == "EMPTY") {
      inventory[index_of(slot)] = noun;
      print_line("GOT IT");
      room_contents[index_of(location)][index_of(room_slot)] = "EMPTY";
      return;
    }
  }
  print_line("You're carrying too much.  DROP something!");
}

void put_group() {
  needed_item = noun;
  if (find_carried() == 0) {
    print_with_noun("You don't have the ");
    return;
  }
  number carried_slot = found_slot;

  if (noun == "FISH" && location == 13 && flags[7] == 0) {
    print_line("Cure the scurby first.");
    return;
  }
  if (noun == "FISH" && flags[5] == 0) {
    print_line("COOK it first");
    return;
  }
  // The two gifts to the hermit: the object stays carried.
  if (noun == "ORANGES" && location == 13 && flags[7] == 0) {
    flags[7] = 1;
    print_line("OK");
    room_contents[13][1] = "A still hungry HERMIT*";
    return;
  }
  if (noun == "FISH" && location == 13 && flags[8] == 0) {
    flags[8] = 1;
    room_contents[16][1] = "EMPTY";
    print_line("The grateful HERMIT leaves to fire the CANNON ");
    print_line("in order to lure the TALVIRS to the SHIP.");
    room_contents[13][1] = "EMPTY";
    return;
  }

  std::vector<text>& slots = room_contents[index_of(location)];
  for (number slot = 1; slot <= 15; slot = slot + 1) {
    if (slots[index_of(slot)] == "EMPTY") {
      slots[index_of(slot)] = noun;
      inventory[index_of(carried_slot)] = "EMPTY";
      print_line("OK");
      return;
    }
  }
  print_line("This location is full, take it elsewhere.");
}

void feed_group() { print_line("Try:   GIVE FISH"); }

void kill_group() { print_line("Who do you think you are, Rambo?"); }

void climb_group() {
  if (starts_with(noun, "TREE")) {
    print_line("Too difficult.");
  } else {
    print_line("Try:    GO UP.");
  }
}

void call_group() { print_line("Just type the name you were going to CALL."); }

void fish_group() { print_line("Try:    GET FISH"); }

void eat_group() { print_line("Save the food for the hermit."); }

void use_group() { print_line("To do what?  Be more specific."); }
