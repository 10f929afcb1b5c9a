// RESTORE GAME against save files of any size: it reads no further than the 351st
// value, holds no field longer than the limit, reads values that fall across the
// refills of its window as if the file were read whole, and reports running out of
// memory instead of dying of it.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "game/commands.h"
#include "game/save_file.h"
#include "game/world.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "platform/screen.h"
#include "tests/harness.h"
#include "tests/save_file_support.h"

namespace {

using namespace save_file_support;

long peak_rss_kb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

class save_size_test : public save_folder_test {
 protected:
  void SetUp() override {
    save_folder_test::SetUp();
    set_up_new_game();
  }

  // The 351 lines SAVE GAME writes for a position off the start (room 9, a SPEAR
  // carried, flag 7 set); the state is put back to the start afterwards.
  std::string good_file() {
    const game_snapshot start = game_snapshot::take();
    location = 9;
    inventory[1] = "SPEAR";
    flags[7] = 1;
    run_command("SAVE", "GAME");
    const std::string bytes = file_bytes(save_name);
    ::location = start.location;
    ::inventory = start.inventory;
    ::flags = start.flags;
    return bytes;
  }
};

TEST_F(save_size_test, a_huge_tail_after_the_351st_value_is_never_read) {
  const std::string good = good_file();
  write_bytes(save_name, good);
  constexpr off_t tail = 1536LL * 1024 * 1024;  // a hole: no disk, read as NUL bytes
  ASSERT_EQ(::truncate(save_name, static_cast<off_t>(good.size()) + tail), 0);

  const long peak_before = peak_rss_kb();
  EXPECT_EQ(run_command("RESTORE", "GAME"), "OK\n");
  const long growth_kb = peak_rss_kb() - peak_before;
  EXPECT_LT(growth_kb, 64 * 1024) << "the peak grew by " << growth_kb << " kB";
  EXPECT_TRUE(front.runtime_errors().empty());
  EXPECT_EQ(location, 9);
  EXPECT_EQ(inventory[1], "SPEAR");
  EXPECT_EQ(flags[7], 1);
}

// --- The field limit ------------------------------------------------------------

const std::size_t limit = file_field_limit;

struct limit_case {
  const char* name;
  std::size_t line;   // the line of the good file replaced, from 0
  std::string value;  // its new bytes, without the line end
  int error;          // 0: the restore succeeds and check holds
  std::function<void()> check;
  bool line_end = true;  // false: the file ends right after the value
};

void PrintTo(const limit_case& c, std::ostream* out) { *out << c.name; }

std::string quoted(std::size_t characters) { return "\"" + moved(text(characters, 'A')) + "\""; }

const limit_case limit_cases[] = {
    {"text_field_of_the_limit_reads", 1, quoted(limit - 2), 0,
     [] { EXPECT_EQ(inventory[1], text(limit - 2, 'A')); }},
    {"text_field_one_over_the_limit", 1, quoted(limit - 1), 15, nullptr},
    {"unquoted_name_a_save_can_write_back", 1, moved(text(limit - 2, 'B')), 0,
     [] { EXPECT_EQ(inventory[1], text(limit - 2, 'B')); }},
    // Within the field limit, but quoted it would be a line no restore reads.
    {"unquoted_name_too_long_to_save_back", 1, moved(text(limit, 'B')), 15, nullptr},
    {"leading_blanks_and_tabs_count", 1, std::string(limit - 4, ' ') + "\t\t\"\"", 0,
     [] { EXPECT_EQ(inventory[1], ""); }},
    {"leading_blanks_one_over_the_limit", 1, std::string(limit - 1, ' ') + "\"\"", 15, nullptr},
    {"bytes_after_the_closing_quote_count", 1, quoted(3) + std::string(limit - 5, 'x'), 0,
     [] { EXPECT_EQ(inventory[1], "AAA"); }},
    {"bytes_after_the_closing_quote_one_over", 1, quoted(3) + std::string(limit - 4, 'x'), 15, nullptr},
    {"quote_left_open_for_a_megabyte", 1, "\"" + moved(text(1 << 20, 'A')), 15, nullptr},
    {"number_field_of_the_limit_reads", 0, std::string(limit - 1, '0') + "7", 0,
     [] { EXPECT_EQ(location, 7); }},
    {"number_field_one_over_the_limit", 0, std::string(limit, '0') + "7", 15, nullptr},
    // Not 6 "Overflow": the digits are never held whole.
    {"a_megabyte_of_digits", 0, std::string(1 << 20, '9'), 15, nullptr},
    {"blanks_before_a_number_count", 0, std::string(limit - 1, ' ') + "5", 0, [] { EXPECT_EQ(location, 5); }},
    {"blanks_before_a_number_one_over", 0, std::string(limit, ' ') + "5", 15, nullptr},
    {"blanks_after_a_number_count", 0, "5" + std::string(limit - 1, ' '), 0, [] { EXPECT_EQ(location, 5); }},
    {"blanks_after_a_number_one_over", 0, "5" + std::string(limit, ' '), 15, nullptr},
    {"last_value_of_the_limit_at_the_end_of_the_file", 350, std::string(limit - 1, '0') + "2", 0,
     [] { EXPECT_EQ(flags[30], 2); }, false},
    {"last_value_over_the_limit_at_the_end_of_the_file", 350, std::string(limit, '0') + "2", 15, nullptr, false},
};

// 0 is the normal window; the others put the field's end across refills.
const std::size_t limit_chunks[] = {0, 1, 7, limit, limit + 1};

class save_field_limit : public save_size_test,
                         public ::testing::WithParamInterface<std::tuple<limit_case, std::size_t>> {};

TEST_P(save_field_limit, holds_for_every_kind_of_field) {
  const limit_case& c = std::get<0>(GetParam());
  const std::string good = good_file();
  std::vector<std::string> lines = lines_of(good);
  lines.at(c.line) = c.value;
  std::string bytes = joined(lines);
  if (!c.line_end) bytes.resize(bytes.size() - 2);
  write_bytes(save_name, bytes);
  read_file_in_chunks_of(std::get<1>(GetParam()));

  const game_snapshot before = game_snapshot::take();
  front.answer_runtime_error(true);
  const std::string answer = run_command("RESTORE", "GAME");
  if (c.error == 0) {
    EXPECT_EQ(answer, "OK\n");
    EXPECT_TRUE(front.runtime_errors().empty());
    c.check();
  } else {
    EXPECT_EQ(answer, "");
    EXPECT_EQ(front.runtime_errors(), std::vector<int>{c.error});
    EXPECT_TRUE(game_snapshot::take() == before);
  }
  // Whatever came back saves and restores again.
  if (c.error == 0) {
    const game_snapshot restored = game_snapshot::take();
    EXPECT_EQ(run_command("SAVE", "GAME"), "OK\n");
    EXPECT_EQ(run_command("RESTORE", "GAME"), "OK\n");
    EXPECT_TRUE(game_snapshot::take() == restored);
  }
}

INSTANTIATE_TEST_SUITE_P(cases, save_field_limit,
                         ::testing::Combine(::testing::ValuesIn(limit_cases), ::testing::ValuesIn(limit_chunks)),
                         [](const ::testing::TestParamInfo<std::tuple<limit_case, std::size_t>>& info) {
                           const std::size_t chunk = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param).name) + "_chunk_" +
                                  (chunk == 0 ? std::string("normal") : std::to_string(chunk));
                         });

