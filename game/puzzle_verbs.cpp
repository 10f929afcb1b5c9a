// Placeholder until the puzzle verbs are written.
#include "game/commands.h"
#include "game/verb_groups.h"
#include "platform/screen.h"

namespace {
void unknown_verb() { print_line("I don't know that verb"); }
}  // namespace

void wear_group() { unknown_verb(); }
void cut_group() { unknown_verb(); }
void read_group() { unknown_verb(); }
void reveal_group() { unknown_verb(); }
void cook_group() { unknown_verb(); }
void unlock_group() { unknown_verb(); }
void bill_group() { unknown_verb(); }
void polly_group() { unknown_verb(); }
