// What the save file tests share: a snapshot of the state a restore may change or
// must leave alone, and the bytes of save files, read, written and made by hand.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "game/save_file.h"
#include "game/world.h"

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

}  // namespace save_file_support