// The dialog names the two failures a restore of any size can end in.
TEST(runtime_error_message, names_a_field_too_long_and_memory_running_out) {
  EXPECT_EQ(runtime_error_message(15), "String too long");
  EXPECT_EQ(runtime_error_message(7), "Out of memory");
}

// --- Values across refills -------------------------------------------------------

// An edited file, made from the current state, that uses every way of ending a value: each line end form, commas,
// blanks between numbers, bytes after a closing quote, unquoted names with blanks
// and tabs after them. Values are laid out so that, for some chunk size, every one
// of these falls across the end of the window.
struct edited_position {
  std::string bytes;
  number location = 9;
  std::vector<text> inventory;
  std::vector<std::vector<text>> room_contents;
  std::vector<number> flags;
};

edited_position edited_file() {
  edited_position out;
  const char* const text_ends[] = {"\r\n", "\n\r", "\r", "\n", ",", "  \t,", "\t\r\n"};
  const char* const number_ends[] = {"\r\n", "\n\r", "  ", " ,", "\r", "\n", ",", "\t\r\n", "xy  "};
  out.bytes = "  9" + std::string(number_ends[2]);
  // Index 0 of every table is not in the file and stays as it is.
  out.inventory = ::inventory;
  out.room_contents = ::room_contents;
  out.flags = ::flags;
  int index = 0;
  auto add_name = [&](text& slot) {
    const std::string name = "N" + std::to_string(index) + (index % 3 == 0 ? " OF*" : "");
    slot = name;
    const bool plain = index % 4 == 1 && name.find(' ') == std::string::npos;
    if (plain) {
      out.bytes += moved(name) + text_ends[index % 7];  // unquoted: blanks and tabs dropped
    } else {
      out.bytes += "\"" + moved(name) + "\"" + (index % 5 == 0 ? "junk" : "") + text_ends[index % 7];
    }
    ++index;
  };
  for (int slot = 1; slot <= 5; ++slot) add_name(out.inventory[slot]);
  for (int room = 1; room <= 21; ++room) {
    for (int slot = 1; slot <= 15; ++slot) add_name(out.room_contents[room][slot]);
  }
  const char* const numbers[] = {"1", "&H2", "3E0", ".5", "-2", "&B11", "2D1", "+7"};
  const number values[] = {1, 2, 3, 0.5f, -2, 3, 20, 7};
  for (int flag = 1; flag <= 30; ++flag) {
    out.flags[flag] = values[flag % 8];
    out.bytes += std::string(flag % 3 == 0 ? " " : "") + numbers[flag % 8] + number_ends[flag % 9];
  }
  return out;
}

