// The command reader, the command interpreter and the two searches.
#pragma once

#include "game/world.h"

void read_command();
void do_command();
number find_in_room();
number find_carried();
