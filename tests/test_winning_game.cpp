// Whole games through the headless front end: the winning game from the name
// prompt to the closing screen, and the two ways of being caught, each followed by
// walking out of the BRIG again. Every command's answer and the heading of the
// description after it are compared with what the screen showed at the next wait.
#include <algorithm>
#include <string>
#include <vector>

#include "game/puzzle_verbs.h"
#include "game/world.h"
#include "tests/harness.h"

namespace {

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

std::string trim_right(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

std::vector<std::string> rows_of(const std::string& screen) {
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

lines sign_answer(number room) {
  lines shown{"It says:"};
  const text* sign = sign_lines(room);
  for (int line = 0; line < sign_line_count; ++line) shown.push_back(trim_right(sign[line]));
  shown.push_back("");
  return shown;
}

const std::string asterisks(65, '*');

class winning_game_test : public game_test {
 protected:
  // Types the name, the key that leaves the instruction screen and the commands.
  void type_game(const std::vector<step>& steps) {
    front.type_line("PLAYER 7");
    front.type_keys(" ");
    for (const step& s : steps) front.type_line(s.typed);
  }

  // Snapshot 0 is the name prompt, 1 the instruction screen, 2 the first command's
  // prompt; the answer to command k (from 0) shows on snapshot k + 3.
  void check_steps(const std::vector<step>& steps, std::size_t first_step_snapshot = 3) {
    const std::vector<std::string>& snapshots = front.screens_at_input();
    for (std::size_t k = 0; k < steps.size(); ++k) {
      const step& s = steps[k];
      const std::size_t index = first_step_snapshot + k;
      ASSERT_LT(index, snapshots.size()) << "no screen after " << s.typed;
      const std::vector<std::string> rows = rows_of(snapshots[index]);
      const std::string echo = trim_right(std::string("COMMAND? ") + s.typed);
      std::size_t at = rows.size();
      for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r] == echo) at = r;
      }
      ASSERT_LT(at, rows.size()) << "command " << k + 1 << " " << s.typed << " not echoed:\n"
                                 << snapshots[index];
      lines expected = s.answer;
      if (s.long_room != 0) {
        expected.push_back(room_text_1[index_of(s.long_room)]);
        expected.push_back(room_text_2[index_of(s.long_room)]);
      } else if (s.heading != nullptr) {
        expected.push_back(s.heading);
      }
      const lines shown(rows.begin() + static_cast<std::ptrdiff_t>(at + 1),
                        rows.begin() + static_cast<std::ptrdiff_t>(
                                           std::min(rows.size(), at + 1 + expected.size())));
      EXPECT_EQ(shown, expected) << "after command " << k + 1 << " " << s.typed << ":\n"
                                 << snapshots[index];
    }
  }
};

const char* const in_brig = "You find yourself in the BRIG";
const char* const in_passageway = "You find yourself in the PASSAGEWAY";
const char* const in_sick_bay = "You find yourself in the SICK BAY";
const char* const at_armory = "You find yourself at the ARMORY";
const char* const in_tool_room = "You find yourself in the TOOL ROOM";
const char* const on_main_deck = "You find yourself on the MAIN DECK";
const char* const in_food_locker = "You find yourself in the FOOD LOCKER";
const char* const at_laundry = "You find yourself at the SHIP'S LAUNDRY";
const char* const in_woods = "You find yourself in the WOODS";
const char* const on_rocky_beach = "You find yourself on the ROCKY BEACH";
const char* const at_tide_pool = "You find yourself at the TIDE POOL";
const char* const on_upper_beach = "You find yourself on the UPPER BEACH";
const char* const at_fort = "You find yourself at the TALVIR'S FORT";
const char* const at_campfire = "You find yourself at the CAMPFIRE AREA";
const char* const in_hut = "You find yourself in the HUT";
const char* const at_hillside = "You find yourself at the HILLSIDE";
const char* const at_hilltop = "You find yourself at the HILLTOP";

// From the BRIG, untied, through the SICK BAY for the QUININE, up the stairs and to
// the island as far as the TALVIR'S FORT.
std::vector<step> brig_to_fort() {
  return {
      {"REVEAL RAT", {"The RAT* has gnawed through your ropes!"}, 0, in_brig},
      {"E", {}, 18, nullptr},
      {"E", {}, 19, nullptr},
      {"REVEAL QUININE", {"OK"}, 0, in_sick_bay},
      {"GET QUININE", {"GOT IT"}, 0, in_sick_bay},
      {"W", {}, 0, in_passageway},
      {"U", {}, 3, nullptr},
      {"N", {}, 5, nullptr},
      {"N", {}, 7, nullptr},
      {"N", {}, 10, nullptr},
      {"N", {}, 14, nullptr},
  };
}

