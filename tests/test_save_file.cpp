// SAVE GAME and RESTORE GAME: the file they write, the position they bring back,
// and every failure reported once with the state left as it was.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "game/commands.h"
#include "game/save_file.h"
#include "game/world.h"
#include "platform/files.h"
#include "platform/front_end.h"
#include "platform/screen.h"
#include "tests/harness.h"
#include "tests/save_file_support.h"

namespace {

using namespace save_file_support;

// The initial objects of a new game, room, slot and name.
struct placed_object {
  int room;
  int slot;
  const char* name;
};

const placed_object initial_objects[] = {
    {1, 1, "SOMETHING*"}, {1, 2, "SIGN*"},    {2, 1, "SOMETHING*"},
    {2, 2, "SIGN*"},      {3, 1, "CANNON*"},  {4, 1, "SIGN*"},
    {6, 1, "SOMETHING*"}, {6, 2, "SIGN*"},    {9, 1, "FISH"},
    {11, 1, "CNBAHR*"},   {13, 1, "A SICK AND HUNGRY HERMIT*"},
    {15, 1, "GUNBOX*"},   {15, 2, "EKY*"},    {16, 1, "TALVIRS*"},
    {16, 2, "COALS"},     {17, 1, "PRISONERS*"}, {17, 2, "LOCK*"},
    {18, 1, "SIGN*"},     {19, 1, "SOMETHING*"}, {19, 2, "SIGN*"},
    {20, 1, "SOMETHING*"}, {20, 2, "SIGN*"},  {21, 1, "VLHSOE*"},
};

// The file SAVE GAME writes for the start position, built from the table alone.
std::string start_position_file() {
  std::string bytes = "20\r\n";
  for (int slot = 1; slot <= 5; ++slot) bytes += quoted_line("EMPTY");
  for (int room = 1; room <= 21; ++room) {
    for (int slot = 1; slot <= 15; ++slot) {
      text name = "EMPTY";
      for (const placed_object& object : initial_objects) {
        if (object.room == room && object.slot == slot) name = object.name;
      }
      bytes += quoted_line(name);
    }
  }
  for (int flag = 1; flag <= 30; ++flag) bytes += "0\r\n";
  return bytes;
}

class save_file_test : public save_folder_test {
 protected:
  // The names in the folder: a save must leave no temporary file behind.
  std::set<std::string> folder_entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  // The file of a position that differs from the start in every saved part.
  std::string other_position_file() {
    const game_snapshot start = game_snapshot::take();
    location = 9;
    inventory[1] = "SPEAR";
    room_contents[9][1] = "EMPTY";
    room_contents[13][1] = "A still hungry HERMIT*";
    flags[7] = 1;
    flags[30] = 2;
    run_command("SAVE", "GAME");
    const std::string bytes = file_bytes(save_name);
    ::location = start.location;
    ::inventory = start.inventory;
    ::room_contents = start.room_contents;
    ::flags = start.flags;
    return bytes;
  }
};

TEST_F(save_file_test, save_as_the_first_command_writes_the_start_position) {
  front.type_line("PLAYER 1");
  front.type_keys(" ");
  front.type_line("SAVE GAME");
  front.type_line("QUIT");
  front.type_keys(" ");
  EXPECT_EQ(run_whole_game(), 0);

  const std::string bytes = file_bytes(save_name);
  EXPECT_EQ(bytes, start_position_file());
  EXPECT_EQ(lines_of(bytes).size(), 351u);
  // Every LF belongs to a CR LF, and the last line end is the last byte.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "at byte " << i;
    }
    if (bytes[i] == '\r') {
      EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "at byte " << i;
    }
  }
  EXPECT_NE(screen().find("COMMAND? SAVE GAME\nOK\n"), std::string::npos) << screen();
  EXPECT_TRUE(front.runtime_errors().empty());
  EXPECT_EQ(folder_entries(), std::set<std::string>{save_name});
}

