/*
 * Keeps the one text screen model that the printing and cursor calls change, and involves the
 * front end when the screen is cleared or a beep is asked for.
 */
#include "platform/screen.h"

#include "platform/core/internal.h"
#include "platform/front_end.h"

namespace {
text_screen screen_model;
void (*clear_observer)() = nullptr;
}  // namespace

text_screen& the_screen() { return screen_model; }

void clear_screen() {
  if (clear_observer != nullptr) clear_observer();
  // The observer and present both run while the model still holds the old contents, which are
  // blanked only afterwards.
  current_front_end().present();
  screen_model.clear();
}

void set_clear_observer(void (*observer)()) { clear_observer = observer; }
void locate_cursor(int row, int column) { screen_model.locate(row, column); }
void print_text(const std::string& text) { screen_model.print(text, false); }
void print_line(const std::string& text) { screen_model.print(text, true); }
void end_line() { screen_model.end_line(); }
void sound_beep() { current_front_end().beep(); }

void reset_screen_model() { screen_model = text_screen(); }
