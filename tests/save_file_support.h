// What the save file tests share: a snapshot of the state a restore may change or
// must leave alone, and the bytes of save files, read, written and made by hand.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include <stdlib.h>

#include "game/commands.h"
#include "game/save_file.h"
#include "game/world.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "tests/harness.h"

namespace save_file_support {

inline const char* const save_name = "TALVSAV.BAS";

// Everything a restore may change and everything it must leave alone.
struct game_snapshot {
  number location;
  number turn;
  number direction;
  number found_slot;
  text needed_item;
  std::vector<text> inventory;
  std::vector<std::vector<text>> room_contents;
  std::vector<number> flags;
  std::vector<number> room_visited;

  static game_snapshot take() {
    return {::location,  ::turn,          ::direction, ::found_slot,  ::needed_item,
            ::inventory, ::room_contents, ::flags,     ::room_visited};
  }
  bool operator==(const game_snapshot& other) const {
    auto tied = [](const game_snapshot& s) {
      return std::tie(s.location, s.turn, s.direction, s.found_slot, s.needed_item, s.inventory,
                      s.room_contents, s.flags, s.room_visited);
    };
    return tied(*this) == tied(other);
  }
};

inline text moved(const text& name) {
  text out;
  for (const char c : name) out += static_cast<char>(static_cast<unsigned char>(c) + save_offset);
  return out;
}

inline text quoted_line(const text& name) { return "\"" + moved(name) + "\"\r\n"; }

// The bytes of a plain file; "" for anything else.
inline std::string file_bytes(const std::string& name) {
  if (!std::filesystem::is_regular_file(name)) return "";
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_bytes(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

inline std::string joined(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// A test in a fresh folder of its own, where the save file goes; the file seams are
// reset after it.
class save_folder_test : public game_test {
 protected:
  void SetUp() override {
    game_test::SetUp();
    char pattern[] = "/tmp/talvir-save-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder = pattern;
    previous_folder = std::filesystem::current_path();
    std::filesystem::current_path(folder);
  }

  void TearDown() override {
    fail_file_write_at_line(0, 0);
    read_file_in_chunks_of(0);
    discard_file();
    std::filesystem::current_path(previous_folder);
    std::filesystem::remove_all(folder);
    game_test::TearDown();
  }

  // One command straight to the interpreter, on a cleared screen.
  std::string run_command(const text& typed_verb, const text& typed_noun) {
    clear_screen();
    verb = typed_verb;
    noun = typed_noun;
    do_command();
    return screen();
  }

  std::filesystem::path folder;
  std::filesystem::path previous_folder;
};

}  // namespace save_file_support
