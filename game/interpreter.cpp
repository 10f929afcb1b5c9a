// do_command's frame: the guard and the verb table in its test order. The first
// group with a word equal to the verb runs to one outcome and ends the command.
#include "game/commands.h"
#include "game/verb_groups.h"
#include "platform/screen.h"

namespace {

struct verb_group {
  const char* words[8];
  void (*run)();
};

// 46 words in 22 groups, in test order.
const verb_group verb_table[] = {
    {{"QUIT"}, quit_group},
    {{"SAVE"}, save_group},
    {{"RESTORE", "LOAD"}, restore_group},
    {{"INVENTORY", "I"}, inventory_group},
    {{"GO", "MOVE", "N", "S", "E", "W", "U", "D"}, movement_group},
    {{"GET", "TAKE"}, get_group},
    {{"PUT", "DROP", "GIVE"}, put_group},
    {{"FEED"}, feed_group},
    {{"KILL"}, kill_group},
    {{"WEAR", "CHANGE"}, wear_group},
    {{"CUT", "TRIM", "SHARPEN", "CARVE"}, cut_group},
    {{"READ"}, read_group},
    {{"REVEAL"}, reveal_group},
    {{"COOK", "HEAT", "WARM", "ROAST"}, cook_group},
    {{"UNLOCK", "OPEN"}, unlock_group},
    {{"CLIMB"}, climb_group},
    {{"CALL", "NAME", "SAY"}, call_group},
    {{"FISH", "CATCH"}, fish_group},
    {{"EAT", "CONSUME"}, eat_group},
    {{"BILL"}, bill_group},
    {{"POLLY"}, polly_group},
    {{"USE"}, use_group},
};

}  // namespace

void do_command() {
  if (flags[1] != 0 || flags[14] == 1) return;
  for (const verb_group& group : verb_table) {
    for (const char* word : group.words) {
      if (word != nullptr && verb == word) {
        group.run();
        return;
      }
    }
  }
  print_line("I don't know that verb");
}
