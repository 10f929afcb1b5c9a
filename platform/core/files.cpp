// Files: the value readers, the number form, and the one open file.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/runtime_error.h"

namespace {

constexpr int error_overflow = 6;
constexpr int error_string_too_long = 15;
constexpr int error_bad_file_number = 52;
constexpr int error_file_not_found = 53;
constexpr int error_past_end = 62;
constexpr int error_too_many_files = 67;
constexpr int error_permission_denied = 70;
constexpr int error_access = 75;
constexpr int error_path_not_found = 76;

bool is_line_end(char c) { return c == '\r' || c == '\n'; }

// A line end is CR, LF, CR LF or LF CR; position stands on its first byte.
void pass_line_end(const std::string& bytes, std::size_t& position) {
  const char first = bytes[position++];
  if (position < bytes.size()) {
    const char second = bytes[position];
    if ((first == '\r' && second == '\n') || (first == '\n' && second == '\r')) ++position;
  }
}

// Passes the comma or line end that position stands on, if any.
void pass_separator(const std::string& bytes, std::size_t& position) {
  if (position >= bytes.size()) return;
  if (bytes[position] == ',') {
    ++position;
  } else if (is_line_end(bytes[position])) {
    pass_line_end(bytes, position);
  }
}

bool is_digit_in_base(char c, int base) {
  if (base == 16) return std::isxdigit(static_cast<unsigned char>(c)) != 0;
  return c >= '0' && c < static_cast<char>('0' + base);
}

int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// &H, &O or &B digits at position (just after the prefix).
file_read_result_number read_based_number(const std::string& bytes, std::size_t& position, int base) {
  file_read_result_number result;
  double value = 0.0;
  bool too_large = false;
  while (position < bytes.size() && is_digit_in_base(bytes[position], base)) {
    if (!too_large) {
      value = value * base + digit_value(bytes[position]);
      if (value > FLT_MAX) too_large = true;
    }
    ++position;
  }
  if (too_large) {
    result.error = error_overflow;
  } else {
    result.value = static_cast<float>(value);
  }
  return result;
}

// Sign, digits with a decimal point, and an E or D exponent, at position.
file_read_result_number read_decimal_number(const std::string& bytes, std::size_t& position) {
  file_read_result_number result;
  const std::size_t n = bytes.size();
  bool negative = false;
  if (position < n && (bytes[position] == '+' || bytes[position] == '-')) {
    negative = bytes[position] == '-';
    ++position;
  }
  std::string whole_digits;
  std::string fraction_digits;
  while (position < n && std::isdigit(static_cast<unsigned char>(bytes[position]))) {
    whole_digits += bytes[position++];
  }
  if (position < n && bytes[position] == '.') {
    ++position;
    while (position < n && std::isdigit(static_cast<unsigned char>(bytes[position]))) {
      fraction_digits += bytes[position++];
    }
  }
  if (whole_digits.empty() && fraction_digits.empty()) return result;  // no digits: 0

  // The exponent saturates far beyond any value a float can hold either way.
  constexpr long long exponent_limit = 100000000;
  long long exponent = 0;
  if (position < n && (upper(bytes[position]) == 'E' || upper(bytes[position]) == 'D')) {
    ++position;
    bool exponent_negative = false;
    if (position < n && (bytes[position] == '+' || bytes[position] == '-')) {
      exponent_negative = bytes[position] == '-';
      ++position;
    }
    while (position < n && std::isdigit(static_cast<unsigned char>(bytes[position]))) {
      if (exponent < exponent_limit) exponent = exponent * 10 + (bytes[position] - '0');
      ++position;
    }
    if (exponent_negative) exponent = -exponent;
  }

  const std::size_t first_significant = whole_digits.find_first_not_of('0');
  if (first_significant == std::string::npos) whole_digits.clear();
  else whole_digits.erase(0, first_significant);

  std::string normal = whole_digits.empty() ? "0" : whole_digits;
  if (!fraction_digits.empty()) normal += "." + fraction_digits;
  normal += "e" + std::to_string(exponent);

  // strtof rather than from_chars, which pulls the maths library into the program.
  // Out of range: an infinite or zero result, not a tiny one still held.
  errno = 0;
  const float value = std::strtof(normal.c_str(), nullptr);
  if (errno == ERANGE && (value == 0.0f || value > FLT_MAX)) {
    // Out of range either way: too large is an overflow, too small reads as 0.
    long long magnitude;
    if (!whole_digits.empty()) {
      magnitude = static_cast<long long>(whole_digits.size()) - 1 + exponent;
    } else {
      const std::size_t zeros = fraction_digits.find_first_not_of('0');
      magnitude = exponent - static_cast<long long>(zeros) - 1;
    }
    if (magnitude >= 0) result.error = error_overflow;
    return result;
  }
  if (value == 0.0f) return result;  // no negative zero
  result.value = negative ? -value : value;
  return result;
}

}  // namespace

