// Placeholder until the terminal front end is written.
#include "game/turns.h"

int main() {
  run_game();
  return 0;
}
