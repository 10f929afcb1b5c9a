// SAVE GAME and RESTORE GAME with the save file "TALVSAV.BAS".
#pragma once

void save_game();
void restore_game();
