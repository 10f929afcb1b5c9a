// Fuzzing the restore: any bytes as the save file. No crash, no sanitizer report,
// and a restore that fails leaves the game state exactly as it was; one that
// succeeds leaves a room the game can stand in. Read through a window of a few
// bytes, the file gives the same outcome as read in one go. The value readers are
// fed the same bytes on their own.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/save_file.h"
#include "game/world.h"
#include "platform/files.h"
#include "platform/front_end.h"

namespace {

// Goes on after every runtime error and counts them.
class fuzz_front_end : public front_end {
 public:
  int errors = 0;
  int last_error = 0;
  double now_seconds() override { return 0.0; }
  void pump(double, bool) override { std::abort(); }  // a restore never waits for keys
  void beep() override {}
  bool ask_runtime_error(int number, const std::string&) override {
    ++errors;
    last_error = number;
    return true;
  }
  [[noreturn]] void exit_program(int) override { std::abort(); }
};

fuzz_front_end front;
std::string fuzz_folder;

void remove_fuzz_folder() {
  std::error_code ignored;
  std::filesystem::remove_all(fuzz_folder, ignored);
}

struct snapshot {
  number location, turn, direction;
  std::vector<text> inventory;
  std::vector<std::vector<text>> room_contents;
  std::vector<number> flags, room_visited;
};

snapshot take() { return {location, turn, direction, inventory, room_contents, flags, room_visited}; }

// Exact comparison that also holds for the bit patterns of the numbers.
bool same(const snapshot& a, const snapshot& b) {
  return a.location == b.location && a.turn == b.turn && a.direction == b.direction &&
         a.inventory == b.inventory && a.room_contents == b.room_contents && a.flags == b.flags &&
         a.room_visited == b.room_visited;
}

void check(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "violated: %s\n", what);
    std::abort();
  }
}

void fuzz_readers(const std::string& bytes) {
  std::size_t position = 0;
  for (int i = 0; i < 400; ++i) {
    const std::size_t before = position;
    int error;
    if ((static_cast<unsigned char>(bytes[i % bytes.size()]) & 1) != 0) {
      error = read_text_value(bytes, position).error;
    } else {
      const file_read_result_number result = read_number_value(bytes, position);
      error = result.error;
      if (error == 0) check(std::isfinite(result.value), "a number read is finite");
    }
    check(position <= bytes.size(), "the position stays within the bytes");
    if (error == 62) {
      check(position == before, "past the end the position stays");
      break;
    }
    check(position > before, "every value read moves on");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/talvir-fuzz-XXXXXX";
  if (::mkdtemp(pattern) == nullptr || ::chdir(pattern) != 0) std::abort();
  fuzz_folder = pattern;
  std::atexit(remove_fuzz_folder);
  set_front_end(&front);
  reset_game_state();
  reset_platform_state();
  set_up_world();
  // A position a little off the start, so that a restore has something to change.
  location = 9;
  turn = 17;
  inventory[2] = "SPEAR";
  flags[9] = 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (!bytes.empty()) fuzz_readers(bytes);

  std::FILE* file = std::fopen("TALVSAV.BAS", "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);

  const snapshot before = take();
  front.errors = 0;
  front.last_error = 0;
  restore_game();

  // Again through a window of 1 to 8 bytes, from the same state: values and line
  // ends then fall across refills.
  const snapshot whole = take();
  const int whole_errors = front.errors;
  const int whole_error = front.last_error;
  location = before.location;
  inventory = before.inventory;
  room_contents = before.room_contents;
  flags = before.flags;
  front.errors = 0;
  front.last_error = 0;
  read_file_in_chunks_of(size == 0 ? 1 : 1 + data[size - 1] % 8);
  restore_game();
  read_file_in_chunks_of(0);
  check(front.errors == whole_errors && front.last_error == whole_error && same(take(), whole),
        "a small window reads the file as one read does");
  if (front.errors != 0) {
    check(front.errors == 1, "a failure is reported once");
    check(same(take(), before), "a failed restore changes nothing");
  } else {
    check(location == std::floor(location) && location >= 1 && location <= room_count,
          "a restored location is a room");
    check(turn == before.turn && direction == before.direction && room_visited == before.room_visited,
          "a restore changes only the saved parts");
    // Whatever was restored saves and restores to the same position.
    const snapshot restored = take();
    save_game();
    check(front.errors == 0, "a restored position saves");
    restore_game();
    check(front.errors == 0, "a saved position restores");
    const snapshot again = take();
    check(again.location == restored.location && again.inventory == restored.inventory &&
              again.room_contents == restored.room_contents,
          "save and restore keep the position");
    // Put the starting point back for the next input.
    location = before.location;
    inventory = before.inventory;
    room_contents = before.room_contents;
    flags = before.flags;
  }
  return 0;
}
