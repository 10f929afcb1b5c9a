/*
 * Holds the one front end that the core calls through; asking for it before set_front_end aborts
 * with a message.
 */
#include "platform/front_end.h"

#include <cstdio>
#include <cstdlib>

namespace {
front_end* active_front_end = nullptr;
}

void set_front_end(front_end* active) { active_front_end = active; }

front_end& current_front_end() {
  if (active_front_end == nullptr) {
    std::fputs("talvir: no front end was set\n", stderr);
    std::abort();
  }
  return *active_front_end;
}
