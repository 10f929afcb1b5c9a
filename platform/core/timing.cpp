#include "platform/timing.h"

#include <algorithm>

#include "platform/front_end.h"

// Waits in short slices so the screen stays drawn and typed keys are collected.
void delay_seconds(double seconds) {
  front_end& front = current_front_end();
  front.note_delay(seconds);
  const double end = front.now_seconds() + seconds;
  for (;;) {
    double left = end - front.now_seconds();
    if (left <= 0) return;
    front.pump(std::min(left, delay_slice_seconds), false);
  }
}
