// CPU time of the game's turns on the screen model, with the headless front end:
// its delays are virtual, so a turn costs only the work of the game and the model.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "game/commands.h"
#include "game/turns.h"
#include "game/world.h"
#include "platform/front_end.h"
#include "platform/headless_front_end.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace {

// Hands out keys from a list that starts again at its end, and keeps no snapshots
// of the screen (the test front end copies the screen at every input wait, which is
// test work and not the game's).
class looping_front_end : public headless_front_end {
 public:
  explicit looping_front_end(std::vector<key_text> keys) : keys_(std::move(keys)) {
    set_clear_observer(nullptr);
  }
  void pump(double max_wait, bool key_wanted) override {
    if (key_wanted && typed_keys_waiting() == 0) {
      const key_text& key = keys_[next_];
      if (key == "\r") ++enters_;
      push_typed_key(key);
      next_ = (next_ + 1) % keys_.size();
      return;
    }
    headless_front_end::pump(max_wait, false);
  }
  long enters() const { return enters_; }

 private:
  std::vector<key_text> keys_;
  std::size_t next_ = 0;
  long enters_ = 0;
};

// Untied, in the BRIG, on a turn without a hint; both rooms already described once,
// so each turn prints the short heading, the three lists and the command's answer.
void set_up_walk() {
  reset_game_state();
  reset_platform_state();
  set_up_world();
  flags[11] = 1;
  turn = 2;
  room_visited[20] = 1;
  room_visited[18] = 1;
}

// Each byte one key, '\n' for Enter.
std::vector<key_text> keys_of(const std::string& typed) {
  std::vector<key_text> keys;
  for (char c : typed) keys.push_back(c == '\n' ? key_text("\r") : key_text(1, c));
  return keys;
}

// E and W between the BRIG and the PASSAGEWAY: the commonest kind of turn, a move.
const std::vector<key_text> walk_commands = keys_of("E\nW\n");

void one_turn() {
  describe_location();
  read_command();
  do_command();
}

// A turn that starts on a cleared screen: nothing scrolls.
void BM_turn_no_scroll(benchmark::State& state) {
  looping_front_end front(walk_commands);
  set_front_end(&front);
  set_up_walk();
  for (auto _ : state) {
    the_screen().clear();
    one_turn();
  }
  benchmark::DoNotOptimize(location);
  set_front_end(nullptr);
}
BENCHMARK(BM_turn_no_scroll);

// A turn on a full screen, as every turn after the first few: each of its lines
// scrolls rows 1 to 24 up.
void BM_turn_scroll(benchmark::State& state) {
  looping_front_end front(walk_commands);
  set_front_end(&front);
  set_up_walk();
  for (int i = 0; i < 4; ++i) one_turn();
  std::uint64_t scrolls_before = the_screen().scroll_count();
  for (auto _ : state) one_turn();
  state.counters["scrolls_per_turn"] = benchmark::Counter(
      static_cast<double>(the_screen().scroll_count() - scrolls_before),
      benchmark::Counter::kAvgIterations);
  set_front_end(nullptr);
}
BENCHMARK(BM_turn_scroll);

// The longest run there is: name prompt, instruction screen, 299 commands, turn 300,
// the closing screen and the end prompt. The commands keep to the BRIG, where no
// location event takes a turn, so every one of turns 1 to 299 reads one.
void BM_whole_game_299_commands(benchmark::State& state) {
  const std::vector<std::string> commands = {"I",         "READ SIGN",    "N",         "GET SIGN",
                                             "CLIMB TREE", "KILL TALVIRS", "USE KEY",   "FEED HERMIT",
                                             "EAT FISH",  "HELLO",        "GO NORTH", "INVENTORY"};
  long commands_read = 0;
  for (auto _ : state) {
    state.PauseTiming();
    reset_game_state();
    reset_platform_state();
    // The name, the key of the instruction screen, the commands, the end prompt's key.
    std::string typed = "1\n ";
    for (std::size_t i = 0; i < 299; ++i) typed += commands[i % commands.size()] + "\n";
    typed += " ";
    looping_front_end front(keys_of(typed));
    set_front_end(&front);
    state.ResumeTiming();
    try {
      run_game();
    } catch (const program_exit&) {
    }
    state.PauseTiming();
    commands_read = front.enters() - 1;  // all Enters but the name's
    set_front_end(nullptr);
    state.ResumeTiming();
  }
  state.counters["commands"] = static_cast<double>(commands_read);
  state.counters["turn"] = static_cast<double>(turn);
}
BENCHMARK(BM_whole_game_299_commands)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
