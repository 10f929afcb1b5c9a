#!/usr/bin/env python3
"""The real program in a pseudo-terminal, next to a floor and a peer.

usage: pty_bench.py GAME FLOOR PEER [--runs N] [--wait-seconds S]

GAME is the game's binary, FLOOR the minimal curses program (bench/floor.cpp), PEER
another text adventure (Debian's bsdgames adventure). Each runs in an 80 x 25 pty
with TERM=xterm-256color. Prints plain 'name: value' lines: bytes written per typed
key, per Backspace and per whole turn (against the characters the turn prints), the
time from start to the first prompt, the peak resident memory (VmHWM), the CPU used
while waiting, and the goals as ratios side by side.
"""

import argparse
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "pty"))
import ptylib  # noqa: E402

NAME_PROMPT = "YOUR NAME-NUMBER PLEASE? "
COMMAND_PROMPT = "COMMAND? "
INTRO_TITLE = "WELCOME TO TALVIR ISLAND"
END_PROMPT = "Press any key to continue"
FLOOR_PROMPT = "YOUR NAME-NUMBER PLEASE? "
PEER_FIRST_PROMPT = "Would you like instructions?"
PEER_ROAD = "end of a road"

figures = []


def put(name, value):
    figures.append((name, value))
    if isinstance(value, float):
        value = ("%.3f" % value).rstrip("0").rstrip(".") if value == value else "n/a"
    print("%s: %s" % (name, value), flush=True)


class Game:
    """A copy of the game's binary in a folder of its own (it saves beside itself)."""

    def __init__(self, binary):
        self.folder = tempfile.mkdtemp(prefix="talvir-bench-")
        self.binary = os.path.join(self.folder, "talvir")
        shutil.copy2(binary, self.binary)

    def start(self):
        return ptylib.Session([self.binary])

    def cleanup(self):
        shutil.rmtree(self.folder, ignore_errors=True)


def must(ok, what):
    if not ok:
        raise RuntimeError("timed out waiting for " + what)


def wait_prompt(s, text, since, timeout=10.0, settle_ms=60):
    must(s.expect(text, timeout, since), repr(text))
    s.quiet(settle_ms)


def game_to_command(s):
    wait_prompt(s, NAME_PROMPT, 0)
    m = s.mark()
    s.send("1\r")
    wait_prompt(s, INTRO_TITLE, m)
    s.send(" ")
    wait_turn_end(s, COMMAND_PROMPT, 450)


def peer_to_command(s):
    wait_prompt(s, PEER_FIRST_PROMPT, 0)
    m = s.mark()
    s.send("no\r")
    wait_prompt(s, PEER_ROAD, m, settle_ms=150)


def type_keys(s, text, settle_ms=60):
    for ch in text:
        s.send(ch)
        s.quiet(settle_ms)


def key_cost(s, key, settle_ms=150):
    m = s.mark()
    s.send(key)
    s.quiet(settle_ms)
    return s.mark() - m


def at_prompt(s, prompt):
    """The cursor stands right after the prompt, at the start of its row."""
    row = "".join(s.screen.cells[s.screen.row])
    return row.startswith(prompt) and s.screen.col == len(prompt) and not row[len(prompt):].strip()


def wait_turn_end(s, prompt, settle_ms, timeout=15.0):
    # A repaint can write the prompt's text too, and the game pauses 0.3 s between the
    # lines of a description: the turn is over when the cursor waits after a fresh
    # prompt and nothing more comes for longer than such a pause.
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        s.wait_for(lambda: at_prompt(s, prompt), max(0.0, end - time.monotonic()))
        if s.quiet(settle_ms, timeout=max(0.1, end - time.monotonic())) and at_prompt(s, prompt):
            return
    raise RuntimeError("the turn did not end at a fresh %r" % prompt)


def turn_cost(s, command, prompt, settle_ms):
    """Bytes written from Enter to the next prompt, and the characters that shows.

    The characters are counted on the screen once the turn is over: every row below
    the row of the command just typed, up to the cursor on the last one, plus one
    per line end (the command's own line end included). Blanks at the ends of rows
    are not counted, which makes the goal a little stricter than the game's own count.
    """
    type_keys(s, command)
    typed_row = "".join(s.screen.cells[s.screen.row]).rstrip()
    m = s.mark()
    s.send("\r")
    if prompt is None:
        s.quiet(settle_ms)
    else:
        wait_turn_end(s, prompt, settle_ms)
    out = s.mark() - m
    rows = ["".join(cells) for cells in s.screen.cells]
    last = s.screen.row
    first = 0
    for r in range(last - 1, -1, -1):
        if rows[r].rstrip() == typed_row:
            first = r + 1
            break
    chars = 1  # the line end of the command's own row
    for r in range(first, last + 1):
        chars += s.screen.col if r == last else len(rows[r].rstrip()) + 1
    return out, chars, s.screen.scrolls


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else float("nan")


