// The instruction screen of the first turn.
#include "game/turns.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace {

const char* const title = "                WELCOME TO TALVIR ISLAND";

// Twenty rows, 4 to 23; none is long enough to wrap, so nothing scrolls.
const char* const instruction_lines[] = {
    "Ahead lie the TALVIRS, danger, secret codes and spear-fishing.",
    "Sounds like a lot? Never mind: you are surely ready for it!",
    "Give each command as a verb followed by an object, such as",
    "GO NORTH, SAVE GAME, RESTORE GAME, READ SIGN, TAKE FISH or",
    "REVEAL APPLES.",
    "The only exceptions to this two-word rule are the one-letter",
    "commands: N to go north (not GO N, just N), U to go up, and",
    "D to go down.",
    "Objects whose names end in \"*\", for example CANNON*, cannot",
    "be taken. Object names may also be scrambled: APPLES might",
    "show up as \"PELSPA*\". To take them, you would have to type",
    "REVEAL APPLES first and then GET APPLES, both in the room",
    "where they lie. An object may also show only as SOMETHING*;",
    "then you must guess what it really is and REVEAL it before",
    "taking it. If a word \"starts with a Q and ends with an E\",",
    "a dictionary may help you find it: look under the Q's until",
    "one fits.",
    "Stuck? Keep trying different things. After a certain number",
    "of turns, a hint will show up to help you along.",
    "Good luck, adventurer! Press ENTER to begin.",
};

}  // namespace

void show_intro() {
  clear_screen();
  end_line();
  print_line(title);
  end_line();
  for (const char* line : instruction_lines) print_line(line);
  // Any key will do, and it is dropped so that it never reaches the first command.
  // The key check gives up the processor while nothing waits, so this loop stays cheap.
  while (check_key().empty()) {
  }
  clear_screen();
}
