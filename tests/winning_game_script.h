// The winning game as a script of commands, with what the screen shows after
// each: shared by the whole-game test on the headless front end and the one on
// the real program in a terminal.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/puzzle_verbs.h"
#include "game/world.h"

namespace winning_game {

using lines = std::vector<std::string>;

// One command of a scripted game: what the player types, the lines that answer it
// and the first line(s) of the next description: the long description of
// long_room on a first visit (long_room not 0), else the one-line heading.
struct step {
  const char* typed;
  lines answer;
  number long_room;
  const char* heading;
};

inline std::string trim_right(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

inline std::vector<std::string> rows_of(const std::string& screen) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  while (start < screen.size()) {
    std::size_t end = screen.find('\n', start);
    if (end == std::string::npos) end = screen.size();
    rows.push_back(trim_right(screen.substr(start, end - start)));
    start = end + 1;
  }
  return rows;
}

inline lines sign_answer(number room) {
  lines shown{"It says:"};
  const text* sign = sign_lines(room);
  for (int line = 0; line < sign_line_count; ++line) shown.push_back(trim_right(sign[line]));
  shown.push_back("");
  return shown;
}

// What the screen shows right after the echo of the step's command. The long
// descriptions come from the world tables, so the world must be set up.
inline lines expected_after(const step& s) {
  lines expected = s.answer;
  if (s.long_room != 0) {
    expected.push_back(room_text_1[index_of(s.long_room)]);
    expected.push_back(room_text_2[index_of(s.long_room)]);
  } else if (s.heading != nullptr) {
    expected.push_back(s.heading);
  }
  return expected;
}

// The rows after the last row that echoes the command, as many as expected_after
// holds (fewer when the screen ends first), or a note when the echo is not on screen.
inline lines shown_after(const std::vector<std::string>& rows, const step& s) {
  const std::string echo = trim_right(std::string("COMMAND? ") + s.typed);
  std::size_t at = rows.size();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r] == echo) at = r;
  }
  if (at == rows.size()) return {"(no echo of " + echo + ")"};
  const std::size_t wanted = expected_after(s).size();
  return lines(rows.begin() + static_cast<std::ptrdiff_t>(at + 1),
               rows.begin() + static_cast<std::ptrdiff_t>(std::min(rows.size(), at + 1 + wanted)));
}

inline const char* const in_brig = "You find yourself in the BRIG";
inline const char* const in_passageway = "You find yourself in the PASSAGEWAY";
inline const char* const in_sick_bay = "You find yourself in the SICK BAY";
inline const char* const at_armory = "You find yourself at the ARMORY";
inline const char* const in_tool_room = "You find yourself in the TOOL ROOM";
inline const char* const on_main_deck = "You find yourself on the MAIN DECK";
inline const char* const in_food_locker = "You find yourself in the FOOD LOCKER";
inline const char* const at_laundry = "You find yourself at the SHIP'S LAUNDRY";
inline const char* const in_woods = "You find yourself in the WOODS";
inline const char* const on_rocky_beach = "You find yourself on the ROCKY BEACH";
inline const char* const at_tide_pool = "You find yourself at the TIDE POOL";
inline const char* const on_upper_beach = "You find yourself on the UPPER BEACH";
inline const char* const at_fort = "You find yourself at the TALVIR'S FORT";
inline const char* const at_campfire = "You find yourself at the CAMPFIRE AREA";
inline const char* const in_hut = "You find yourself in the HUT";
inline const char* const at_hillside = "You find yourself at the HILLSIDE";
inline const char* const at_hilltop = "You find yourself at the HILLTOP";

