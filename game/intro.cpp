// Placeholder until the instruction screen is written.
#include "game/turns.h"

void show_intro() {}
