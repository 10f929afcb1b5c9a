// Files: one text file open at a time (the runtime's file number 1), one value per
// line ending in CR LF, values read back by the runtime's reading rules.
//
// Every failing operation reports its runtime error number through
// report_runtime_error and returns false; the caller then ends what it was doing.
#pragma once

#include <cstddef>
#include <string>

// --- Reading values: pure functions over the bytes of a file ---------------------

struct file_read_result_text {
  std::string value;
  int error = 0;  // 0, or 62 "Input past end of file"
};

struct file_read_result_number {
  float value = 0.0f;
  int error = 0;  // 0, or 62 "Input past end of file", 6 "Overflow"
};

// Both read the value that begins at position and leave position where the next
// value begins. A value cut short by the end of the bytes still counts; reaching
// the end before a value begins is error 62, and position is then left alone.
file_read_result_text read_text_value(const std::string& bytes, std::size_t& position);
file_read_result_number read_number_value(const std::string& bytes, std::size_t& position);

// The runtime's number-to-text conversion without the blank it puts in front of a
// value that is not negative: 20, -3, .5, 1234567, 1.234568E+07, 1E-08.
std::string number_to_text(float value);

// --- The open file -----------------------------------------------------------------

// Writing goes to a temporary file in the same folder; closing flushes it to disk
// and renames it over the name given, so the file under that name is always either
// the previous one or the complete new one. A symbolic link under that name is
// replaced, never written through. A plain file under that name that the program
// may not write is not replaced (70 "Permission denied"); one that is replaced
// keeps its permission bits.
bool open_file_for_writing(const std::string& name);
// The text's bytes, then CR LF.
bool write_file_line(const std::string& line);

// The file is read through a window of a fixed size, refilled as values are used:
// bytes after the last value asked for are never looked at, and no file, however
// large, takes more memory than one longest field and one chunk.
//
// A field is what one value's reading passes over: from where it starts, its
// leading blanks (and, for a text, tabs) included, up to the comma or line end that
// ends it, which is not counted, or up to the end of the file. A number's field
// also holds the blanks after it and ends where the next value begins. A field of
// more than file_field_limit bytes is error 15 "String too long", found without
// holding more of it than that.
constexpr std::size_t file_field_limit = 32767;  // the runtime's longest string
bool open_file_for_reading(const std::string& name);
bool read_file_text(std::string& value);
bool read_file_number(float& value);

// Ends the open file. A file open for writing is committed under its name.
bool close_file();
// Ends the open file without a report; a file open for writing is thrown away and
// the previous file under its name stays.
void discard_file();

// Test seam: the write of line `line` (counted from 1 after each open for writing)
// puts part of its bytes into the file and then fails with errno_value. 0 turns the
// seam off. Tests only.
void fail_file_write_at_line(int line, int errno_value);
// Test seam: each refill of the reading window reads at most this many bytes, so
// that fields and line ends fall across refills. 0 puts back the normal size.
void read_file_in_chunks_of(std::size_t bytes);