TEST_F(save_size_test, values_across_refills_read_as_from_the_whole_file) {
  const edited_position edited = edited_file();
  write_bytes(save_name, edited.bytes);
  const game_snapshot start = game_snapshot::take();
  for (const std::size_t chunk : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 16, 61, 64, 255, 4096}) {
    SCOPED_TRACE("chunk " + std::to_string(chunk));
    read_file_in_chunks_of(chunk);
    EXPECT_EQ(run_command("RESTORE", "GAME"), "OK\n");
    EXPECT_EQ(location, edited.location);
    EXPECT_EQ(inventory, edited.inventory);
    EXPECT_EQ(room_contents, edited.room_contents);
    EXPECT_EQ(flags, edited.flags);
    ::location = start.location;
    ::inventory = start.inventory;
    ::room_contents = start.room_contents;
    ::flags = start.flags;
  }
  EXPECT_TRUE(front.runtime_errors().empty());
}

// A file cut short or holding a bad character fails the same way whatever the
// window's size.
TEST_F(save_size_test, failures_across_refills_are_the_same_as_in_one_read) {
  const std::string good = good_file();
  std::vector<std::string> quote_with_line_end = lines_of(good);
  quote_with_line_end.at(3) = "\"" + moved("AB") + "\r\n" + moved("CD") + "\"";
  const struct {
    const char* name;
    std::string bytes;
    int error;
  } files[] = {
      {"only_350_values", good.substr(0, good.size() - 3), 62},
      {"an_empty_line_as_the_351st_value", good.substr(0, good.size() - 3) + "\r", 0},
      {"the_last_value_cut_short", good.substr(0, good.size() - 2) + " ", 0},
      {"line_end_inside_quotes", joined(quote_with_line_end), 5},
  };
  for (const auto& file : files) {
    for (const std::size_t chunk : {0, 1, 2, 3, 5, 8}) {
      SCOPED_TRACE(std::string(file.name) + ", chunk " + std::to_string(chunk));
      write_bytes(save_name, file.bytes);
      read_file_in_chunks_of(chunk);
      const game_snapshot before = game_snapshot::take();
      front.answer_runtime_error(true);
      const std::size_t errors_before = front.runtime_errors().size();
      const std::string answer = run_command("RESTORE", "GAME");
      if (file.error == 0) {
        EXPECT_EQ(answer, "OK\n");
        EXPECT_EQ(front.runtime_errors().size(), errors_before);
      } else {
        EXPECT_EQ(answer, "");
        ASSERT_EQ(front.runtime_errors().size(), errors_before + 1);
        EXPECT_EQ(front.runtime_errors().back(), file.error);
        EXPECT_TRUE(game_snapshot::take() == before);
      }
    }
  }
}

