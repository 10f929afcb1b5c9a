#!/usr/bin/env python3
"""The real program keeps its screen right through suspends, resizes and hostile names.

usage: test_terminal_screen.py TALVIR_BINARY

- Ctrl+Z stops the program with the terminal given back; after SIGCONT the whole
  screen is drawn again (the emulated screen is wiped while stopped, as a shell
  would overwrite it), and the game goes on.
- 100 window size changes within a second, down to 20 x 5 and back to 80 x 25, leave
  the program running, with the screen it showed before, and taking commands.
- A save file whose object names hold escape sequences, control bytes and C1
  controls: after RESTORE GAME the names are shown, and not one of those bytes
  reaches the terminal as it stands.
The cases run side by side, each in a pty and a folder of its own.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ptylib  # noqa: E402

from ptylib import COMMAND_PROMPT, Failed, check, wait_or_fail  # noqa: E402

SAVE_OFFSET = 100  # the game moves every character of a saved name up by this much



def reach_command(s):
    ptylib.reach_command(s, settle_ms=50)


def command(s, typed):
    m = s.mark()
    s.send(typed + "\r")
    wait_or_fail(s, COMMAND_PROMPT, m)
    s.quiet(50)


def case_suspend(folder):
    s = ptylib.Session([os.path.join(folder, "talvir")])
    try:
        reach_command(s)
        s.send("GET")
        s.quiet(80)
        before = s.screen.text()
        s.send("\x1a")
        check(s.wait_for(lambda: s.proc_state() == "T", 5), "Ctrl+Z did not stop the program", s)
        s.quiet(50)
        check(s.termios_restored(), "the terminal modes are not given back while stopped")
        check(not s.screen.on_alternate and s.screen.mode(25), "alternate screen or hidden cursor while stopped")
        s.screen.wipe()
        s.signal(__import__("signal").SIGCONT)
        check(s.wait_for(lambda: s.screen.text() == before, 5),
              "the screen was not drawn again after the resume; expected:\n%s" % before, s)
        check(s.proc_state() not in (None, "T"), "not running after the resume")
        m = s.mark()
        s.send(" SIGN\r")
        wait_or_fail(s, COMMAND_PROMPT, m)
        s.quiet(50)
        check("GET SIGN" in s.screen.text(), "the line typed before Ctrl+Z was lost", s)
        return "stopped, modes given back, whole screen drawn again, line kept"
    finally:
        s.close()


def case_resizes(folder):
    s = ptylib.Session([os.path.join(folder, "talvir")])
    try:
        reach_command(s)
        before = s.screen.text()
        steps = 100
        sizes = []
        for k in range(steps):
            # Down to 20 x 5 over the first half, back to 80 x 25 over the second.
            t = k / (steps / 2 - 1) if k < steps // 2 else (steps - 1 - k) / (steps / 2 - 1)
            sizes.append((round(80 - 60 * t), round(25 - 20 * t)))
        check(sizes[steps // 2 - 1] == (20, 5) and sizes[-1] == (80, 25), "bad size plan %r" % sizes)
        started = time.monotonic()
        for k, (cols, rows) in enumerate(sizes):
            s.resize(cols, rows)
            deadline = started + (k + 1) * 0.0095
            while time.monotonic() < deadline:
                s.pump(deadline - time.monotonic())
        took = time.monotonic() - started
        check(took < 1.5, "the resizes took %.2f s" % took)
        s.quiet(200)
        check(not s.exited(), "the program ended during the resizes (%s)" % s.exit_description())
        check(s.screen.text() == before, "the screen is not the one shown before the resizes", s)
        command(s, "I")
        check("You carry:  nothing at all" in s.screen.text(), "no answer to a command after the resizes", s)
        return "%d resizes in %.2f s; still running, screen as before, commands answered" % (steps, took)
    finally:
        s.close()


HOSTILE_NAMES = [
    b"\x1b]0;PWNED-TITLE\x07",  # set the window title
    b"\x1b[2J\x1b[31mRED-TEXT",  # clear the screen, red
    b"\x9b6n-C1-CSI",  # a device status query through the C1 CSI byte
    b"\x1bP1$qm-DCS\x1b\\",  # a device control string
    b"BEL\x07BS\x08CR\x0dLF\x0aNUL\x00DEL\x7f",
    b"\x85\x8d\x8e\x90\x9a-C1",  # NEL, RI, SS2, DCS, SCI
    b"\x1b[?1049l\x1b[?25l-MODES",  # leave the alternate screen, hide the cursor
]


def save_file_with(names_in_inventory, names_in_brig):
    def moved(name):
        return b'"' + bytes(c + SAVE_OFFSET for c in name) + b'"'

    empty = moved(b"EMPTY")
    lines = [b"20"]  # the BRIG
    for slot in range(5):
        lines.append(moved(names_in_inventory[slot]) if slot < len(names_in_inventory) else empty)
    for room in range(1, 22):
        for slot in range(15):
            if room == 20 and slot < len(names_in_brig):
                lines.append(moved(names_in_brig[slot]))
            else:
                lines.append(empty)
    lines += [b"0"] * 30
    assert len(lines) == 351
    return b"".join(line + b"\r\n" for line in lines)


def case_hostile_save(folder):
    with open(os.path.join(folder, "TALVSAV.BAS"), "wb") as f:
        f.write(save_file_with(HOSTILE_NAMES[:5], HOSTILE_NAMES[5:]))
    s = ptylib.Session([os.path.join(folder, "talvir")])
    try:
        reach_command(s)
        alternate_before = s.screen.on_alternate
        counts_before = (s.screen.osc_count, s.screen.dcs_count, s.screen.c1_controls, s.screen.c0_other, s.screen.bells)
        m = s.mark()
        s.send("RESTORE GAME\r")
        wait_or_fail(s, COMMAND_PROMPT, m)
        s.quiet(100)
        shown = bytes(s.output[m:])
        text = s.screen.text()
        check("OK" in text, "RESTORE GAME did not answer OK", s)
        check("PWNED-TITLE" in text and "RED-TEXT" in text and "-MODES" in text,
              "the hostile names are not shown", s)
        for raw in (b"\x1b]", b"\x1bP", b"\x1b\\", b"\x07", b"\x00", b"\x0b", b"\x0c", b"\x7f", b"\x1b[31m",
                    b"\x1b[2J", b"\x1b[?1049l", b"\x1b[?25l", b"\x1b[6n"):
            check(raw not in shown, "the bytes %r reached the terminal" % raw)
        try:
            decoded = shown.decode("utf-8")
        except UnicodeDecodeError as bad:
            raise Failed("bytes that are no UTF-8 reached the terminal: %r" % shown[bad.start:bad.end])
        c1 = [hex(ord(ch)) for ch in decoded if 0x80 <= ord(ch) <= 0x9F]
        check(not c1, "C1 controls reached the terminal: %s" % c1)
        counts_after = (s.screen.osc_count, s.screen.dcs_count, s.screen.c1_controls, s.screen.c0_other, s.screen.bells)
        check(counts_after == counts_before,
              "the terminal got control strings (osc, dcs, c1, c0, bel) %r -> %r" % (counts_before, counts_after))
        check(s.screen.mode(25) and s.screen.on_alternate == alternate_before,
              "the names changed the terminal's modes", s)
        return "%d hostile names restored and shown; no raw control byte reached the terminal" % len(HOSTILE_NAMES)
    finally:
        s.close()


CASES = {"suspend_and_resume": case_suspend, "resizes": case_resizes, "hostile_save_file": case_hostile_save}


if __name__ == "__main__":
    sys.exit(ptylib.run_cases(CASES, __doc__, "talvir-screen-"))
