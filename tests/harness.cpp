/*
 * Each test starts from fresh game and platform state, with the headless front end installed
 * before any game code runs. Tests read the screen back as text with trailing blanks trimmed.
 */
#include "tests/harness.h"

#include "game/turns.h"
#include "game/world.h"
#include "platform/front_end.h"

void game_test::SetUp() {
  reset_game_state();
  reset_platform_state();
  set_front_end(&front);
}

void game_test::TearDown() { set_front_end(nullptr); }

int game_test::run_whole_game() {
  try {
    run_game();
  } catch (const program_exit& ended) {
    return ended.status;
  }
  // This is reached only when run_game returns instead of throwing program_exit; -1 marks that no
  // exit status came.
  ADD_FAILURE() << "run_game returned without ending the program";
  return -1;
}

void game_test::set_up_new_game() { set_up_world(); }

std::string game_test::row(int r) const {
  std::string line = front.screen_rows_text().at(static_cast<std::size_t>(r - 1));
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

std::string game_test::screen() const { return headless_front_end::trimmed(front.screen_text()); }
