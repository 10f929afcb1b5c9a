// Kills the game's save at random moments and checks what it leaves behind.
//
// usage: save_kill_driver FOLDER KILLS SEED
//
// In FOLDER, a child process runs the game's own save_game over and over, the
// position switching between two states at every save; after a random wait the
// parent sends it SIGKILL. "TALVSAV.BAS" must then hold, byte for byte, the file of
// one of the two states: the old one or the new one, never a mix or a part.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "game/save_file.h"
#include "game/world.h"
#include "platform/front_end.h"
#include "platform/headless_front_end.h"
#include "platform/keyboard.h"

namespace {

const char* const save_name = "TALVSAV.BAS";

std::string read_all(const char* name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return "<missing>";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The two positions differ in the location, an inventory slot and a flag.
void set_position(int which) {
  location = which == 0 ? 20 : 7;
  inventory[1] = which == 0 ? "EMPTY" : "A SICK AND HUNGRY HERMIT*";
  flags[5] = static_cast<number>(which);
}

// Files other than the save file in the folder: the temporary file of an
// interrupted save, which the next save throws away.
int count_leftovers() {
  int found = 0;
  DIR* folder = opendir(".");
  if (folder == nullptr) return 0;
  while (dirent* entry = readdir(folder)) {
    std::string name = entry->d_name;
    if (name == "." || name == ".." || name == save_name) continue;
    ++found;
  }
  closedir(folder);
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: save_kill_driver FOLDER KILLS SEED\n");
    return 2;
  }
  if (chdir(argv[1]) != 0) {
    std::perror(argv[1]);
    return 2;
  }
  const int kills = std::atoi(argv[2]);
  std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)));

  headless_front_end front;
  set_front_end(&front);
  reset_game_state();
  reset_platform_state();
  set_up_world();

  std::string files[2];
  for (int which = 1; which >= 0; --which) {
    set_position(which);
    save_game();
    files[which] = read_all(save_name);
  }
  if (files[0] == files[1] || files[0].size() < 1000) {
    std::printf("save_kill_setup_failed: yes\n");
    return 1;
  }

  // One save's wall time, so that the random waits span many saves.
  const int timing_saves = 20;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < timing_saves; ++i) {
    set_position(i % 2);
    save_game();
  }
  double save_us =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
      timing_saves;
  set_position(0);
  save_game();

  int whole_old = 0;
  int whole_new = 0;
  int broken = 0;
  int leftovers = 0;
  std::uniform_int_distribution<int> wait_us(0, static_cast<int>(save_us * 8) + 200);
  for (int k = 0; k < kills; ++k) {
    std::string before = read_all(save_name);
    pid_t child = fork();
    if (child == 0) {
      for (int which = before == files[0] ? 1 : 0;; which = 1 - which) {
        set_position(which);
        save_game();
      }
    }
    usleep(static_cast<useconds_t>(wait_us(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    std::string after = read_all(save_name);
    if (after == files[0] || after == files[1]) {
      (after == before ? whole_old : whole_new)++;
    } else {
      ++broken;
      std::fprintf(stderr, "kill %d: TALVSAV.BAS is %zu bytes, neither save\n", k, after.size());
    }
    if (count_leftovers() > 0) ++leftovers;
  }
  // The next save, by a program that lives on, clears what the killed ones left.
  save_game();
  const int left_after_next_save = count_leftovers();
  std::printf("save_kill_save_us: %.0f\n", save_us);
  std::printf("save_kill_kills: %d\n", kills);
  std::printf("save_kill_same_file_as_before: %d\n", whole_old);
  std::printf("save_kill_other_whole_file: %d\n", whole_new);
  std::printf("save_kill_broken_files: %d\n", broken);
  std::printf("save_kill_kills_leaving_a_temporary_file: %d\n", leftovers);
  std::printf("save_kill_temporary_files_after_the_next_save: %d\n", left_after_next_save);
  return broken == 0 && left_after_next_save == 0 ? 0 : 1;
}
