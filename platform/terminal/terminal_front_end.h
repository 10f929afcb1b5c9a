// The real program's front end: draws the text screen model in the terminal with the
// terminal's own codes (from terminfo) and reads the keys from standard input.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/front_end.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/screen_painter.h"
#include "platform/terminal/terminal_profile.h"
#include "platform/text_screen.h"

class terminal_front_end : public front_end {
 public:
  // Takes over the terminal on standard input and output. On failure returns false
  // with the reason in error, and the terminal is left as it was.
  bool start(std::string& error);

  double now_seconds() override;
  void pump(double max_wait, bool key_wanted) override;
  void beep() override;
  bool ask_runtime_error(int number, const std::string& message) override;
  [[noreturn]] void exit_program(int status) override;
  void present() override;

 private:
  // A runtime error dialog drawn over the screen model.
  struct dialog_box {
    bool shown = false;
    int top = 0;
    int left = 0;
    int height = 0;
    int width = 0;
    int cursor_row = 0;
    int cursor_column = 0;
    std::array<std::string, 7> rows;
  };

  void draw();
  void draw_size_notice(std::string& out);
  unsigned char wanted_cell(int row, int column) const;
  void handle_wake_ups();
  void suspend_program();
  void take_size();
  // Waits up to timeout_ms (negative: without limit) for input or a wake-up and
  // hands over the keys that came; true when the time ran out with nothing to do.
  bool wait_for_input(int timeout_ms);
  void read_input();
  void hand_over(const key_text& key);
  void take_dialog_key(const key_text& key);

  bool utf8_ = true;
  int lines_ = screen_rows;
  int columns_ = screen_columns;
  bool too_small_ = false;
  bool notice_shown_ = false;
  bool full_repaint_ = false;
  bool enter_again_ = false;  // send the codes that take the screen before the next drawing

  terminal_profile profile_;
  screen_painter painter_;
  std::uint64_t drawn_change_count_ = ~std::uint64_t{0};
  std::uint64_t drawn_scroll_count_ = 0;
  std::uint64_t drawn_clear_count_ = 0;

  key_decoder decoder_;
  bool paused_ = false;
  bool key_handed_over_ = false;

  dialog_box dialog_;
  int dialog_answer_ = 0;  // 1 go on, 2 end, 0 none yet
};