// Every character a name can hold stays within one byte and never becomes the
// quote that would end the text early.
TEST(save_offset, keeps_every_name_character_within_one_byte_and_off_the_quote) {
  EXPECT_GT(save_offset, 0);
  for (int code = 32; code <= 126; ++code) {
    const int stored = code + save_offset;
    EXPECT_GE(stored, 0) << "character " << code;
    EXPECT_LE(stored, 255) << "character " << code;
    EXPECT_NE(stored, '"') << "character " << code;
  }
}

TEST_F(save_file_test, restore_brings_back_the_saved_parts_and_nothing_else) {
  set_up_new_game();
  location = 13;
  turn = 41;
  direction = 2;
  room_visited[13] = 1;
  inventory[1] = "FISH";
  inventory[2] = " A name, with \"quotes\", blanks and 'punctuation'! ";
  text every_byte;  // every code that a restore can produce
  for (int code = 0; code + save_offset <= 255; ++code) every_byte += static_cast<char>(code);
  inventory[3] = every_byte;
  inventory[4] = "";
  room_contents[13][1] = "A still hungry HERMIT*";
  room_contents[21][15] = "SHOVEL";
  flags[5] = 1;
  flags[9] = 2;
  flags[3] = 0.5f;
  flags[22] = -2.5f;
  flags[23] = 12345678.0f;
  EXPECT_EQ(run_command("SAVE", "GAME"), "OK\n");
  const game_snapshot saved = game_snapshot::take();
  const std::vector<std::string> lines = lines_of(file_bytes(save_name));
  ASSERT_EQ(lines.size(), 351u);
  EXPECT_EQ(lines[0], "13");
  EXPECT_EQ(lines[4], "\"\"");
  EXPECT_EQ(lines[321 + 3 - 1], ".5");
  EXPECT_EQ(lines[321 + 22 - 1], "-2.5");
  EXPECT_EQ(lines[321 + 23 - 1], "1.234568E+07");

  // Straight back: nothing changes.
  EXPECT_EQ(run_command("RESTORE", "GAME"), "OK\n");
  flags[23] = 12345678.0f;  // seven digits hold it only to 12345680
  EXPECT_TRUE(game_snapshot::take() == saved);

  // After play moved on, the saved parts come back; the turn, the visited marks
  // and the direction stay as the current run left them.
  location = 20;
  turn = 77;
  direction = 5;
  room_visited[20] = 1;
  inventory = {"", "EMPTY", "EMPTY", "EMPTY", "EMPTY", "EMPTY"};
  room_contents[13][1] = "EMPTY";
  flags[5] = 0;
  flags[9] = 0;
  EXPECT_EQ(run_command("LOAD", "GAME"), "OK\n");
  EXPECT_EQ(location, 13);
  EXPECT_EQ(inventory, saved.inventory);
  EXPECT_EQ(inventory[2], " A name, with \"quotes\", blanks and 'punctuation'! ");
  EXPECT_EQ(inventory[3], every_byte);
  EXPECT_EQ(room_contents, saved.room_contents);
  EXPECT_EQ(flags[5], 1);
  EXPECT_EQ(flags[9], 2);
  EXPECT_EQ(flags[23], 12345680.0f);
  EXPECT_EQ(turn, 77);
  EXPECT_EQ(direction, 5);
  EXPECT_EQ(room_visited[20], 1);
  EXPECT_TRUE(front.runtime_errors().empty());
}

