// The terminal's modes, the signals that must give them back, and writing to the
// terminal. Kept apart from the drawing because the handlers here run at any moment:
// they use only async-signal-safe calls and state made ready in advance.
#pragma once

#include <string>

// Reads the modes the terminal has now, to give them back at the end; false when
// standard output is no terminal.
bool note_found_modes();
// Handlers for the signals that end the program (Ctrl+C, hang-up, SIGTERM, SIGQUIT,
// the crashes) and for those that only wake the main loop (resize, Ctrl+Z, SIGCONT),
// and the pipe that carries the wake-ups. False when no pipe can be made.
bool install_signal_handlers();
// The end of the pipe that the wake-ups arrive on, for poll; each byte is 'W'
// (resized), 'T' (Ctrl+Z) or 'C' (continued).
int wake_up_descriptor();

// The bytes that give the terminal back its own state, written by a handler or at
// the end; made in advance because a handler cannot make them.
void set_restore_sequence(const std::string& sequence);

// Puts the terminal in the game's modes: keys one at a time and unechoed, Ctrl+C,
// Ctrl+Z and the quit key still signals, no processing of what is written.
void take_terminal_modes();
// Writes the restore sequence and gives back the modes found; nothing when the
// terminal is not taken.
void give_back_terminal_modes();
bool terminal_modes_taken();

// Stops the program as Ctrl+Z would by default, until SIGCONT.
void stop_program_here();
// Dies of the signal as if it had never been caught (the shell sees 128 + signal).
[[noreturn]] void die_of_signal(int signal_number);

// Writes all of bytes to standard output; where the terminal takes no more for now
// (a file description that another program made non-blocking) it waits until it does.
void write_to_terminal(const std::string& bytes);
