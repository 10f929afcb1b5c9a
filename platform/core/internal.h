// Pieces the platform core shares among its own files.
#pragma once

#include "platform/front_end.h"

void reset_screen_model();
// Waits however long it takes for the next key and takes it from the queue.
key_text wait_for_any_key();