// --- Memory running out -----------------------------------------------------------

#if defined(__SANITIZE_ADDRESS__)
constexpr bool address_space_limit_works = false;  // the sanitizer reserves terabytes up front
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool address_space_limit_works = false;
#else
constexpr bool address_space_limit_works = true;
#endif
#else
constexpr bool address_space_limit_works = true;
#endif

// Runs body in a child whose address space may grow by only a few megabytes;
// returns its exit status, or 128 + the signal that ended it.
int run_with_little_memory(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    long pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
      std::fclose(statm);
    }
    if (pages == 0) ::_exit(90);
    const rlim_t room = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (4u << 20);
    const rlimit cap{room, room};
    if (::setrlimit(RLIMIT_AS, &cap) != 0) ::_exit(91);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// 320 names of the longest kind: about 10 MB to hold, more than the child may take.
TEST_F(save_size_test, a_restore_out_of_memory_is_reported_and_changes_nothing) {
  if (!address_space_limit_works) GTEST_SKIP() << "an address space limit cannot be set under AddressSanitizer";
  std::vector<std::string> lines = lines_of(good_file());
  for (std::size_t line = 1; line <= 320; ++line) lines.at(line) = quoted(limit - 2);
  write_bytes(save_name, joined(lines));
  const int status = run_with_little_memory([this] {
    const game_snapshot before = game_snapshot::take();
    front.answer_runtime_error(true);
    const std::string answer = run_command("RESTORE", "GAME");
    if (front.runtime_errors() != std::vector<int>{7}) return 1;
    if (!answer.empty()) return 2;
    if (!(game_snapshot::take() == before)) return 3;
    return 0;
  });
  EXPECT_EQ(status, 0) << "1: not error 7 alone, 2: an answer on the screen, 3: the state changed, "
                          "134: std::bad_alloc ended the program";
}

TEST_F(save_size_test, a_save_out_of_memory_is_reported_and_keeps_the_previous_file) {
  if (!address_space_limit_works) GTEST_SKIP() << "an address space limit cannot be set under AddressSanitizer";
  write_bytes(save_name, "previous");
  inventory[1] = text(64u << 20, 'A');  // more than the child may take to move
  const int status = run_with_little_memory([this] {
    front.answer_runtime_error(true);
    const std::string answer = run_command("SAVE", "GAME");
    if (front.runtime_errors() != std::vector<int>{7}) return 1;
    if (!answer.empty()) return 2;
    if (file_bytes(save_name) != "previous") return 3;
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) entries += entry.is_regular_file() ? 1 : 0;
    if (entries != 1) return 4;
    return 0;
  });
  EXPECT_EQ(status, 0) << "1: not error 7 alone, 2: an answer on the screen, 3: the file changed, "
                          "4: a temporary file was left, 134: std::bad_alloc ended the program";
}

}  // namespace
