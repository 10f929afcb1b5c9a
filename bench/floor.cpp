// The floor of the benchmark: the least a curses program does to open the terminal,
// show one prompt and read one answer, echoing each key as the game's line input does.
#include <curses.h>

int main() {
  initscr();
  raw();
  noecho();
  keypad(stdscr, TRUE);
  addstr("YOUR NAME-NUMBER PLEASE? ");
  refresh();
  for (;;) {
    int key = getch();
    if (key == '\r' || key == '\n' || key == ERR) break;
    if (key == KEY_BACKSPACE || key == 127 || key == 8) {
      int row = 0;
      int column = 0;
      getyx(stdscr, row, column);
      if (column > 25) {
        mvaddch(row, column - 1, ' ');
        move(row, column - 1);
      }
    } else if (key >= 32 && key < 127) {
      addch(static_cast<chtype>(key));
    }
    refresh();
  }
  endwin();
  return 0;
}
