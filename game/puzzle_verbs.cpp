// The puzzle verbs: the disguise, the SPEAR, the signs, naming hidden objects,
// cooking, the gate (the win) and the parrot's name.
#include "game/puzzle_verbs.h"

#include "game/commands.h"
#include "game/verb_groups.h"
#include "platform/screen.h"

namespace {

struct sign_text {
  number room;
  text lines[sign_line_count];
};

// One sign per room that holds a SIGN* at the start. Each line fits one screen row.
const sign_text sign_texts[] = {
    {1,
     {"A colour I am, and a fruit as well;",
      "Round and bright, with a sunny smell.",
      "A HERMIT who lacks his vitamin C",
      "Must be fed with my kind, so REVEAL me!"}},
    {2,
     {"Not open, NOT open, but shut: say the sound,",
      "And what you must wear in this room will be found.",
      "Change your whole look, from your boots to your hair,",
      "Or face the TALVIRS and their terrible glare."}},
    // The heading ends in a blank; the coded sentence reads
    // THE PARROT IN THE WOODS ANSWERS ONLY TO BILL.
    {4,
     {"Here is a message from the A1 code service: ",
      "",
      "20-8-5 16-1-18-18-15-20 9-14 20-8-5 23-15-15-4-19",
      "1-14-19-23-5-18-19 15-14-12-25 20-15 2-9-12-12."}},
    {6,
     {"A fine weapon I am, and I may save your life;",
      "One letter of mine is as silent as the k in knife.",
      "With a point and an edge and a hilt you can hold,",
      "REVEAL me by name, if you are feeling bold."}},
    // The gaps are as long as the missing words.
    {18,
     {"PEN is to WRITE as BROOM is to SWEEP.",
      "NEEDLE is to SEW as ______ is to DIG.",
      "DOG is to BONE as ______ is to CRACKER.",
      "HAMMER is to NAIL as ___ is to LOCK."}},
    {19,
     {"A medicine strong, with a taste that is bitter,",
      "Makes a fevered sailor feel a good deal fitter.",
      "It starts with a Q and it ends with an E;",
      "Just REVEAL my name and then swallow me."}},
    {20,
     {"I hide on this ship, but no human am I;",
      "With whiskers and tail I go scurrying by.",
      "REVEAL what I am, and to answer your hopes,",
      "With my teeth I will gnaw right through your ropes."}},
};

struct reveal_rule {
  const char* word;
  number room;
  number slot;
  const char* name;
  number flag;
  const char* message;
};

// Tried in this order; each applies once per game, guarded by its flag.
const reveal_rule reveal_rules[] = {
    {"BRANCH", 11, 1, "BRANCH", 12, "OK"},
    {"KEY", 15, 2, "KEY", 21, "OK"},
    {"RAT*", 20, 1, "RAT*", 11, "The RAT* has gnawed through your ropes!"},
    {"SHOVEL", 21, 1, "SHOVEL", 15, "OK"},
    {"SWORD", 6, 1, "SWORD", 16, "OK"},
    {"CLOTHES", 2, 1, "CLOTHES", 17, "OK"},
    {"QUININE", 19, 1, "QUININE", 18, "OK"},
    {"ORANGES", 1, 1, "ORANGES", 20, "OK"},
};

}  // namespace

const text* sign_lines(number room) {
  for (const sign_text& sign : sign_texts) {
    if (sign.room == room) return sign.lines;
  }
  return nullptr;
}

void wear_group() {
  needed_item = noun;
  const number carried = find_carried();
  if (noun == "CLOTHES" && carried == 1) {
    flags[2] = 1;
    print_line("Now you look somewhat like a TALVIR.");
  } else if (noun == "CLOTHES") {
    print_line("GET CLOTHES first");
  } else {
    print_line("Didn't help.  Try something different.");
  }
}

void cut_group() {
  needed_item = noun;
  if (find_carried() == 0) {
    print_line("You don't have the BRANCH.");
    return;
  }
  needed_item = "SWORD";
  if (find_carried() == 0) {
    print_line("You'll need a cutting instrument.");
    return;
  }
  // The search for the SWORD moved found_slot; find the named object again so
  // that its slot, not the SWORD's, becomes the SPEAR.
  needed_item = noun;
  find_carried();
  inventory[index_of(found_slot)] = "SPEAR";
  print_line("You now have a fine SPEAR.");
}

void read_group() {
  if (noun != "SIGN*") {
    print_line("I only READ SIGNS*");
    return;
  }
  print_line("It says:");
  // The text goes by the room, not by a sign lying there.
  if (const text* lines = sign_lines(location)) {
    for (int line = 0; line < sign_line_count; ++line) print_line(lines[line]);
  }
  print_line("");
}

void reveal_group() {
  for (const reveal_rule& rule : reveal_rules) {
    if (noun == rule.word && location == rule.room && flags[index_of(rule.flag)] == 0) {
      room_contents[index_of(rule.room)][index_of(rule.slot)] = rule.name;
      flags[index_of(rule.flag)] = 1;
      print_line(rule.message);
      return;
    }
  }
  if (noun == "MOUSE" || noun == "MICE") {
    print_line("You are thinking too small.");
  } else if (noun.substr(0, 4) == "CLOS") {
    print_line("Try a different spelling.");
  } else if (noun == "KNIFE") {
    print_line("Ouch! Better not.");
  } else {
    print_line("Nothing happened.  Try something else.");
  }
}

void cook_group() {
  needed_item = noun;
  if (find_carried() == 0) {
    print_line("You don't have the fish");
    return;
  }
  needed_item = "COALS";
  if (find_carried() == 0) {
    print_line("You'll need to GET the COALS");
    return;
  }
  flags[5] = 1;
  print_line("OK");
}

void unlock_group() {
  // The lock, the gun box and everything else but the gate are ignored silently.
  if (noun != "GATE" && noun != "DOOR") return;
  needed_item = "KEY";
  if (find_carried() == 0) {
    print_line("You'll need the KEY");
    return;
  }
  if (flags[8] == 0) {
    print_text("The TALVIRS recapture you as you");
    print_line(" try to UNLOCK the GATE");
    location = 20;
    return;
  }
  flags[1] = 1;
  print_line("OK");
}

void bill_group() {
  if (location == 11) {
    flags[19] = 1;
    print_line("The PARROT flies over and affectionately bites your nose.");
  } else {
    print_line("Not here");
  }
}

void polly_group() { print_line("The male PARROT is quite offended."); }
