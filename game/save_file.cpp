// Placeholder until the save file is written.
#include "game/save_file.h"
#include "game/verb_groups.h"
#include "platform/screen.h"

void save_group() { print_line("I don't know that verb"); }
void restore_group() { print_line("I don't know that verb"); }
void save_game() {}
void restore_game() {}
