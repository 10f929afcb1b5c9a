// SAVE GAME and RESTORE GAME with the save file "TALVSAV.BAS".
#pragma once

void save_game();
void restore_game();

// Every character of an object name is stored moved up by this much: it keeps every
// character a name can hold clear of the double quote and within one byte.
extern const int save_offset;
