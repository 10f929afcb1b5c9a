#!/usr/bin/env python3
"""The real program's output on older terminal types and on a terminal that takes
no output for a while.

usage: test_terminal_output.py TALVIR_BINARY

- TERM=vt100, whose codes carry padding marks ($<5>): from the name prompt through a
  runtime error dialog to the end prompt, the screen is the one an xterm shows at
  every step, and not one padding mark reaches the terminal. At the end the game's
  screen stays (vt100 has no other screen) and the cursor waits on a fresh row
  below it, where the shell's prompt will come.
- Output stopped (as by a stalled connection) on a terminal that another program
  made non-blocking: what the game draws meanwhile reaches the terminal once it
  takes output again, and the screen is the one drawn without the stop.
- Ctrl+C, SIGTERM or a hang-up while the terminal takes no output at all: the
  program still ends at once, of that signal, with the terminal's modes given back.
The cases run side by side, each in a pty and a folder of its own.
"""

import fcntl
import os
import signal
import sys
import termios
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ptylib  # noqa: E402

from ptylib import COMMAND_PROMPT, NAME_PROMPT, Failed, check, wait_or_fail  # noqa: E402



def shown(s):
    return s.screen.text(), (s.screen.row, s.screen.col)


# Keys and the text that shows when the program is done with them.
TO_THE_END = [
    ("", NAME_PROMPT),
    ("1\r", "Give each command"),
    (" ", COMMAND_PROMPT),
    ("RESTORE GAME\r", "Runtime error 53: File not found"),
    ("c", COMMAND_PROMPT),
    ("QUIT\r", "Press any key to continue"),
]


def play_to_the_end(folder, term):
    """The screens after each step, the bytes written, and the screen after the end."""
    s = ptylib.Session([os.path.join(folder, "talvir")], cwd=folder, term=term)
    try:
        screens = []
        for keys, text in TO_THE_END:
            m = s.mark()
            s.send(keys)
            wait_or_fail(s, text, m)
            s.quiet(80)
            screens.append(shown(s))
        s.send("x")
        check(s.wait_exit(5), "the program did not end after the end prompt", s)
        check(s.exit_description() == "exit 0", "ended with " + s.exit_description())
        return screens, bytes(s.output), s.screen
    finally:
        s.close()


def case_vt100(folder):
    expected, _, _ = play_to_the_end(folder, "xterm-256color")
    screens, output, after = play_to_the_end(folder, "vt100")
    check(b"$<" not in output, "a padding mark reached the terminal")
    for (keys, _), want, got in zip(TO_THE_END, expected, screens):
        check(got == want, "after %r vt100 shows\n%s\ncursor %r; xterm shows\n%s\ncursor %r"
              % (keys, got[0], got[1], want[0], want[1]))
    rows = after.text().split("\n")
    check(rows[23].startswith("Press any key to continue") and rows[24] == "" and (after.row, after.col) == (24, 0),
          "after the end the cursor is at %r over the rows\n%s" % ((after.row, after.col), after.text()))
    return "%d screens as in an xterm, no padding mark; the shell's row below the game" % len(screens)


def stop_output(s, non_blocking):
    if non_blocking:
        flags = fcntl.fcntl(s.slave, fcntl.F_GETFL)
        fcntl.fcntl(s.slave, fcntl.F_SETFL, flags | os.O_NONBLOCK)
    termios.tcflow(s.slave, termios.TCOOFF)


def case_stalled_non_blocking(folder):
    # A command whose turn the game has long finished when the output starts again,
    # so that nothing drawn later can cover what was lost.
    commands = ["READ SIGN"]
    reference = ptylib.Session([os.path.join(folder, "talvir")], cwd=folder)
    try:
        ptylib.reach_command(reference, settle_ms=50)
        for typed in commands:
            m = reference.mark()
            reference.send(typed + "\r")
            wait_or_fail(reference, COMMAND_PROMPT, m)
        reference.quiet(80)
        expected = shown(reference)
    finally:
        reference.close()

    s = ptylib.Session([os.path.join(folder, "talvir")], cwd=folder)
    try:
        ptylib.reach_command(s, settle_ms=50)
        stop_output(s, non_blocking=True)
        for typed in commands:
            s.send(typed + "\r")
        time.sleep(2.0)
        check(s.proc_state() not in (None, "Z"), "the program ended while its output was stopped")
        termios.tcflow(s.slave, termios.TCOON)
        s.wait_for(lambda: shown(s) == expected, 10)
        got = shown(s)
        check(got == expected, "after the stop the screen is\n%s\ncursor %r; expected\n%s\ncursor %r"
              % (got[0], got[1], expected[0], expected[1]))
        return "what was drawn during a stop of the output arrived whole"
    finally:
        s.close()


def ending_while_stalled(folder, number):
    s = ptylib.Session([os.path.join(folder, "talvir")], cwd=folder)
    try:
        ptylib.reach_command(s, settle_ms=50)
        stop_output(s, non_blocking=False)
        s.send("READ SIGN\r")  # the program now waits for the terminal to take its drawing
        time.sleep(0.2)
        started = time.monotonic()
        s.kill_process(number)
        check(s.wait_exit(3), "%s did not end the program while the terminal took no output"
              % signal.Signals(number).name)
        check(s.exit_description() == "signal " + signal.Signals(number).name, "ended with " + s.exit_description())
        check(s.termios_restored(), "the terminal modes were not given back")
        return "ended by %s in %.2f s, modes given back" % (signal.Signals(number).name, time.monotonic() - started)
    finally:
        try:
            termios.tcflow(s.slave, termios.TCOON)
        except termios.error:
            pass
        s.close()


CASES = {
    "vt100_to_the_end": case_vt100,
    "stalled_non_blocking_output": case_stalled_non_blocking,
    "sigint_while_stalled": lambda folder: ending_while_stalled(folder, signal.SIGINT),
    "sigterm_while_stalled": lambda folder: ending_while_stalled(folder, signal.SIGTERM),
    "sighup_while_stalled": lambda folder: ending_while_stalled(folder, signal.SIGHUP),
}


if __name__ == "__main__":
    sys.exit(ptylib.run_cases(CASES, __doc__, "talvir-output-"))
