// A new game ready for single commands: each command is typed at the prompt, read
// by read_command and carried out by do_command on a freshly cleared screen, so
// that what it shows can be compared row by row.
#pragma once

#include <string>

#include "game/commands.h"
#include "game/world.h"
#include "platform/screen.h"
#include "tests/harness.h"

class command_test : public game_test {
 protected:
  void SetUp() override {
    game_test::SetUp();
    set_up_new_game();
  }

  // The screen after the line was typed, read and carried out.
  std::string run_command(const std::string& line) {
    clear_screen();
    front.type_line(line);
    read_command();
    do_command();
    return screen();
  }

  // The two empty lines and the 65 asterisks that come before every prompt.
  static std::string separator() { return "\n\n" + std::string(65, '*') + "\n"; }

  // What an accepted command shows: the separator, the prompt with the echoed line
  // (trailing blanks trimmed, as screen() trims every row) and the answer's rows.
  static std::string shown(const std::string& line, const std::string& answer = "") {
    std::string echo = "COMMAND? " + line;
    while (!echo.empty() && echo.back() == ' ') echo.pop_back();
    return separator() + echo + "\n" + answer;
  }

  // Empties every slot of a room and the whole inventory.
  static void empty_room(number room) {
    for (int slot = 1; slot <= 15; ++slot) room_contents[index_of(room)][slot] = "EMPTY";
  }
  static void carry(std::initializer_list<const char*> names) {
    int slot = 1;
    for (const char* name : names) inventory[slot++] = name;
  }
};