def time_to_prompt(start, prompt):
    """From the exec of the program to its first prompt on the terminal; VmHWM; the CPU
    used until the prompt showed (which, unlike the time, the machine's load leaves alone)."""
    s = start()
    try:
        must(s.expect(prompt, 10.0), repr(prompt))
        elapsed = (time.monotonic() - s.exec_time) * 1000.0
        cpu = s.cpu_ns()
        s.quiet(100)
        return elapsed, s.vm_hwm_kb(), cpu / 1e6 if cpu is not None else None
    finally:
        s.close()


def measure_interaction(name, start, to_command, prompt, turns, settle_ms):
    """Key, Backspace and turn costs at the command prompt; peak memory at the end."""
    s = start()
    try:
        to_command(s)
        put(name + "_key_bytes", key_cost(s, "x"))
        put(name + "_backspace_bytes", key_cost(s, "\x7f"))
        for label, command in turns:
            scrolls_before = s.screen.scrolls
            out, chars, scrolls_after = turn_cost(s, command, prompt, settle_ms)
            scrolled = scrolls_after - scrolls_before
            put("%s_turn_%s_bytes" % (name, label), out)
            put("%s_turn_%s_chars" % (name, label), chars)
            put("%s_turn_%s_scrolled_rows" % (name, label), scrolled)
            put("%s_turn_%s_bytes_per_char" % (name, label), out / chars if chars else float("nan"))
        put(name + "_peak_rss_after_turns_kb", s.vm_hwm_kb())
    finally:
        s.close()


def waiting_sessions(game, floor_start, peer_start):
    """Every waiting state at once, then the CPU each used over the same seconds."""
    states = []

    def game_command():
        s = game.start()
        game_to_command(s)
        return s

    def game_intro():
        s = game.start()
        wait_prompt(s, NAME_PROMPT, 0)
        m = s.mark()
        s.send("1\r")
        wait_prompt(s, INTRO_TITLE, m, settle_ms=150)
        return s

    def game_end_prompt():
        s = game.start()
        game_to_command(s)
        m = s.mark()
        s.send("QUIT\r")
        wait_prompt(s, END_PROMPT, m, settle_ms=150)
        return s

    def game_error_dialog():
        s = game.start()
        game_to_command(s)
        m = s.mark()
        s.send("RESTORE GAME\r")
        wait_prompt(s, "53", m, settle_ms=150)
        return s

    def game_name_prompt():
        s = game.start()
        wait_prompt(s, NAME_PROMPT, 0, settle_ms=150)
        return s

    def floor_prompt():
        s = floor_start()
        wait_prompt(s, FLOOR_PROMPT, 0, settle_ms=150)
        return s

    def peer_command():
        s = peer_start()
        peer_to_command(s)
        return s

    makers = [
        ("game_wait_command", game_command),
        ("game_wait_name_prompt", game_name_prompt),
        ("game_wait_instruction_screen", game_intro),
        ("game_wait_end_prompt", game_end_prompt),
        ("game_wait_error_dialog", game_error_dialog),
        ("floor_wait_prompt", floor_prompt),
        ("peer_wait_command", peer_command),
    ]
    for label, make in makers:
        s = make()
        states.append((label, s, time.monotonic(), s.cpu_ns()))
    return states


def finish_waiting(states, seconds):
    end = states[-1][2] + seconds
    while time.monotonic() < end:
        for _, s, _, _ in states:
            s.pump(0)
        time.sleep(0.05)
    results = {}
    for label, s, t0, c0 in states:
        c1 = s.cpu_ns()
        wall = time.monotonic() - t0
        percent = (c1 - c0) / 1e9 / wall * 100.0 if c1 is not None and c0 is not None else float("nan")
        results[label] = percent
        put(label + "_cpu_percent", percent)
        put(label + "_wait_seconds", wall)
        put(label + "_still_running", "yes" if not s.exited() else "no")
        s.close()
    return results


