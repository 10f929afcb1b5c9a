// The fixed data of the puzzle verbs that others may look at: the sign texts.
#pragma once

#include "game/world.h"

inline constexpr int sign_line_count = 4;

// The four lines of the sign in a room, or nullptr for a room without a sign text.
const text* sign_lines(number room);
