// Turns the bytes a terminal sends for typed keys into the keys of the game:
// Enter "\r", Backspace "\b", Tab "\t", a character as its one code page 437 byte,
// and a key that gives no character as a NUL followed by a code byte. Pure, so that
// it can be tested without a terminal.
#pragma once

#include <cstddef>
#include <string>

#include "platform/cp437.h"
#include "platform/front_end.h"

// Code bytes of the keys that give no character: control bytes keep their own value
// (Ctrl+S is "\0\x13", Esc "\0\x1b"); the keys that terminals send as escape
// sequences get the PC's scan codes; anything else is code 0.
namespace key_code {
inline constexpr unsigned char unknown = 0;
inline constexpr unsigned char interrupt = 0x03;  // Ctrl+C
inline constexpr unsigned char pause = 0x13;      // Ctrl+S
inline constexpr unsigned char suspend = 0x1a;    // Ctrl+Z
inline constexpr unsigned char escape = 0x1b;
inline constexpr unsigned char f1 = 59;  // F1 to F10 are 59 to 68
inline constexpr unsigned char home = 71;
inline constexpr unsigned char up = 72;
inline constexpr unsigned char page_up = 73;
inline constexpr unsigned char left = 75;
inline constexpr unsigned char right = 77;
inline constexpr unsigned char end = 79;
inline constexpr unsigned char down = 80;
inline constexpr unsigned char page_down = 81;
inline constexpr unsigned char insert = 82;
inline constexpr unsigned char del = 83;
inline constexpr unsigned char f11 = 133;
inline constexpr unsigned char f12 = 134;
}  // namespace key_code

inline key_text no_character_key(unsigned char code) { return key_text{'\0', static_cast<char>(code)}; }

class key_decoder {
 public:
  // utf8: the terminal sends UTF-8; otherwise bytes from 128 up are keys that give
  // no known character.
  explicit key_decoder(bool utf8 = true) : utf8_(utf8) {}

  // Decodes the bytes, calling emit(key_text) for each whole key. The start of a
  // sequence that the bytes do not complete is kept for the next call.
  template <class emit_function>
  void feed(const char* bytes, std::size_t count, emit_function&& emit) {
    pending_.append(bytes, count);
    std::size_t used = 0;
    while (used < pending_.size()) {
      const std::size_t length = decode_one(used, emit);
      if (length == 0) break;  // incomplete: wait for more bytes
      used += length;
    }
    pending_.erase(0, used);
  }

  // True while the start of an escape sequence or of a UTF-8 character waits for
  // the rest; the caller waits a moment, then calls flush.
  bool incomplete() const { return !pending_.empty(); }

  // The rest did not come: a lone Esc is the Esc key; the remains of a longer
  // sequence are one key that gives no character; a cut UTF-8 character is dropped.
  template <class emit_function>
  void flush(emit_function&& emit) {
    if (pending_.empty()) return;
    const unsigned char first = static_cast<unsigned char>(pending_[0]);
    if (first == 0x1b) {
      emit(no_character_key(pending_.size() == 1 ? key_code::escape : key_code::unknown));
    }
    pending_.clear();
  }

 private:
  static constexpr std::size_t longest_sequence = 32;

  // Decodes the key that starts at pending_[at]; returns the bytes it took, or 0
  // when the bytes end before the key does.
  template <class emit_function>
  std::size_t decode_one(std::size_t at, emit_function& emit) {
    const unsigned char byte = static_cast<unsigned char>(pending_[at]);
    const std::size_t left = pending_.size() - at;
    if (byte == '\r' || byte == '\n') return emit_key(key_text("\r"), emit);
    if (byte == 0x7f || byte == 0x08) return emit_key(key_text("\b"), emit);
    if (byte == '\t') return emit_key(key_text("\t"), emit);
    if (byte == 0x1b) return decode_escape(at, emit);
    if (byte < 0x20) return emit_key(no_character_key(byte), emit);
    if (byte < 0x7f) return emit_key(key_text(1, static_cast<char>(byte)), emit);
    if (!utf8_) return emit_key(no_character_key(key_code::unknown), emit);

    std::size_t length;
    char32_t character;
    if (byte >= 0xc2 && byte <= 0xdf) {
      length = 2;
      character = byte & 0x1f;
    } else if (byte >= 0xe0 && byte <= 0xef) {
      length = 3;
      character = byte & 0x0f;
    } else if (byte >= 0xf0 && byte <= 0xf4) {
      length = 4;
      character = byte & 0x07;
    } else {
      return 1;  // not the start of a character: dropped
    }
    for (std::size_t i = 1; i < length; ++i) {
      if (i >= left) return 0;
      const unsigned char next = static_cast<unsigned char>(pending_[at + i]);
      if ((next & 0xc0) != 0x80) return i;  // broken character: dropped
      character = (character << 6) | (next & 0x3f);
    }
    const bool overlong = (length == 3 && character < 0x800) || (length == 4 && character < 0x10000);
    if (overlong || character > 0x10ffff || (character >= 0xd800 && character <= 0xdfff)) return length;
    const int cp437 = cp437_byte_for(character);
    if (cp437 < 0) {
      emit(no_character_key(key_code::unknown));
    } else {
      emit(key_text(1, static_cast<char>(cp437)));
    }
    return length;
  }

