// The headless front end: a script of keys, a virtual clock, counted beeps and
// delays, scripted answers to runtime error dialogs. Tests and benchmarks use it.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/front_end.h"

// Thrown by exit_program: the program ended with this status.
struct program_exit {
  int status;
};

// Thrown when the game waits for a key or a dialog answer the script does not hold.
struct script_exhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class headless_front_end : public front_end {
 public:
  headless_front_end();
  ~headless_front_end() override;
  // Script items are handed to the game one at a time, when it waits for a key.
  // Each byte is one key; '\n' stands for Enter.
  void type_keys(const std::string& text);
  // The text, then Enter.
  void type_line(const std::string& line);
  // One key, for instance "\b" (Backspace) or a NUL and a code for a key without a character.
  void type_key(const key_text& key);
  // Keys typed ahead right now, straight into the queue (the 15-key limit applies).
  void type_ahead(const std::string& text);
  // A script item handed over whole in one wait, as a terminal reads a paste or a
  // slow link delivers a run of keys. '\n' stands for Enter.
  void type_burst(const std::string& text);
  // Keys that come while the game pauses: handed over all at once in the first slice
  // of the next delay; the keys of each further call come in a later delay.
  void type_during_delay(const std::string& text);
  // The next runtime error dialog is answered with go on (true) or end (false).
  void answer_runtime_error(bool go_on);

  // The screen as 25 rows of 80 characters, and joined with '\n' after each row.
  std::vector<std::string> screen_rows_text() const;
  std::string screen_text() const;
  // The screen as the game left it each time it first waited for a script item.
  const std::vector<std::string>& screens_at_input() const { return screens_at_input_; }
  // The screen as it stood before each clear_screen since this front end was made.
  const std::vector<std::string>& screens_before_clear() const { return screens_before_clear_; }
  // The rows with trailing blanks removed and empty rows at the end dropped.
  static std::string trimmed(const std::string& screen);

  double clock_seconds() const { return clock_; }
  double delayed_seconds() const { return delayed_; }
  int delay_count() const { return delays_; }
  int beep_count() const { return beeps_; }
  const std::vector<int>& runtime_errors() const { return errors_; }
  std::size_t script_items_left() const { return script_.size(); }

  double now_seconds() override;
  void pump(double max_wait, bool key_wanted) override;
  void beep() override;
  bool ask_runtime_error(int number, const std::string& message) override;
  [[noreturn]] void exit_program(int status) override;
  void note_delay(double seconds) override;
  void record_clear();

 private:
  struct script_item {
    std::vector<key_text> keys;
    bool whole = false;  // handed over in one wait
  };
  std::deque<script_item> script_;
  std::deque<std::vector<key_text>> keys_for_delays_;
  std::deque<bool> dialog_answers_;
  std::vector<std::string> screens_at_input_;
  std::vector<std::string> screens_before_clear_;
  std::vector<int> errors_;
  double clock_ = 0.0;
  double delayed_ = 0.0;
  int delays_ = 0;
  int beeps_ = 0;
  int delays_with_keys_ = 0;  // the delay count when keys_for_delays_ last gave keys
  bool item_started_ = false;
};