TEST_F(save_file_test, a_position_saved_in_one_run_goes_on_in_the_next) {
  // First run: untie the player, walk to the PASSAGEWAY, save there and quit.
  front.type_line("PLAYER 1");
  front.type_keys(" ");
  front.type_line("REVEAL RAT");
  front.type_line("E");
  front.type_line("SAVE GAME");
  front.type_line("QUIT");
  front.type_keys(" ");
  ASSERT_EQ(run_whole_game(), 0);
  ASSERT_NE(screen().find("COMMAND? SAVE GAME\nOK\n"), std::string::npos) << screen();
  const game_snapshot first_run = game_snapshot::take();
  ASSERT_EQ(first_run.location, 18);

  // A new start of the program: fresh state, fresh platform, the same folder.
  reset_game_state();
  reset_platform_state();
  headless_front_end second;
  set_front_end(&second);
  second.type_line("PLAYER 1");
  second.type_keys(" ");
  second.type_line("RESTORE GAME");
  second.type_line("QUIT");
  second.type_keys(" ");
  ASSERT_EQ(run_whole_game(), 0);

  EXPECT_TRUE(second.runtime_errors().empty());
  EXPECT_EQ(turn, 2);  // QUIT came on the turn after the restore
  EXPECT_EQ(location, 18);
  EXPECT_EQ(inventory, first_run.inventory);
  EXPECT_EQ(room_contents, first_run.room_contents);
  EXPECT_EQ(room_contents[20][1], "RAT*");
  EXPECT_EQ(room_contents[13][1], "A SICK AND HUNGRY HERMIT*");
  for (int flag = 2; flag <= 30; ++flag) EXPECT_EQ(flags[flag], first_run.flags[flag]) << flag;
  EXPECT_EQ(flags[11], 1);

  // Turn 2 opens with the PASSAGEWAY's long description (first visit in this run),
  // right under the OK, and no tied-up event sends the player back.
  const std::string turn_2 = headless_front_end::trimmed(second.screens_at_input().at(3));
  const std::string expected = "COMMAND? RESTORE GAME\nOK\n" + room_text_1[18] + "\n" + room_text_2[18] +
                               "\nThe noticeable exits are: NORTH SOUTH EAST WEST UP\n"
                               "The noticeable objects are:    SIGN*\n"
                               "You are carrying: nothing at all.\n";
  EXPECT_NE(turn_2.find(expected), std::string::npos) << turn_2;
  set_front_end(&front);
}

