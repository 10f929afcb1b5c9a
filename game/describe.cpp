// Placeholder until the location description is written.
#include "game/turns.h"

void describe_location() {}
