// The main procedure, the turn loop and the ending.
#include "game/turns.h"

#include "game/commands.h"
#include "game/world.h"
#include "platform/keyboard.h"
#include "platform/runtime_error.h"
#include "platform/screen.h"

// The world data is read while the wait message shows; show_ending follows only when play_turns
// returns.
void run_game() {
  clear_screen();
  ask_player_name();
  locate_cursor(12, 12);
  print_line("ONE MOMENT PLEASE . . . .");
  set_up_world();
  play_turns();
  show_ending();
  end_program();
}

// The game has no player name: the answer is read and forgotten.
void ask_player_name() { input_line("YOUR NAME-NUMBER PLEASE"); }

// flags[14] is cleared each turn, so a 1 set while describing or reading skips do_command for that
// turn only.
void play_turns() {
  while (flags[1] == 0) {
    flags[14] = 0;
    turn = turn + 1;
    if (turn == 295) {
      sound_beep();
      print_line("Type   SAVE GAME  and then  QUIT");
      print_line("You can then return to this spot by typing");
      print_line("TALVIR (at the DOS prompt) and later,");
      print_line("as a command, RESTORE GAME");
      print_line("Please forgive the necessary inconvenience.");
    }
    // This is set before this turn's command is read, and do_command returns at once on a nonzero
    // flags[1], so that last command never runs.
    if (turn == 300) flags[1] = 2;
    describe_location();
    read_command();
    do_command();
  }
}

void show_ending() {
  // Only 1, the gate unlocked, wins; 2, the turn limit, gets just the closing lines.
  if (flags[1] == 1) {
    print_line("One of the prisoners has a crowbar and GETs the guns.");
    print_line("Fully armed, the goodguys capture the TALVIRS. (Thanks to you!)");
    print_line("Amidst cheers and adulation, you know you've won the TALVIR adventure!");
  }
  for (int i = 0; i < 6; ++i) end_line();
  print_line("This game is over.  Type TALVIR to play again.");
}
