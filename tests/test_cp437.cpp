// The code page 437 table: the glyph of every screen byte and the byte of a typed
// character.
#include <gtest/gtest.h>

#include <set>

#include "platform/cp437.h"

namespace {

struct glyph_case {
  unsigned char byte;
  char32_t glyph;
};

TEST(cp437, known_glyphs) {
  const glyph_case cases[] = {
      {0x00, U' '},      {0x01, U'\u263A'}, {0x07, U'\u2022'}, {0x08, U'\u25D8'}, {0x0A, U'\u25D9'},
      {0x0D, U'\u266A'}, {0x1B, U'\u2190'}, {0x1F, U'\u25BC'}, {0x20, U' '},      {0x41, U'A'},
      {0x7E, U'~'},      {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0x9E, U'\u20A7'}, {0xB0, U'\u2591'},
      {0xB3, U'\u2502'}, {0xC9, U'\u2554'}, {0xDB, U'\u2588'}, {0xE1, U'\u00DF'}, {0xE6, U'\u00B5'},
      {0xFA, U'\u00B7'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
  };
  for (const glyph_case& c : cases) {
    EXPECT_EQ(cp437_glyph(c.byte), c.glyph) << "byte " << int{c.byte};
  }
}

// No byte may reach a terminal as a control character, and no two bytes look alike.
TEST(cp437, every_glyph_is_printable_and_distinct) {
  std::set<char32_t> seen;
  for (int byte = 1; byte < 256; ++byte) {
    const char32_t glyph = cp437_glyph(static_cast<unsigned char>(byte));
    EXPECT_GE(glyph, U' ') << "byte " << byte;
    EXPECT_FALSE(glyph >= 0x7F && glyph <= 0x9F) << "byte " << byte;
    EXPECT_TRUE(seen.insert(glyph).second) << "byte " << byte << " repeats a glyph";
  }
}

TEST(cp437, typed_characters_map_back_to_their_bytes) {
  for (int byte = 0x20; byte < 256; ++byte) {
    if (byte == 0x7F) continue;
    EXPECT_EQ(cp437_byte_for(cp437_glyph(static_cast<unsigned char>(byte))), byte) << "byte " << byte;
  }
}

// A typed symbol that stands for a control code (the note that is byte 13, the
// bullet that is byte 7) must not act as Enter or reach the game as a control byte.
TEST(cp437, characters_without_a_printable_byte_map_to_none) {
  const char32_t none[] = {U'\r', U'\b', U'\t', U'\x1b', U'\x7f', U'\u0085', U'\u009b', U'\u266A',
                           U'\u263A', U'\u2022', U'\u2302', U'\u20AC', U'\u4E2D', U'\U0001F600'};
  for (char32_t c : none) {
    EXPECT_EQ(cp437_byte_for(c), -1) << "character " << static_cast<unsigned long>(c);
  }
}

}  // namespace