  template <class emit_function>
  std::size_t emit_key(const key_text& key, emit_function& emit) {
    emit(key);
    return 1;
  }

  // ESC [ ... final (CSI), ESC O x (SS3), or ESC with another key (Alt+key).
  template <class emit_function>
  std::size_t decode_escape(std::size_t at, emit_function& emit) {
    const std::size_t left = pending_.size() - at;
    if (left < 2) return 0;
    const unsigned char kind = static_cast<unsigned char>(pending_[at + 1]);
    if (kind == 'O') {
      if (left < 3) return 0;
      emit(no_character_key(ss3_code(static_cast<unsigned char>(pending_[at + 2]))));
      return 3;
    }
    if (kind != '[') {
      // Alt with a printable key is one key that gives no character; before any
      // other byte the Esc was typed on its own.
      if (kind >= 0x20 && kind < 0x7f) {
        emit(no_character_key(key_code::unknown));
        return 2;
      }
      emit(no_character_key(key_code::escape));
      return 1;
    }
    // Parameter bytes 0x30-0x3f, intermediates 0x20-0x2f, then a final 0x40-0x7e.
    for (std::size_t i = 2; i < left; ++i) {
      const unsigned char c = static_cast<unsigned char>(pending_[at + i]);
      if (c >= 0x40 && c <= 0x7e) {
        emit(no_character_key(csi_code(at + 2, at + i, c)));
        return i + 1;
      }
      if (c < 0x20 || c > 0x3f || i >= longest_sequence) {
        // Not a sequence a key sends: take what came so far as one unknown key.
        emit(no_character_key(key_code::unknown));
        return i;
      }
    }
    return 0;
  }

  static unsigned char ss3_code(unsigned char final) {
    switch (final) {
      case 'A': return key_code::up;
      case 'B': return key_code::down;
      case 'C': return key_code::right;
      case 'D': return key_code::left;
      case 'H': return key_code::home;
      case 'F': return key_code::end;
      case 'P': case 'Q': case 'R': case 'S': return static_cast<unsigned char>(key_code::f1 + (final - 'P'));
      default: return key_code::unknown;
    }
  }

  unsigned char csi_code(std::size_t from, std::size_t to, unsigned char final) const {
    if (final != '~') return ss3_code(final);  // the same letters, with modifiers or not
    int first = 0;
    for (std::size_t i = from; i < to && pending_[i] >= '0' && pending_[i] <= '9'; ++i) {
      first = first * 10 + (pending_[i] - '0');
      if (first > 1000) return key_code::unknown;
    }
    switch (first) {
      case 1: case 7: return key_code::home;
      case 2: return key_code::insert;
      case 3: return key_code::del;
      case 4: case 8: return key_code::end;
      case 5: return key_code::page_up;
      case 6: return key_code::page_down;
      case 11: case 12: case 13: case 14: case 15:
        return static_cast<unsigned char>(key_code::f1 + (first - 11));
      case 17: case 18: case 19: case 20: case 21:
        return static_cast<unsigned char>(key_code::f1 + 5 + (first - 17));
      case 23: return key_code::f11;
      case 24: return key_code::f12;
      default: return key_code::unknown;
    }
  }

  bool utf8_;
  std::string pending_;
};
