#!/usr/bin/env python3
"""The real program takes a paste whole at a prompt that waits for it.

usage: test_terminal_paste.py TALVIR_BINARY

- A 40-character name written in one write at the name prompt shows whole.
- Two commands and their Enters written in one write at the first COMMAND? prompt
  both run: the second one's keys wait while the first runs.
- Keys typed while a description pauses still stop at 15: of 20, the first 15
  reach the next prompt.
The cases run side by side, each in a pty and a folder of its own.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ptylib  # noqa: E402

from ptylib import COMMAND_PROMPT, NAME_PROMPT, Failed, check, wait_or_fail  # noqa: E402



def case_pasted_name(folder):
    s = ptylib.Session([os.path.join(folder, "talvir")])
    try:
        wait_or_fail(s, NAME_PROMPT, 0)
        s.quiet(30)
        name = "0123456789abcdefghijABCDEFGHIJ-+*/=<>()!"
        assert len(name) == 40
        s.send(name)
        shown = NAME_PROMPT + name
        check(s.wait_for(lambda: s.screen.row_text(0) == shown, 5),
              "the name row is not %r" % shown, s)
        s.quiet(100)
        check(s.screen.row_text(0) == shown, "the name row changed after the paste", s)
        return "all 40 pasted characters shown"
    finally:
        s.close()


def case_two_pasted_commands(folder):
    s = ptylib.Session([os.path.join(folder, "talvir")])
    try:
        ptylib.reach_command(s, settle_ms=50)
        s.send("READ SIGN\rINVENTORY\r")
        # Both commands answered, and the prompt of the turn after them shown.
        answered = "COMMAND? INVENTORY\nYou carry:  nothing at all"

        def both_ran():
            text = s.screen.text()
            return answered in text and text.rstrip().endswith(COMMAND_PROMPT.rstrip())

        check(s.wait_for(both_ran, 10), "INVENTORY was not answered after READ SIGN", s)
        s.quiet(100)
        text = s.screen.text()
        sign = text.find("I hide on this ship, but no human am I;")
        check(0 <= sign < text.find(answered), "the BRIG's sign was not read before INVENTORY", s)
        return "READ SIGN and INVENTORY both ran"
    finally:
        s.close()


def case_keys_typed_during_a_pause(folder):
    s = ptylib.Session([os.path.join(folder, "talvir")])
    try:
        ptylib.reach_command(s, settle_ms=50)
        # Still tied up, E leads into the PASSAGEWAY, whose description pauses 0.3 s
        # after each of its lines: the keys come while the first pause runs.
        m = s.mark()
        s.send("E\r")
        check(s.wait_for(lambda: len(s.output) > m + 20, 5), "the move printed nothing", s)
        time.sleep(0.05)
        m = s.mark()
        s.send("ABCDEFGHIJKLMNOPQRST")
        wait_or_fail(s, COMMAND_PROMPT, m)
        s.quiet(150)
        last = [row for row in s.screen.text().split("\n") if row][-1]
        check(last == COMMAND_PROMPT + "ABCDEFGHIJKLMNO", "the prompt row is %r, not the first 15 keys" % last, s)
        return "of 20 keys typed during a pause the first 15 reached the prompt"
    finally:
        s.close()


CASES = {
    "pasted_name": case_pasted_name,
    "two_pasted_commands": case_two_pasted_commands,
    "keys_typed_during_a_pause": case_keys_typed_during_a_pause,
}


if __name__ == "__main__":
    sys.exit(ptylib.run_cases(CASES, __doc__, "talvir-paste-"))
