// Test support: a fresh game state and platform, the headless front end, and
// helpers to run the whole program or single procedures and read the screen.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/headless_front_end.h"

class game_test : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs run_game from the name prompt to the end of the program; returns the exit
  // status. A wait for a key the script lacks fails the test with a script_exhausted.
  int run_whole_game();
  // The state right after set_up_world, without the name prompt (for procedure tests).
  void set_up_new_game();

  // Row r (1 to 25) with trailing blanks removed.
  std::string row(int r) const;
  // The whole screen, rows joined with '\n', trailing blanks and empty end rows dropped.
  std::string screen() const;

  headless_front_end front;
};
