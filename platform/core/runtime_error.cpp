/*
 * Turns an error number into its message by a linear search of a fixed table and hands both to the
 * front end, which either lets the caller go on or ends the program with status 1. end_program
 * writes a prompt over the bottom row, drops keys typed ahead, waits for one new key and exits
 * with status 0.
 */
#include "platform/runtime_error.h"

#include <cstdlib>

#include "platform/core/internal.h"
#include "platform/front_end.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace {

struct error_text {
  int number;
  const char* message;
};

const error_text error_texts[] = {
    {2, "Syntax error"},
    {4, "Out of DATA"},
    {5, "Illegal function call"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {9, "Subscript out of range"},
    {15, "String too long"},
    {52, "Bad file name or number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File already open"},
    {57, "Device I/O error"},
    {61, "Disk full"},
    {62, "Input past end of file"},
    {64, "Bad file name"},
    {67, "Too many files"},
    {70, "Permission denied"},
    {71, "Disk not ready"},
    {75, "Path/File access error"},
    {76, "Path not found"},
};

}  // namespace

std::string runtime_error_message(int number) {
  for (const error_text& entry : error_texts) {
    if (entry.number == number) return entry.message;
  }
  // Every number missing from the table, such as 1 or 100, gets this same text.
  return "Unprintable error";
}

void report_runtime_error(int number) {
  front_end& front = current_front_end();
  // A true answer returns to the caller, which then reports its own failure; false ends the
  // program here.
  if (!front.ask_runtime_error(number, runtime_error_message(number))) front.exit_program(1);
}

void end_program() {
  const std::string prompt = "Press any key to continue";
  text_screen& screen = the_screen();
  for (int column = 1; column <= screen_columns; ++column) screen.put_cell(screen_rows, column, ' ');
  for (std::size_t i = 0; i < prompt.size(); ++i) {
    screen.put_cell(screen_rows, static_cast<int>(i) + 1, static_cast<unsigned char>(prompt[i]));
  }
  screen.locate(screen_rows, static_cast<int>(prompt.size()) + 1);
  // Clearing the queue first means only a key pressed after the prompt appears ends the program.
  discard_typed_keys();
  wait_for_any_key();
  current_front_end().exit_program(0);
  std::abort();  // exit_program does not return
}