TEST_F(save_file_test, other_nouns_answer_with_the_command_and_touch_no_file) {
  set_up_new_game();
  write_bytes(save_name, "kept");
  const game_snapshot before = game_snapshot::take();
  const struct {
    const char* verb;
    const char* noun;
    const char* answer;
  } cases[] = {
      {"SAVE", "", "SAVE GAME\n"},           {"SAVE", "FILE", "SAVE GAME\n"},
      {"SAVE", "GAMES", "SAVE GAME\n"},      {"RESTORE", "", "RESTORE GAME\n"},
      {"RESTORE", "CANNON*", "RESTORE GAME\n"}, {"LOAD", "", "RESTORE GAME\n"},
      {"LOAD", "GAM", "RESTORE GAME\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run_command(c.verb, c.noun), c.answer) << c.verb << " " << c.noun;
  }
  EXPECT_EQ(file_bytes(save_name), "kept");
  EXPECT_TRUE(game_snapshot::take() == before);
  EXPECT_TRUE(front.runtime_errors().empty());
}

// RESTORE CANNON through the command reader: the alias step makes it CANNON*.
TEST_F(save_file_test, restore_cannon_is_answered_after_the_alias_step) {
  set_up_new_game();
  for (const char* typed : {"RESTORE CANNON", "LOAD CANNON"}) {
    clear_screen();
    front.type_line(typed);
    read_command();
    do_command();
    EXPECT_EQ(row(5), "RESTORE GAME") << screen();
  }
  EXPECT_TRUE(front.runtime_errors().empty());
}

struct failure_case {
  const char* name;
  const char* command;  // "SAVE" or "RESTORE"
  // Prepares the folder; given the file of a position other than the current one.
  std::function<void(const std::string& other_file)> prepare;
  int error;
};

void PrintTo(const failure_case& c, std::ostream* out) { *out << c.name; }

std::vector<std::string> with_line(const std::string& file, std::size_t index, const std::string& value) {
  std::vector<std::string> lines = lines_of(file);
  lines.at(index) = value;
  return lines;
}

const failure_case failure_cases[] = {
    {"missing_file", "RESTORE", [](const std::string&) {}, 53},
    {"dangling_link", "RESTORE", [](const std::string&) { ASSERT_EQ(::symlink("nowhere", save_name), 0); }, 53},
    {"only_350_values", "RESTORE",
     [](const std::string& file) {
       std::vector<std::string> lines = lines_of(file);
       lines.pop_back();
       write_bytes(save_name, joined(lines));
     },
     62},
    {"empty_file", "RESTORE", [](const std::string&) { write_bytes(save_name, ""); }, 62},
    {"location_0", "RESTORE", [](const std::string& file) { write_bytes(save_name, joined(with_line(file, 0, "0"))); }, 9},
    {"location_22", "RESTORE", [](const std::string& file) { write_bytes(save_name, joined(with_line(file, 0, "22"))); }, 9},
    {"location_2_5", "RESTORE", [](const std::string& file) { write_bytes(save_name, joined(with_line(file, 0, "2.5"))); }, 9},
    {"location_negative", "RESTORE", [](const std::string& file) { write_bytes(save_name, joined(with_line(file, 0, "-9"))); }, 9},
    {"character_below_0", "RESTORE",
     [](const std::string& file) { write_bytes(save_name, joined(with_line(file, 200, "\"A\""))); }, 5},
    {"flag_beyond_single_range", "RESTORE",
     [](const std::string& file) { write_bytes(save_name, joined(with_line(file, 340, "1E39"))); }, 6},
    {"folder_for_restore", "RESTORE", [](const std::string&) { ASSERT_EQ(::mkdir(save_name, 0755), 0); }, 75},
    {"folder_for_save", "SAVE", [](const std::string&) { ASSERT_EQ(::mkdir(save_name, 0755), 0); }, 75},
    {"write_fails_on_full_disk", "SAVE",
     [](const std::string& file) {
       write_bytes(save_name, file);
       fail_file_write_at_line(200, ENOSPC);
     },
     75},
    {"write_denied", "SAVE",
     [](const std::string& file) {
       write_bytes(save_name, file);
       fail_file_write_at_line(1, EACCES);
     },
     70},
    {"last_write_fails", "SAVE",
     [](const std::string& file) {
       write_bytes(save_name, file);
       fail_file_write_at_line(351, ENOSPC);
     },
     75},
};

class save_failure : public save_file_test, public ::testing::WithParamInterface<failure_case> {};

TEST_P(save_failure, is_reported_once_and_changes_nothing) {
  const failure_case& c = GetParam();
  set_up_new_game();
  const std::string other_file = other_position_file();
  std::filesystem::remove(save_name);
  c.prepare(other_file);
  const std::set<std::string> entries_before = folder_entries();
  const std::string file_before = file_bytes(save_name);
  const game_snapshot before = game_snapshot::take();

  front.answer_runtime_error(true);
  EXPECT_EQ(run_command(c.command, "GAME"), "");  // no OK
  EXPECT_EQ(front.runtime_errors(), std::vector<int>{c.error});
  EXPECT_TRUE(game_snapshot::take() == before);
  EXPECT_EQ(folder_entries(), entries_before);
  EXPECT_EQ(file_bytes(save_name), file_before);

  // The file layer is free again: a plain save and restore work afterwards.
  fail_file_write_at_line(0, 0);
  std::filesystem::remove_all(save_name);
  EXPECT_EQ(run_command("SAVE", "GAME"), "OK\n");
  EXPECT_EQ(run_command("RESTORE", "GAME"), "OK\n");
  EXPECT_TRUE(game_snapshot::take() == before);
}

INSTANTIATE_TEST_SUITE_P(cases, save_failure, ::testing::ValuesIn(failure_cases),
                         [](const ::testing::TestParamInfo<failure_case>& info) { return std::string(info.param.name); });

TEST_F(save_file_test, a_file_with_more_than_351_values_restores) {
  set_up_new_game();
  const std::string other_file = other_position_file();
  write_bytes(save_name, other_file + "\"extra\"\r\n99\r\ngarbage");
  EXPECT_EQ(run_command("RESTORE", "GAME"), "OK\n");
  EXPECT_EQ(location, 9);
  EXPECT_EQ(inventory[1], "SPEAR");
  EXPECT_EQ(flags[30], 2);
}

// Values may share lines, separated by commas, and stand unquoted or in other
// line-end forms: what an edited file holds is read by the runtime's rules.
TEST_F(save_file_test, an_edited_file_is_read_value_by_value) {
  set_up_new_game();
  std::string bytes = "  7 ,\"" + moved("FISH") + "\"ignored," + moved("SPEAR") + "  \n\r";
  for (int i = 0; i < 3; ++i) bytes += "\"" + moved("EMPTY") + "\"\r";
  for (int i = 0; i < 315; ++i) bytes += "\"" + moved("EMPTY") + "\",";
  bytes += "1,&H2,3E0\r\n";
  for (int i = 4; i <= 30; ++i) bytes += "\n";  // empty lines read as 0
  write_bytes(save_name, bytes);
  EXPECT_EQ(run_command("RESTORE", "GAME"), "OK\n");
  EXPECT_EQ(location, 7);
  EXPECT_EQ(inventory[1], "FISH");
  EXPECT_EQ(inventory[2], "SPEAR");
  EXPECT_EQ(inventory[5], "EMPTY");
  EXPECT_EQ(room_contents[20][1], "EMPTY");
  EXPECT_EQ(flags[1], 1);
  EXPECT_EQ(flags[2], 2);
  EXPECT_EQ(flags[3], 3);
  EXPECT_EQ(flags[30], 0);
}

TEST_F(save_file_test, saving_twice_keeps_only_the_second_position) {
  set_up_new_game();
  run_command("SAVE", "GAME");
  location = 5;
  run_command("SAVE", "GAME");
  EXPECT_EQ(lines_of(file_bytes(save_name)).at(0), "5");
  EXPECT_EQ(folder_entries(), std::set<std::string>{save_name});
}

// A save killed part way leaves its temporary file; the next save throws away those
// of processes that no longer run and leaves those of a running one alone.
TEST_F(save_file_test, a_save_removes_the_temporary_files_of_dead_saves) {
  set_up_new_game();
  const std::string dead = std::string(save_name) + ".2147483646.0.tmp";
  const std::string running = std::string(save_name) + "." + std::to_string(::getpid()) + ".99.tmp";
  const std::string other = std::string(save_name) + ".notes.tmp";
  for (const std::string& name : {dead, running, other}) write_bytes(name, "part of a save");
  EXPECT_EQ(run_command("SAVE", "GAME"), "OK\n");
  EXPECT_EQ(folder_entries(), (std::set<std::string>{save_name, running, other}));
}

// A link under the save file's name is replaced by the file, never written through.
TEST_F(save_file_test, save_replaces_a_link_instead_of_writing_through_it) {
  set_up_new_game();
  write_bytes("precious.txt", "precious");
  ASSERT_EQ(::symlink("precious.txt", save_name), 0);
  EXPECT_EQ(run_command("SAVE", "GAME"), "OK\n");
  EXPECT_EQ(file_bytes("precious.txt"), "precious");
  struct stat status;
  ASSERT_EQ(::lstat(save_name, &status), 0);
  EXPECT_TRUE(S_ISREG(status.st_mode));
  EXPECT_EQ(file_bytes(save_name), start_position_file());
}

// Runs body in the test folder as an ordinary user, to whom permissions apply, and
// gives back what it returns: as root, in a child that takes the ids 65534; as
// anyone else, right here. -1 when root cannot become an ordinary user.
int run_as_ordinary_user(const std::filesystem::path& folder, const std::function<int()>& body) {
  if (::geteuid() != 0) return body();
  constexpr uid_t ordinary_id = 65534;
  if (::chown(folder.c_str(), ordinary_id, ordinary_id) != 0) return -1;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    ::setgroups(0, nullptr);  // root's own groups would still open files to it
    if (::setgid(ordinary_id) != 0 || ::setuid(ordinary_id) != 0 || ::geteuid() != ordinary_id) ::_exit(77);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

mode_t mode_of(const char* name) {
  struct stat status;
  return ::lstat(name, &status) == 0 ? status.st_mode : 0;
}

// The folder would let a new file be renamed over it, but the player made the save
// file read-only: the save fails and the file stays as it was.
TEST_F(save_file_test, a_save_file_the_player_cannot_write_is_kept) {
  set_up_new_game();
  const int result = run_as_ordinary_user(folder, [this] {
    write_bytes(save_name, "previous\r\n");
    if (::chmod(save_name, 0444) != 0) return 10;
    front.answer_runtime_error(true);
    if (!run_command("SAVE", "GAME").empty()) return 1;
    if (front.runtime_errors() != std::vector<int>{70}) return 2;
    if (file_bytes(save_name) != "previous\r\n") return 3;
    if (mode_of(save_name) != (S_IFREG | 0444)) return 4;
    if (folder_entries() != std::set<std::string>{save_name}) return 5;
    return 0;
  });
  if (result == -1) GTEST_SKIP() << "running as root, and the ids 65534 cannot be taken to test as an ordinary user";
  EXPECT_EQ(result, 0) << "1: an answer on the screen, 2: not error 70 alone, 3: the file changed, "
                          "4: its mode changed, 5: other files in the folder, 10: chmod failed";
}

// A link under the name is still replaced, even when what it points to is read-only.
TEST_F(save_file_test, a_link_to_a_read_only_file_is_replaced_by_the_save) {
  set_up_new_game();
  const int result = run_as_ordinary_user(folder, [this] {
    write_bytes("precious.txt", "precious");
    if (::chmod("precious.txt", 0444) != 0 || ::symlink("precious.txt", save_name) != 0) return 10;
    if (run_command("SAVE", "GAME") != "OK\n") return 1;
    if (!front.runtime_errors().empty()) return 2;
    if (file_bytes("precious.txt") != "precious") return 3;
    if (!S_ISREG(mode_of(save_name)) || file_bytes(save_name) != start_position_file()) return 4;
    return 0;
  });
  if (result == -1) GTEST_SKIP() << "running as root, and the ids 65534 cannot be taken to test as an ordinary user";
  EXPECT_EQ(result, 0) << "1: no OK, 2: an error reported, 3: the link's file changed, "
                          "4: the name holds no new save, 10: setting up failed";
}

// Modes other than the umask's: a private save stays private, a shared one shared.
TEST_F(save_file_test, a_replaced_save_file_keeps_its_mode) {
  set_up_new_game();
  const mode_t previous_umask = ::umask(022);
  for (const mode_t mode : {0600, 0640, 0604, 0666}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    write_bytes(save_name, "previous");
    ASSERT_EQ(::chmod(save_name, mode), 0);
    EXPECT_EQ(run_command("SAVE", "GAME"), "OK\n");
    EXPECT_EQ(mode_of(save_name), S_IFREG | mode);
    EXPECT_EQ(file_bytes(save_name), start_position_file());
  }
  ::umask(previous_umask);
  EXPECT_TRUE(front.runtime_errors().empty());
  EXPECT_EQ(folder_entries(), std::set<std::string>{save_name});
}

// Ending the program at the dialog of a failed save leaves the previous file and
// no temporary one.
TEST_F(save_file_test, ending_at_a_failed_save_keeps_the_previous_file) {
  set_up_new_game();
  write_bytes(save_name, "previous");
  fail_file_write_at_line(10, ENOSPC);
  front.answer_runtime_error(false);
  verb = "SAVE";
  noun = "GAME";
  try {
    do_command();
    ADD_FAILURE() << "the program did not end";
  } catch (const program_exit& ended) {
    EXPECT_EQ(ended.status, 1);
  }
  EXPECT_EQ(file_bytes(save_name), "previous");
  EXPECT_EQ(folder_entries(), std::set<std::string>{save_name});
}

// Going on after a failed restore goes on with the next turn.
TEST_F(save_file_test, going_on_after_a_failed_restore_plays_the_next_turn) {
  front.type_line("PLAYER 1");
  front.type_keys(" ");
  front.type_line("RESTORE GAME");
  front.answer_runtime_error(true);
  front.type_line("QUIT");
  front.type_keys(" ");
  EXPECT_EQ(run_whole_game(), 0);
  EXPECT_EQ(front.runtime_errors(), std::vector<int>{53});
  EXPECT_EQ(turn, 2);
  EXPECT_NE(screen().find("COMMAND? RESTORE GAME\nYou find yourself in the BRIG\n"), std::string::npos)
      << screen();
}

}  // namespace
