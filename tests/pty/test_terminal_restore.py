#!/usr/bin/env python3
"""The terminal comes back as it was, however the program is stopped.

usage: test_terminal_restore.py TALVIR_BINARY

For Ctrl+C, a hang-up (SIGHUP to the foreground group, and the terminal's far end
really closed, after which the program must end rather than spin), SIGTERM and a
crash (SIGSEGV), in each of the waits of the
game: line input, a delay of the description, the instruction screen's key wait, the
end prompt and the runtime error dialog. After the program is gone the terminal
must have its modes back (termios as before the start), show the main screen (no
alternate screen left on), a visible cursor, reset attributes and no other DEC mode
left changed. The cases run side by side, each in a pty of its own.
"""

import multiprocessing
import os
import shutil
import signal
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ptylib  # noqa: E402

from ptylib import COMMAND_PROMPT, NAME_PROMPT, reach_command, wait_or_fail  # noqa: E402


def reach_line_input(s):
    wait_or_fail(s, NAME_PROMPT, 0)
    s.quiet(30)


def reach_delay(s):
    reach_command(s)
    # Still tied up, E leads into the PASSAGEWAY, whose description pauses 0.3 s
    # after each of its lines: the signal comes while the first pause runs.
    m = s.mark()
    s.send("E\r")
    if not s.wait_for(lambda: len(s.output) > m + 20, 5):
        raise AssertionError("the move printed nothing")
    time.sleep(0.05)


def reach_intro(s):
    wait_or_fail(s, NAME_PROMPT, 0)
    m = s.mark()
    s.send("1\r")
    wait_or_fail(s, "WELCOME TO TALVIR ISLAND", m)
    s.quiet(50)


def reach_end_prompt(s):
    wait_or_fail(s, NAME_PROMPT, 0)
    m = s.mark()
    s.send("1\r QUIT\r")
    wait_or_fail(s, "Press any key to continue", m)
    s.quiet(30)


def reach_error_dialog(s):
    reach_command(s)
    m = s.mark()
    # No save file beside the binary: error 53, "File not found".
    s.send("RESTORE GAME\r")
    wait_or_fail(s, "File not found", m)
    s.quiet(30)


STATES = {
    "line_input": reach_line_input,
    "delay": reach_delay,
    "instruction_screen": reach_intro,
    "end_prompt": reach_end_prompt,
    "error_dialog": reach_error_dialog,
}


def stop_by(s, how):
    if how == "ctrl_c":
        s.send("\x03")
    elif how == "hangup":
        s.signal(signal.SIGHUP)  # what the kernel sends the foreground group on a hang-up
    elif how == "hangup_closed":
        s.hang_up()  # the terminal is gone: the program must end, not spin
    elif how == "sigterm":
        s.kill_process(signal.SIGTERM)
    elif how == "crash":
        s.kill_process(signal.SIGSEGV)


STOPS = ["ctrl_c", "hangup", "hangup_closed", "sigterm", "crash"]


def run_case(case):
    binary, state, how = case
    name = "%s/%s" % (state, how)
    s = ptylib.Session([binary])
    try:
        STATES[state](s)
        if s.exited():
            return name, False, "the program ended before the signal (%s)" % s.exit_description()
        stop_by(s, how)
        if not s.wait_exit(5.0):
            return name, False, "still running 5 s after the signal; state %s" % s.proc_state()
        if how == "hangup_closed":
            return name, True, "%s; ended with its terminal" % s.exit_description()
        problems = []
        if not s.termios_restored():
            problems.append("terminal modes not restored")
        if s.screen.on_alternate:
            problems.append("left on the alternate screen")
        if not s.screen.mode(25):
            problems.append("cursor left hidden")
        if not s.screen.sgr_default:
            problems.append("attributes not reset")
        left = [m for m in s.screen.modes_left_changed() if m not in (25, 1049, 47, 1047)]
        if left:
            problems.append("DEC modes left changed: %s" % left)
        detail = "%s; %s" % (s.exit_description(), "; ".join(problems) or "restored")
        return name, not problems, detail
    except Exception as failure:  # a case that cannot reach its state fails, with the reason
        return name, False, "%s: %s" % (type(failure).__name__, failure)
    finally:
        s.close()


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    folder = tempfile.mkdtemp(prefix="talvir-restore-")
    try:
        # A copy in a folder of its own: the program works in its own folder, and
        # RESTORE GAME there must find no save file.
        binary = os.path.join(folder, "talvir")
        shutil.copy2(sys.argv[1], binary)
        cases = [(binary, state, how) for state in STATES for how in STOPS]
        started = time.monotonic()
        with multiprocessing.get_context("fork").Pool(len(cases)) as pool:
            results = pool.map(run_case, cases, chunksize=1)
        return ptylib.report(results, started)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