def goal(name, met, figure):
    put("goal_" + name, "%s (%s)" % ("met" if met else "MISSED", figure))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("floor")
    parser.add_argument("peer")
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--wait-seconds", type=float, default=10.0)
    args = parser.parse_args()

    game = Game(args.game)
    peer_available = os.path.exists(args.peer)

    def floor_start():
        return ptylib.Session([args.floor])

    def peer_start():
        return ptylib.Session([args.peer])

    try:
        # Start to the first prompt, interleaved so that the three share the machine's mood.
        starts = {"game": [], "floor": [], "peer": []}
        memory = {"game": [], "floor": [], "peer": []}
        start_cpu = {"game": [], "floor": [], "peer": []}
        for _ in range(args.runs):
            for name, start, prompt in (
                ("game", game.start, NAME_PROMPT),
                ("floor", floor_start, FLOOR_PROMPT),
                ("peer", peer_start, PEER_FIRST_PROMPT),
            ):
                if name == "peer" and not peer_available:
                    continue
                ms, kb, cpu_ms = time_to_prompt(start, prompt)
                starts[name].append(ms)
                memory[name].append(kb)
                start_cpu[name].append(cpu_ms)
        for name in ("game", "floor", "peer"):
            put(name + "_start_to_prompt_ms", median(starts[name]))
            put(name + "_start_to_prompt_ms.runs", " ".join("%.1f" % v for v in starts[name]) or "n/a")
            put(name + "_start_to_prompt_min_ms", min(starts[name]) if starts[name] else float("nan"))
            put(name + "_start_cpu_ms", median(start_cpu[name]))
            put(name + "_peak_rss_at_prompt_kb", median(memory[name]))

        # The game: a typical turn (I in the BRIG on turn 2, the screen not yet full),
        # then turns on a full screen, which scroll rows 1 to 24.
        measure_interaction(
            "game",
            game.start,
            game_to_command,
            COMMAND_PROMPT,
            [("typical", "I"), ("second", "READ SIGN"), ("scrolling", "I"), ("scrolling_failed_move", "N")],
            settle_ms=450,
        )
        s = floor_start()
        try:
            wait_prompt(s, FLOOR_PROMPT, 0)
            put("floor_key_bytes", key_cost(s, "x"))
            put("floor_backspace_bytes", key_cost(s, "\x7f"))
        finally:
            s.close()
        if peer_available:
            measure_interaction(
                "peer", peer_start, peer_to_command, None, [("typical", "east"), ("second", "inventory")],
                settle_ms=300,
            )

        waits = finish_waiting(waiting_sessions(game, floor_start, peer_start), args.wait_seconds)
    finally:
        game.cleanup()

    f = dict(figures)
    floor_start_ms = f["floor_start_to_prompt_ms"]
    game_start_ms = f["game_start_to_prompt_ms"]
    goal("key_bytes", f["game_key_bytes"] == 1, "%s bytes, goal 1" % f["game_key_bytes"])
    goal("backspace_bytes", f["game_backspace_bytes"] <= 3, "%s bytes, goal <= 3" % f["game_backspace_bytes"])
    for label in ("typical", "second", "scrolling", "scrolling_failed_move"):
        out = f["game_turn_%s_bytes" % label]
        chars = f["game_turn_%s_chars" % label]
        limit = 1.25 * chars + 16
        goal(
            "turn_%s_bytes" % label,
            out <= limit,
            "%d bytes for %d characters, goal <= %.0f, %.2f x the characters" % (out, chars, limit, out / chars),
        )
    for label in (
        "game_wait_command",
        "game_wait_name_prompt",
        "game_wait_instruction_screen",
        "game_wait_end_prompt",
        "game_wait_error_dialog",
    ):
        goal(label + "_cpu", waits[label] < 1.0, "%.3f %% of a core, goal < 1 %%" % waits[label])
    ratio = game_start_ms / floor_start_ms
    goal("start_to_prompt", ratio <= 1.2,
         "%.1f ms against the floor's %.1f ms: %.2f x, goal <= 1.2 x" % (game_start_ms, floor_start_ms, ratio))
    # The goal is the time to the prompt; the CPU used until then is shown beside it.
    put("start_cpu_ratio_to_floor", f["game_start_cpu_ms"] / f["floor_start_cpu_ms"])
    game_kb = f["game_peak_rss_at_prompt_kb"]
    floor_kb = f["floor_peak_rss_at_prompt_kb"]
    goal("peak_memory_at_prompt", game_kb <= 1.1 * floor_kb,
         "%d kB against the floor's %d kB: %.2f x, goal <= 1.1 x" % (game_kb, floor_kb, game_kb / floor_kb))
    after_kb = f["game_peak_rss_after_turns_kb"]
    goal("peak_memory_after_turns", after_kb <= 1.1 * floor_kb,
         "%d kB against the floor's %d kB: %.2f x, goal <= 1.1 x" % (after_kb, floor_kb, after_kb / floor_kb))


if __name__ == "__main__":
    main()