// From the BRIG to the STOCKADE with everything done but the last command.
inline std::vector<step> winning_steps() {
  return {
      {"REVEAL RAT", {"The RAT* has gnawed through your ropes!"}, 0, in_brig},
      {"READ SIGN", sign_answer(20), 0, in_brig},
      {"E", {}, 18, nullptr},
      {"E", {}, 19, nullptr},
      {"REVEAL QUININE", {"OK"}, 0, in_sick_bay},
      {"GET QUININE", {"GOT IT"}, 0, in_sick_bay},
      {"W", {}, 0, in_passageway},
      {"N", {}, 6, nullptr},
      {"REVEAL SWORD", {"OK"}, 0, at_armory},
      {"GET SWORD", {"GOT IT"}, 0, at_armory},
      {"S", {}, 0, in_passageway},
      {"S", {}, 21, nullptr},
      {"REVEAL SHOVEL", {"OK"}, 0, in_tool_room},
      {"GET SHOVEL", {"GOT IT"}, 0, in_tool_room},
      {"N", {}, 0, in_passageway},
      {"U", {}, 3, nullptr},
      {"S", {}, 1, nullptr},
      {"REVEAL ORANGE", {"OK"}, 0, in_food_locker},
      {"GET ORANGES", {"GOT IT"}, 0, in_food_locker},
      {"DROP QUININE", {"OK"}, 0, in_food_locker},
      {"N", {}, 0, on_main_deck},
      {"W", {}, 2, nullptr},
      {"REVEAL CLOTHES", {"OK"}, 0, at_laundry},
      {"GET CLOTHES", {"GETting something is not the same as WEARing it", "GOT IT"}, 0, at_laundry},
      {"WEAR CLOTHES", {"Now you look somewhat like a TALVIR."}, 0, at_laundry},
      {"E", {}, 0, on_main_deck},
      {"N", {}, 5, nullptr},
      {"N", {}, 7, nullptr},
      {"E", {}, 8, nullptr},
      {"N", {}, 11, nullptr},
      {"REVEAL BRANCH", {"OK"}, 0, in_woods},
      {"GET BRANCH", {"PARROT won't let me...wants to be CALLed by name."}, 0, in_woods},
      {"POLLY", {"The male PARROT is quite offended."}, 0, in_woods},
      {"BILL", {"The PARROT flies over and affectionately bites your nose."}, 0, in_woods},
      {"GET BRANCH", {"GOT IT"}, 0, in_woods},
      {"CUT BRANCH", {"You now have a fine SPEAR."}, 0, in_woods},
      {"DROP SWORD", {"OK"}, 0, in_woods},
      {"S", {}, 0, on_rocky_beach},
      {"E", {}, 9, nullptr},
      {"GET FISH", {"GOT IT"}, 0, at_tide_pool},
      {"DROP SPEAR", {"OK"}, 0, at_tide_pool},
      {"W", {}, 0, on_rocky_beach},
      {"N", {}, 0, in_woods},
      {"W", {}, 10, nullptr},
      {"N", {}, 14, nullptr},
      // Disguised: the TALVIRS neither warn nor recapture.
      {"W", {}, 16, nullptr},
      {"GET COALS", {"GOT IT"}, 0, at_campfire},
      {"COOK FISH", {"OK"}, 0, at_campfire},
      {"E", {}, 0, at_fort},
      {"E", {}, 15, nullptr},
      {"REVEAL KEY", {"OK"}, 0, in_hut},
      {"DROP SHOVEL", {"OK"}, 0, in_hut},
      {"GET KEY", {"GOT IT"}, 0, in_hut},
      {"W", {}, 0, at_fort},
      {"S", {}, 0, on_upper_beach},
      {"E", {}, 0, in_woods},
      {"U", {}, 12, nullptr},
      {"U", {}, 13, nullptr},
      {"GIVE ORANGES", {"OK"}, 0, at_hilltop},
      {"GIVE FISH",
       {"The grateful HERMIT leaves to fire the CANNON",
        "in order to lure the TALVIRS to the SHIP."},
       0,
       at_hilltop},
      {"D", {}, 0, at_hillside},
      {"D", {}, 0, in_woods},
      {"W", {}, 0, on_upper_beach},
      {"N", {}, 0, at_fort},
      {"N", {}, 17, nullptr},
  };
}

inline const char* const winning_command = "UNLOCK GATE";

// The bottom of the screen after the winning command, down to the end prompt.
inline const lines winning_closing = {
    "COMMAND? UNLOCK GATE",
    "OK",
    "One of the prisoners has a crowbar and GETs the guns.",
    "Fully armed, the goodguys capture the TALVIRS. (Thanks to you!)",
    "Amidst cheers and adulation, you know you've won the TALVIR adventure!",
    "",
    "",
    "",
    "",
    "",
    "",
    "This game is over.  Type TALVIR to play again.",
    "",
    "Press any key to continue"};

}  // namespace winning_game
