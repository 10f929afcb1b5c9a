// The text screen operations that the game calls.
#pragma once

#include <string>

#include "platform/text_screen.h"

text_screen& the_screen();

void clear_screen();
void locate_cursor(int row, int column);
// A text without ending the line.
void print_text(const std::string& text);
// A text followed by a line end; print_line("") just ends the line.
void print_line(const std::string& text);
void end_line();
// 900 Hz for about 0.27 s where there is sound; the headless front end counts it.
void sound_beep();

// Called by clear_screen just before the screen is cleared (the headless front end
// keeps what the screen showed).
void set_clear_observer(void (*observer)());