file_read_result_text read_text_value(const std::string& bytes, std::size_t& position) {
  file_read_result_text result;
  const std::size_t n = bytes.size();
  std::size_t p = position;
  while (p < n && (bytes[p] == ' ' || bytes[p] == '\t')) ++p;
  if (p >= n) {
    result.error = error_past_end;
    return result;
  }
  if (bytes[p] == '"') {
    const std::size_t start = ++p;
    while (p < n && bytes[p] != '"') ++p;
    result.value = bytes.substr(start, p - start);
    if (p < n) ++p;  // the closing quote
    // Whatever follows the closing quote belongs to this field and is dropped.
    while (p < n && bytes[p] != ',' && !is_line_end(bytes[p])) ++p;
  } else {
    const std::size_t start = p;
    while (p < n && bytes[p] != ',' && !is_line_end(bytes[p])) ++p;
    std::size_t end = p;
    while (end > start && (bytes[end - 1] == ' ' || bytes[end - 1] == '\t')) --end;
    result.value = bytes.substr(start, end - start);
  }
  pass_separator(bytes, p);
  position = p;
  return result;
}

file_read_result_number read_number_value(const std::string& bytes, std::size_t& position) {
  const std::size_t n = bytes.size();
  std::size_t p = position;
  while (p < n && bytes[p] == ' ') ++p;
  if (p >= n) {
    file_read_result_number result;
    result.error = error_past_end;
    return result;
  }
  file_read_result_number result;
  if (bytes[p] == '&' && p + 1 < n &&
      (upper(bytes[p + 1]) == 'H' || upper(bytes[p + 1]) == 'O' || upper(bytes[p + 1]) == 'B')) {
    const char kind = upper(bytes[p + 1]);
    p += 2;
    result = read_based_number(bytes, p, kind == 'H' ? 16 : kind == 'O' ? 8 : 2);
  } else {
    result = read_decimal_number(bytes, p);
  }
  // The rest of the field is passed over; after blanks, anything but a comma or a
  // line end begins the next value.
  while (p < n) {
    const char c = bytes[p];
    if (c == ',' || is_line_end(c)) {
      pass_separator(bytes, p);
      break;
    }
    if (c == ' ') {
      while (p < n && bytes[p] == ' ') ++p;
      pass_separator(bytes, p);
      break;
    }
    ++p;
  }
  position = p;
  return result;
}

std::string number_to_text(float value) {
  if (value == 0.0f || !std::isfinite(value)) return "0";
  const bool negative = value < 0.0f;
  const float magnitude = std::fabs(value);

  // Seven significant digits: d.dddddde[+-]x. (snprintf rounds exactly as to_chars
  // would; the library's float to_chars pulls the maths library into the program.)
  char buffer[32];
  const int length = std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(magnitude));
  const std::string scientific(buffer, static_cast<std::size_t>(length));
  const std::size_t e_at = scientific.find('e');
  std::string digits = scientific.substr(0, 1) + scientific.substr(2, e_at - 2);
  const int exponent = std::stoi(scientific.substr(e_at + 1));
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int significant = static_cast<int>(digits.size());

  std::string out = negative ? "-" : "";
  if (exponent >= 0 && exponent < 7) {
    const int whole_count = exponent + 1;
    for (int i = 0; i < whole_count; ++i) out += i < significant ? digits[i] : '0';
    if (significant > whole_count) out += "." + digits.substr(whole_count);
    return out;
  }
  if (exponent < 0 && (-exponent - 1) + significant <= 7) {
    return out + "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  out += digits.substr(0, 1);
  if (significant > 1) out += "." + digits.substr(1);
  char exponent_text[16];
  std::snprintf(exponent_text, sizeof exponent_text, "E%c%02d", exponent < 0 ? '-' : '+',
                exponent < 0 ? -exponent : exponent);
  return out + exponent_text;
}

// --- The open file ---------------------------------------------------------------

namespace {

enum class file_mode { closed, writing, reading };

file_mode open_mode = file_mode::closed;

int write_descriptor = -1;
std::string final_name;
std::string temporary_name;
int lines_written = 0;
unsigned temporary_counter = 0;

// Reading: a window of the file, refilled from the descriptor as values are used.
// read_window[read_position] is the first byte not yet read; read_at_end says that
// the window's last byte is the file's last.
constexpr std::size_t normal_read_chunk = 65536;
int read_descriptor = -1;
std::string read_window;
std::size_t read_position = 0;
bool read_at_end = false;
std::size_t read_chunk = normal_read_chunk;

int failing_line = 0;
int failing_errno = 0;

int error_number_for(int errno_value, bool opening_to_read) {
  switch (errno_value) {
    case ENOENT:
      return opening_to_read ? error_file_not_found : error_path_not_found;
    case ENOTDIR:
    case ELOOP:
      return error_path_not_found;
    case EACCES:
    case EPERM:
    case EROFS:
      return error_permission_denied;
    case EMFILE:
    case ENFILE:
      return error_too_many_files;
    default:
      return error_access;
  }
}

// Throws the temporary file away and reports; the previous file stays.
bool fail_writing(int number) {
  discard_file();
  report_runtime_error(number);
  return false;
}

bool write_all(int descriptor, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t count = ::write(descriptor, data, size);
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += count;
    size -= static_cast<std::size_t>(count);
  }
  return true;
}

