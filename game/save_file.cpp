// SAVE GAME and RESTORE GAME: the position in "TALVSAV.BAS", 351 lines, object
// names moved by save_offset.
#include "game/save_file.h"

#include <array>
#include <cmath>
#include <new>
#include <vector>

#include "game/verb_groups.h"
#include "game/world.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "platform/screen.h"

// Above 34, so that no character (the blank and every other code from 0 up) can
// become a double quote, a comma or a line end; and small enough that every
// printable character (up to 126) stays within one byte.
const int save_offset = 100;

namespace {

const char* const save_file_name = "TALVSAV.BAS";
constexpr int error_illegal_function_call = 5;
constexpr int error_out_of_memory = 7;
constexpr int error_subscript_out_of_range = 9;
constexpr int error_string_too_long = 15;
constexpr std::size_t inventory_slots = 5;
constexpr std::size_t room_slots = 15;
constexpr std::size_t flag_count = 30;

bool write_name_line(const text& name) {
  text moved;
  moved.reserve(name.size());
  for (const char c : name) {
    const int code = static_cast<unsigned char>(c) + save_offset;
    if (code > 255) {
      discard_file();
      report_runtime_error(error_illegal_function_call);
      return false;
    }
    moved += static_cast<char>(code);
  }
  return write_file_line("\"" + moved + "\"");
}

bool read_name(text& name) {
  text value;
  if (!read_file_text(value)) return false;
  // A name must fit the line a save writes for it, quotes and all, or the next
  // save would write a file that no restore reads.
  if (value.size() + 2 > file_field_limit) {
    report_runtime_error(error_string_too_long);
    return false;
  }
  text moved_back;
  moved_back.reserve(value.size());
  for (const char c : value) {
    const int code = static_cast<unsigned char>(c) - save_offset;
    if (code < 0) {
      report_runtime_error(error_illegal_function_call);
      return false;
    }
    moved_back += static_cast<char>(code);
  }
  name = std::move(moved_back);
  return true;
}

// What a save file holds, read in full before any of it reaches the game state.
struct saved_position {
  number location = 0;
  std::array<text, inventory_slots + 1> inventory;
  std::vector<std::array<text, room_slots + 1>> rooms;
  std::array<number, flag_count + 1> flags{};
};

bool read_position(saved_position& position, std::size_t rooms) {
  if (!read_file_number(position.location)) return false;
  for (std::size_t slot = 1; slot <= inventory_slots; ++slot) {
    if (!read_name(position.inventory[slot])) return false;
  }
  position.rooms.resize(rooms + 1);
  for (std::size_t room = 1; room <= rooms; ++room) {
    for (std::size_t slot = 1; slot <= room_slots; ++slot) {
      if (!read_name(position.rooms[room][slot])) return false;
    }
  }
  for (std::size_t flag = 1; flag <= flag_count; ++flag) {
    if (!read_file_number(position.flags[flag])) return false;
  }
  return true;
}

}  // namespace

void save_group() {
  if (noun != "GAME") {
    print_line("SAVE GAME");
    return;
  }
  save_game();
}

void restore_group() {
  if (noun != "GAME") {
    print_line("RESTORE GAME");
    return;
  }
  restore_game();
}

namespace {

void write_position() {
  if (!open_file_for_writing(save_file_name)) return;
  if (!write_file_line(number_to_text(location))) return;
  for (std::size_t slot = 1; slot <= inventory_slots; ++slot) {
    if (!write_name_line(inventory[slot])) return;
  }
  const std::size_t rooms = index_of(room_count);
  for (std::size_t room = 1; room <= rooms; ++room) {
    for (std::size_t slot = 1; slot <= room_slots; ++slot) {
      if (!write_name_line(room_contents[room][slot])) return;
    }
  }
  for (std::size_t flag = 1; flag <= flag_count; ++flag) {
    if (!write_file_line(number_to_text(flags[flag]))) return;
  }
  if (!close_file()) return;
  print_line("OK");
}

void read_saved_position() {
  if (!open_file_for_reading(save_file_name)) return;
  const std::size_t rooms = index_of(room_count);
  saved_position position;
  const bool read_in_full = read_position(position, rooms);
  close_file();
  if (!read_in_full) return;
  const number place = position.location;
  if (!(place == std::floor(place) && place >= 1 && place <= room_count)) {
    report_runtime_error(error_subscript_out_of_range);
    return;
  }
  // Moves only from here on: nothing that can fail once the state starts to change.
  location = place;
  for (std::size_t slot = 1; slot <= inventory_slots; ++slot) {
    inventory[slot] = std::move(position.inventory[slot]);
  }
  for (std::size_t room = 1; room <= rooms; ++room) {
    for (std::size_t slot = 1; slot <= room_slots; ++slot) {
      room_contents[room][slot] = std::move(position.rooms[room][slot]);
    }
  }
  for (std::size_t flag = 1; flag <= flag_count; ++flag) flags[flag] = position.flags[flag];
  print_line("OK");
}

// Memory running out part way is a failure like any other: reported, the file
// closed (a save's temporary file thrown away), the state as it was.
void reporting_memory_failure(void (*file_work)()) {
  try {
    file_work();
  } catch (const std::bad_alloc&) {
    discard_file();
    report_runtime_error(error_out_of_memory);
  }
}

}  // namespace

void save_game() { reporting_memory_failure(write_position); }

void restore_game() { reporting_memory_failure(read_saved_position); }
