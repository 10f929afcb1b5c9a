// The main procedure, the turn loop, the location description, the instruction
// screen and the ending.
#pragma once

void run_game();
void ask_player_name();
void play_turns();
void describe_location();
void show_intro();
void show_ending();
