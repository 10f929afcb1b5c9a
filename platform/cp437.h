// Code page 437: the glyph of every screen byte, and the byte of a typed character.
#pragma once

// The Unicode character that shows a screen byte. Every byte has a glyph, the
// control codes 1 to 31 and 127 included (so no cell byte reaches a terminal as a
// control character); 0 shows as a blank.
char32_t cp437_glyph(unsigned char byte);

// The screen byte for a typed character: printable ASCII as it is, other characters
// to their byte in 128 to 255 where the code page has them, else -1. The glyphs of
// the control codes do not map back, so a typed symbol never acts as Enter or
// Backspace.
int cp437_byte_for(char32_t character);