TEST_F(winning_game_test, winning_game_from_the_name_prompt_to_the_closing_screen) {
  const std::vector<step> steps = {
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
  type_game(steps);
  front.type_line("UNLOCK GATE");
  front.type_keys("x");  // for the end prompt

  EXPECT_EQ(run_whole_game(), 0);
  EXPECT_EQ(front.script_items_left(), 0u);
  EXPECT_EQ(flags[1], 1);
  EXPECT_EQ(turn, static_cast<number>(steps.size() + 1));

  // The first turn: the BRIG's long description on a cleared screen, then the prompt.
  const std::vector<std::string>& snapshots = front.screens_at_input();
  ASSERT_GE(snapshots.size(), 3u);
  const std::vector<std::string> first = rows_of(snapshots[2]);
  const lines first_expected = {room_text_1[20],
                                room_text_2[20],
                                "The noticeable exits are: EAST",
                                "The noticeable objects are:    SOMETHING*   SIGN*",
                                "You are carrying: nothing at all.",
                                "",
                                "",
                                "",
                                asterisks,
                                "COMMAND?"};
  EXPECT_EQ(
      lines(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(first_expected.size())),
      first_expected)
      << snapshots[2];

  check_steps(steps);

  // The stockade's last command: the win, the six empty lines, the closing line and
  // the platform's end prompt on the bottom row.
  ASSERT_EQ(snapshots.size(), steps.size() + 4);
  const std::vector<std::string> last = rows_of(front.screen_text());
  const lines closing = {"COMMAND? UNLOCK GATE",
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
  ASSERT_EQ(last.size(), 25u);
  EXPECT_EQ(lines(last.end() - static_cast<std::ptrdiff_t>(closing.size()), last.end()), closing)
      << front.screen_text();
  EXPECT_EQ(rows_of(snapshots.back()), last) << "nothing changes while the end prompt waits";
}

TEST_F(winning_game_test, caught_at_the_campfire_without_the_disguise_then_walking_out_again) {
  std::vector<step> steps = brig_to_fort();
  steps.push_back({"W", {}, 16, nullptr});
  // The warning ends the turn; the grace turn's description and command follow.
  type_game(steps);
  front.type_line("I");
  front.type_line("E");
  front.type_line("QUIT");
  front.type_keys("x");

  EXPECT_EQ(run_whole_game(), 0);
  EXPECT_EQ(front.script_items_left(), 0u);
  check_steps(steps);

  const std::vector<std::string>& snapshots = front.screens_at_input();
  ASSERT_EQ(snapshots.size(), steps.size() + 6);

  // The snapshot at the grace turn's prompt: the first description, the warning
  // (no command read), then the short description again.
  const std::vector<std::string> grace = rows_of(snapshots[steps.size() + 2]);
  std::size_t warning = grace.size();
  for (std::size_t r = 0; r < grace.size(); ++r) {
    if (grace[r] == "The TALVIRS eye you suspiciously - You'd better leave") warning = r;
  }
  ASSERT_LT(warning, grace.size()) << snapshots[steps.size() + 2];
  EXPECT_EQ(grace[warning + 1], at_campfire) << snapshots[steps.size() + 2];

  // After the grace turn's command: one more description there, the recapture, and
  // the BRIG's short description (its mark was kept), untied and with the QUININE.
  const std::vector<std::string> caught = rows_of(snapshots[steps.size() + 3]);
  std::size_t inventory_listed = caught.size();
  for (std::size_t r = 0; r < caught.size(); ++r) {
    if (caught[r] == "COMMAND? I") inventory_listed = r;
  }
  ASSERT_LE(inventory_listed + 11, caught.size()) << snapshots[steps.size() + 3];
  const lines after_grace = {"You carry:  QUININE",
                             at_campfire,
                             "The noticeable exits are: EAST",
                             "The noticeable objects are:    TALVIRS*   COALS",
                             "You are carrying: QUININE",
                             "The TALVIRS notice your CLOTHES and recapture you.",
                             in_brig,
                             "The noticeable exits are: EAST",
                             "The noticeable objects are:    RAT*   SIGN*",
                             "You are carrying: QUININE"};
  EXPECT_EQ(lines(caught.begin() + static_cast<std::ptrdiff_t>(inventory_listed + 1),
                  caught.begin() +
                      static_cast<std::ptrdiff_t>(inventory_listed + 1 + after_grace.size())),
            after_grace)
      << snapshots[steps.size() + 3];
  EXPECT_EQ(flags[9], 2);
  EXPECT_EQ(flags[11], 1);

  // Walking out of the BRIG again: the PASSAGEWAY, and no tied-up event.
  const std::vector<std::string> out = rows_of(snapshots[steps.size() + 4]);
  std::size_t moved = out.size();
  for (std::size_t r = 0; r < out.size(); ++r) {
    if (out[r] == "COMMAND? E") moved = r;
  }
  ASSERT_LT(moved + 1, out.size());
  EXPECT_EQ(out[moved + 1], in_passageway) << snapshots[steps.size() + 4];
  EXPECT_EQ(location, 18);
}

TEST_F(winning_game_test, unlocking_before_the_hermit_has_gone_then_walking_out_again) {
  std::vector<step> steps = brig_to_fort();
  const std::vector<step> to_the_gate = {
      {"E", {}, 15, nullptr},
      {"REVEAL KEY", {"OK"}, 0, in_hut},
      {"GET KEY", {"GOT IT"}, 0, in_hut},
      {"W", {}, 0, at_fort},
      {"N", {}, 17, nullptr},
      {"UNLOCK GATE", {"The TALVIRS recapture you as you try to UNLOCK the GATE"}, 0, in_brig},
      {"I", {"You carry:  QUININE   KEY"}, 0, in_brig},
      {"E", {}, 0, in_passageway},
  };
  steps.insert(steps.end(), to_the_gate.begin(), to_the_gate.end());
  type_game(steps);
  front.type_line("QUIT");
  front.type_keys("x");

  EXPECT_EQ(run_whole_game(), 0);
  EXPECT_EQ(front.script_items_left(), 0u);
  check_steps(steps);
  EXPECT_EQ(location, 18);
  EXPECT_EQ(flags[1], 2);
  EXPECT_EQ(flags[11], 1);

  // After QUIT: no win line, the six empty lines and the closing line.
  const std::vector<std::string> last = rows_of(front.screen_text());
  const lines closing = {"COMMAND? QUIT",
                         "",
                         "",
                         "",
                         "",
                         "",
                         "",
                         "This game is over.  Type TALVIR to play again.",
                         "",
                         "Press any key to continue"};
  EXPECT_EQ(lines(last.end() - static_cast<std::ptrdiff_t>(closing.size()), last.end()), closing)
      << front.screen_text();
}

}  // namespace
