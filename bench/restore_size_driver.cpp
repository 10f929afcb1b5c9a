// Restores save files of 351 good lines followed by tails of different sizes and
// prints the peak memory and the time of each restore.
//
// usage: restore_size_driver FOLDER
//
// Each size is restored in a child of its own, forked before the restore, so that
// the peaks of the sizes do not mix. The 1.5 GB tail is a hole (ftruncate), so the
// file costs no disk; the 15 MB tail is written out.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/save_file.h"
#include "game/world.h"
#include "platform/front_end.h"
#include "platform/headless_front_end.h"
#include "platform/keyboard.h"

namespace {

const char* const save_name = "TALVSAV.BAS";

struct tail_size {
  const char* label;
  long long bytes;
  bool sparse;
};

const tail_size tail_sizes[] = {
    {"0", 0, false},
    {"15mb", 15LL * 1024 * 1024, false},
    {"1_5gb", 1536LL * 1024 * 1024, true},
};

// The 351 lines of a saved position, then the tail.
bool make_save_file(const tail_size& tail) {
  save_game();
  const int descriptor = ::open(save_name, O_WRONLY | O_APPEND);
  if (descriptor < 0) return false;
  bool made = true;
  if (tail.sparse) {
    const off_t size = ::lseek(descriptor, 0, SEEK_END);
    made = ::ftruncate(descriptor, size + tail.bytes) == 0;
  } else {
    // Lines a restore would read as values, had it gone on past the 351st.
    std::string block;
    while (block.size() < 65536) block += "\"tail\",12345,&HFF\r\n";
    long long left = tail.bytes;
    while (made && left > 0) {
      const std::size_t count = left < static_cast<long long>(block.size()) ? static_cast<std::size_t>(left) : block.size();
      made = ::write(descriptor, block.data(), count) == static_cast<ssize_t>(count);
      left -= static_cast<long long>(count);
    }
  }
  return ::close(descriptor) == 0 && made;
}

struct measured {
  long peak_kb = 0;
  double seconds = 0.0;
  int restored = 0;  // 1 when the restore printed OK and reported no error
};

// In a child: the restore alone, its peak resident memory and wall time.
bool measure_restore(headless_front_end& front, measured& result) {
  int channel[2];
  if (::pipe(channel) != 0) return false;
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    ::close(channel[0]);
    measured inside;
    const auto start = std::chrono::steady_clock::now();
    restore_game();
    inside.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    inside.peak_kb = usage.ru_maxrss;
    inside.restored = front.runtime_errors().empty() &&
                      front.screen_text().find("OK") != std::string::npos;
    const bool sent = ::write(channel[1], &inside, sizeof inside) == static_cast<ssize_t>(sizeof inside);
    ::_exit(sent ? 0 : 1);
  }
  ::close(channel[1]);
  const bool received = ::read(channel[0], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return received && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: restore_size_driver FOLDER\n");
    return 2;
  }
  if (::chdir(argv[1]) != 0) {
    std::perror(argv[1]);
    return 2;
  }
  headless_front_end front;
  set_front_end(&front);
  reset_game_state();
  reset_platform_state();
  set_up_world();
  location = 9;
  inventory[1] = "A SICK AND HUNGRY HERMIT*";
  flags[7] = 1;

  bool all_restored = true;
  long first_peak_kb = 0;
  long largest_rise_kb = 0;
  for (const tail_size& tail : tail_sizes) {
    measured result;
    if (!make_save_file(tail) || !measure_restore(front, result)) {
      std::printf("restore_setup_failed_%s: yes\n", tail.label);
      all_restored = false;
      continue;
    }
    if (tail.bytes == 0) first_peak_kb = result.peak_kb;
    if (result.peak_kb - first_peak_kb > largest_rise_kb) largest_rise_kb = result.peak_kb - first_peak_kb;
    all_restored = all_restored && result.restored == 1;
    std::printf("restore_peak_rss_kb_%s: %ld\n", tail.label, result.peak_kb);
    std::printf("restore_seconds_%s: %.6f\n", tail.label, result.seconds);
    std::printf("restore_ok_%s: %s\n", tail.label, result.restored == 1 ? "yes" : "no");
    ::unlink(save_name);
  }
  // Flat: every tail restores OK within a megabyte of the peak without a tail.
  const bool flat = all_restored && largest_rise_kb <= 1024;
  std::printf("restore_peak_rss_largest_rise_kb: %ld\n", largest_rise_kb);
  std::printf("goal_restore_memory_flat: %s\n", flat ? "met" : "MISSED");
  return flat ? 0 : 1;
}