// A save killed part way leaves its temporary file behind: one whose process no
// longer runs is thrown away before the next save, so they never pile up. The files
// of a program that still runs are left to it.
void remove_stale_temporary_files(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : name.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string file = entry->d_name;
    const std::string suffix = ".tmp";
    if (file.size() <= base.size() + 1 + suffix.size() || file.compare(0, base.size() + 1, base + ".") != 0 ||
        file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) {
      continue;
    }
    // <name>.<pid>.<count>.tmp
    const std::string middle = file.substr(base.size() + 1, file.size() - base.size() - 1 - suffix.size());
    const std::size_t dot = middle.find('.');
    if (dot == 0 || dot == std::string::npos || dot > 10) continue;
    bool digits = true;
    for (char c : middle) digits = digits && (c == '.' || (c >= '0' && c <= '9'));
    if (!digits || middle.find('.', dot + 1) != std::string::npos) continue;
    const long pid = std::strtol(middle.substr(0, dot).c_str(), nullptr, 10);
    if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) continue;
    ::unlink((slash == std::string::npos ? file : folder + file).c_str());
  }
  ::closedir(listing);
}

// Drops the bytes already read and appends up to read_chunk bytes of the file.
// Returns 0, or the error number of a failing read.
int refill_read_window() {
  read_window.erase(0, read_position);
  read_position = 0;
  const std::size_t kept = read_window.size();
  read_window.resize(kept + read_chunk);
  for (;;) {
    const ssize_t count = ::read(read_descriptor, &read_window[kept], read_chunk);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      const int number = error_number_for(errno, false);
      read_window.resize(kept);
      return number;
    }
    read_window.resize(kept + static_cast<std::size_t>(count));
    if (count == 0) read_at_end = true;
    return 0;
  }
}

enum class field_stage { leading_blanks, quoted, rest, trailing_blanks };

// Makes the window hold the whole field of the value at read_position, and the
// byte after it, which tells a CR LF or LF CR from a lone CR or LF: all that the
// value reader looks at, so that it reads the window as it would the whole file.
// The field is scanned as the bytes come, never twice, and never held past
// file_field_limit. Returns 0, 15 "String too long" or the error of a failing read.
int fill_read_window_for(bool text_value) {
  field_stage stage = field_stage::leading_blanks;
  std::size_t scanned = 0;  // bytes of the field so far, counted from read_position
  for (;;) {
    bool ended = false;
    while (!ended && read_position + scanned < read_window.size()) {
      const char c = read_window[read_position + scanned];
      const bool separator = c == ',' || is_line_end(c);
      switch (stage) {
        case field_stage::leading_blanks:
          if (c == ' ' || (text_value && c == '\t')) break;
          if (separator) ended = true;
          else stage = text_value && c == '"' ? field_stage::quoted : field_stage::rest;
          break;
        case field_stage::quoted:
          if (c == '"') stage = field_stage::rest;
          break;
        case field_stage::rest:
          if (separator) ended = true;
          else if (!text_value && c == ' ') stage = field_stage::trailing_blanks;
          break;
        case field_stage::trailing_blanks:
          if (c != ' ') ended = true;  // a separator, or the next value begins here
          break;
      }
      if (!ended) ++scanned;
    }
    if (scanned > file_field_limit) return error_string_too_long;
    if (read_at_end || (ended && read_position + scanned + 2 <= read_window.size())) return 0;
    const int number = refill_read_window();
    if (number != 0) return number;
  }
}

}  // namespace

