/*
 * Plays a test script in place of a terminal. pump hands scripted keys to the keyboard queue only
 * when the game needs a key and none is waiting, and otherwise advances a virtual clock by the
 * requested wait. Keys queued for delays are handed over on the first pump after each new delay.
 * The constructor registers the newest front end as the clear observer, so the screen is saved
 * before every clear_screen. A missing key or dialog answer throws script_exhausted, and
 * exit_program throws program_exit.
 */
#include "platform/headless_front_end.h"

#include "platform/keyboard.h"
#include "platform/screen.h"

namespace {
// set_clear_observer takes a plain function pointer, so the instance is reached through this
// pointer.
headless_front_end* observing = nullptr;

std::vector<key_text> keys_of(const std::string& text) {
  std::vector<key_text> keys;
  // A '\n' becomes Enter ("\r"); every other byte is one key.
  for (char c : text) keys.push_back(c == '\n' ? key_text("\r") : key_text(1, c));
  return keys;
}

void note_clear() {
  if (observing != nullptr) observing->record_clear();
}
}  // namespace

headless_front_end::headless_front_end() {
  observing = this;
  set_clear_observer(note_clear);
}

headless_front_end::~headless_front_end() {
  // An older front end destroyed after a newer one was made leaves the newer one's observer in
  // place.
  if (observing == this) {
    observing = nullptr;
    set_clear_observer(nullptr);
  }
}

void headless_front_end::record_clear() { screens_before_clear_.push_back(screen_text()); }

void headless_front_end::type_keys(const std::string& text) {
  if (!text.empty()) script_.push_back({keys_of(text), false});
}

void headless_front_end::type_line(const std::string& line) { type_keys(line + "\n"); }

void headless_front_end::type_key(const key_text& key) { script_.push_back({{key}, false}); }

void headless_front_end::type_ahead(const std::string& text) {
  for (const key_text& key : keys_of(text)) push_typed_key(key);
}

void headless_front_end::type_burst(const std::string& text) {
  if (!text.empty()) script_.push_back({keys_of(text), true});
}

void headless_front_end::type_during_delay(const std::string& text) {
  if (!text.empty()) keys_for_delays_.push_back(keys_of(text));
}

void headless_front_end::answer_runtime_error(bool go_on) { dialog_answers_.push_back(go_on); }

std::vector<std::string> headless_front_end::screen_rows_text() const {
  std::vector<std::string> rows;
  for (int r = 1; r <= screen_rows; ++r) rows.push_back(the_screen().row_text(r));
  return rows;
}

std::string headless_front_end::screen_text() const {
  std::string all;
  for (const std::string& row : screen_rows_text()) all += row + "\n";
  return all;
}

std::string headless_front_end::trimmed(const std::string& screen) {
  std::string out;
  std::size_t start = 0;
  while (start < screen.size()) {
    std::size_t end = screen.find('\n', start);
    if (end == std::string::npos) end = screen.size();
    std::string line = screen.substr(start, end - start);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
    start = end + 1;
  }
  while (out.size() >= 2 && out[out.size() - 1] == '\n' && out[out.size() - 2] == '\n') out.pop_back();
  if (out == "\n") out.clear();
  return out;
}

double headless_front_end::now_seconds() { return clock_; }

void headless_front_end::pump(double max_wait, bool key_wanted) {
  // Keys typed ahead are taken first; the script is touched only when the queue is empty.
  if (key_wanted && typed_keys_waiting() == 0) {
    if (script_.empty()) {
      throw script_exhausted("the game waits for a key that the script does not hold; screen:\n" +
                             trimmed(screen_text()));
    }
    script_item& item = script_.front();
    // The screen is recorded once per item, at its first hand-over, even when the item spans
    // several waits.
    if (!item_started_) {
      screens_at_input_.push_back(screen_text());
      item_started_ = true;
    }
    // An item not marked whole gives one key per wait: type_line("ab") takes three pumps to hand
    // over 'a', 'b' and "\r".
    const std::size_t handed = item.whole ? item.keys.size() : 1;
    for (std::size_t i = 0; i < handed; ++i) push_typed_key(item.keys[i]);
    item.keys.erase(item.keys.begin(), item.keys.begin() + static_cast<std::ptrdiff_t>(handed));
    if (item.keys.empty()) {
      script_.pop_front();
      item_started_ = false;
    }
    // Returns without moving the clock, so waiting for a scripted key costs no virtual time.
    return;
  }
  // Gives at most one batch per new delay; delay_seconds calls note_delay before its first pump,
  // so the batch arrives in that first slice.
  if (!key_wanted && delays_ > delays_with_keys_ && !keys_for_delays_.empty()) {
    for (const key_text& key : keys_for_delays_.front()) push_typed_key(key);
    keys_for_delays_.pop_front();
    delays_with_keys_ = delays_;
  }
  // wait_forever is negative, so it leaves the clock unchanged.
  if (max_wait > 0) clock_ += max_wait;
}

void headless_front_end::beep() { ++beeps_; }

bool headless_front_end::ask_runtime_error(int number, const std::string& /*message*/) {
  // The number is recorded before the answer check, so it is listed even when the script runs out.
  errors_.push_back(number);
  if (dialog_answers_.empty()) {
    throw script_exhausted("runtime error " + std::to_string(number) +
                           " was reported, and the script holds no answer for its dialog");
  }
  bool go_on = dialog_answers_.front();
  dialog_answers_.pop_front();
  return go_on;
}

void headless_front_end::exit_program(int status) { throw program_exit{status}; }

void headless_front_end::note_delay(double seconds) {
  delayed_ += seconds;
  ++delays_;
}
