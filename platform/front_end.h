// What the platform core needs from whatever shows the screen and collects keys:
// the terminal (the real program) or the headless front end (tests, benchmarks).
#pragma once

#include <string>

// A key as the key check returns it: one character (Enter is "\r", Backspace "\b",
// Tab "\t"), or, for a key that gives no character, a NUL followed by a code byte.
using key_text = std::string;

inline constexpr double wait_forever = -1.0;

class front_end {
 public:
  virtual ~front_end() = default;

  // Monotonic time in seconds (virtual in the headless front end).
  virtual double now_seconds() = 0;
  // Draws the screen if it changed, then waits up to max_wait seconds (wait_forever:
  // until a key comes) for keys, handing each to push_typed_key. Returns early once a
  // key was handed over. key_wanted says that the game cannot go on without a key.
  virtual void pump(double max_wait, bool key_wanted) = 0;
  virtual void beep() = 0;
  // The numbered runtime error dialog; true to go on with the game, false to end it.
  virtual bool ask_runtime_error(int number, const std::string& message) = 0;
  // Ends the program with the exit status; the terminal is restored first.
  [[noreturn]] virtual void exit_program(int status) = 0;
  // Shows the screen as it stands now, without waiting: clear_screen calls it, so
  // what was printed reaches the terminal before it is wiped.
  virtual void present() {}
  // Told of every delay the game asks for (the headless front end adds them up).
  virtual void note_delay(double /*seconds*/) {}
};

// The front end the platform calls; set once by main or by a test.
void set_front_end(front_end* active);
front_end& current_front_end();

// Clears the screen model and the key queue, as at program start. For tests.
void reset_platform_state();