bool open_file_for_writing(const std::string& name) {
  discard_file();
  remove_stale_temporary_files(name);
  struct stat existing;
  bool keep_mode = false;
  if (::lstat(name.c_str(), &existing) == 0) {
    // A folder of that name cannot be replaced by the file.
    if (S_ISDIR(existing.st_mode)) {
      report_runtime_error(error_access);
      return false;
    }
    // The rename needs only the folder's permission: a save file the player made
    // read-only, or may not write, is refused here instead of being replaced. A link
    // is left out of this; it is replaced, never written through.
    if (S_ISREG(existing.st_mode)) {
      if (::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT) {
        report_runtime_error(error_number_for(errno, false));
        return false;
      }
      keep_mode = true;
    }
  } else if (errno != ENOENT) {
    report_runtime_error(error_number_for(errno, false));
    return false;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = name + "." + std::to_string(::getpid()) + "." +
                                  std::to_string(temporary_counter++) + ".tmp";
    const int descriptor = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0) {
      write_descriptor = descriptor;
      temporary_name = candidate;
      final_name = name;
      lines_written = 0;
      open_mode = file_mode::writing;
      // The file that replaces the old one keeps its permissions, before a byte of
      // the position is in it: a save the player kept private stays private.
      if (keep_mode && ::fchmod(descriptor, existing.st_mode & 0777) != 0) {
        return fail_writing(error_number_for(errno, false));
      }
      return true;
    }
    if (errno != EEXIST) break;
  }
  report_runtime_error(error_number_for(errno, false));
  return false;
}

bool write_file_line(const std::string& line) {
  if (open_mode != file_mode::writing) {
    report_runtime_error(error_bad_file_number);
    return false;
  }
  ++lines_written;
  const std::string data = line + "\r\n";
  if (failing_line != 0 && lines_written == failing_line) {
    write_all(write_descriptor, data.data(), data.size() / 2);
    return fail_writing(error_number_for(failing_errno, false));
  }
  if (!write_all(write_descriptor, data.data(), data.size())) {
    return fail_writing(error_number_for(errno, false));
  }
  return true;
}

bool open_file_for_reading(const std::string& name) {
  discard_file();
  const int descriptor = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    report_runtime_error(error_number_for(errno, true));
    return false;
  }
  // Only a plain file: a folder, a pipe or a device is no save file.
  struct stat status;
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    report_runtime_error(error_access);
    return false;
  }
  read_descriptor = descriptor;
  // The most a window ever holds: a field, the byte after it, and one chunk.
  read_window.clear();
  read_window.reserve(file_field_limit + 2 + read_chunk);
  read_position = 0;
  read_at_end = false;
  open_mode = file_mode::reading;
  return true;
}

bool read_file_text(std::string& value) {
  if (open_mode != file_mode::reading) {
    report_runtime_error(error_bad_file_number);
    return false;
  }
  const int filled = fill_read_window_for(true);
  if (filled != 0) {
    report_runtime_error(filled);
    return false;
  }
  file_read_result_text result = read_text_value(read_window, read_position);
  if (result.error != 0) {
    report_runtime_error(result.error);
    return false;
  }
  value = std::move(result.value);
  return true;
}

bool read_file_number(float& value) {
  if (open_mode != file_mode::reading) {
    report_runtime_error(error_bad_file_number);
    return false;
  }
  const int filled = fill_read_window_for(false);
  if (filled != 0) {
    report_runtime_error(filled);
    return false;
  }
  const file_read_result_number result = read_number_value(read_window, read_position);
  if (result.error != 0) {
    report_runtime_error(result.error);
    return false;
  }
  value = result.value;
  return true;
}

bool close_file() {
  if (open_mode == file_mode::reading) {
    discard_file();
    return true;
  }
  if (open_mode != file_mode::writing) return true;
  // On disk first, then under its name: a crash leaves the old file or the new one.
  if (::fsync(write_descriptor) != 0) return fail_writing(error_number_for(errno, false));
  const int descriptor = write_descriptor;
  write_descriptor = -1;
  if (::close(descriptor) != 0) return fail_writing(error_number_for(errno, false));
  if (::rename(temporary_name.c_str(), final_name.c_str()) != 0) {
    return fail_writing(error_number_for(errno, false));
  }
  const std::size_t slash = final_name.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : final_name.substr(0, slash + 1);
  const int folder_descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_descriptor >= 0) {
    ::fsync(folder_descriptor);  // the rename is done; this only makes it durable sooner
    ::close(folder_descriptor);
  }
  temporary_name.clear();
  open_mode = file_mode::closed;
  return true;
}

void discard_file() {
  if (open_mode == file_mode::writing) {
    if (write_descriptor >= 0) ::close(write_descriptor);
    write_descriptor = -1;
    if (!temporary_name.empty()) ::unlink(temporary_name.c_str());
    temporary_name.clear();
  }
  if (read_descriptor >= 0) ::close(read_descriptor);
  read_descriptor = -1;
  read_window.clear();
  read_window.shrink_to_fit();
  read_position = 0;
  read_at_end = false;
  open_mode = file_mode::closed;
}

void fail_file_write_at_line(int line, int errno_value) {
  failing_line = line;
  failing_errno = errno_value;
}

void read_file_in_chunks_of(std::size_t bytes) { read_chunk = bytes == 0 ? normal_read_chunk : bytes; }
