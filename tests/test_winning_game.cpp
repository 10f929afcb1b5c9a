// Whole games through the headless front end: the winning game from the name
// prompt to the closing screen, and the two ways of being caught, each followed by
// walking out of the BRIG again. Every command's answer and the heading of the
// description after it are compared with what the screen showed at the next wait.
#include <string>
#include <vector>

#include "game/world.h"
#include "tests/harness.h"
#include "tests/winning_game_script.h"

namespace {

using namespace winning_game;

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
      const lines expected = expected_after(s);
      const lines shown = shown_after(rows_of(snapshots[index]), s);
      EXPECT_EQ(shown, expected) << "after command " << k + 1 << " " << s.typed << ":\n"
                                 << snapshots[index];
    }
  }
};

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
  const std::vector<step> steps = winning_steps();
  type_game(steps);
  front.type_line(winning_command);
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
  const lines& closing = winning_closing;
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
