"""Runs a program in a pseudo-terminal, as an interactive shell would, and watches it.

The program gets a new pty (80 x 25 and TERM=xterm-256color unless told otherwise).
It runs in its own process group, in the foreground of a new session whose leader is
a small waiting parent: so Ctrl+Z stops it for real (a group without a parent
outside it, in the same session, would have the kernel discard its SIGTSTP).
Standard library only.
"""

import fcntl
import multiprocessing
import os
import select
import shutil
import signal
import struct
import sys
import tempfile
import termios
import time

import vt


def set_window(fd, cols, rows):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))


class Session:
    def __init__(self, argv, cwd=None, cols=80, rows=25, env=None, term="xterm-256color"):
        self.argv = argv
        self.master, self.slave = os.openpty()
        set_window(self.slave, cols, rows)
        self.termios_before = termios.tcgetattr(self.slave)
        self.screen = vt.Terminal(cols, rows)
        self.output = bytearray()
        self.status = None
        self.started = time.monotonic()
        env = dict(os.environ if env is None else env)
        env["TERM"] = term
        env.pop("LINES", None)
        env.pop("COLUMNS", None)
        report_r, report_w = os.pipe()
        exec_r, exec_w = os.pipe()
        self.started = time.monotonic()
        self.leader = os.fork()
        if self.leader == 0:
            os.close(exec_r)
            self._leader(argv, cwd, env, report_w, exec_w)
        os.close(report_w)
        os.close(exec_w)
        self._report = report_r
        self.pid = struct.unpack("i", self._read_exact(report_r, 4))[0]
        # When the program's image was about to be loaded (CLOCK_MONOTONIC, shared by
        # all processes): start-up times count from here, without the cost of forking
        # this Python process.
        # The CPU the forked process had used by then is not the program's either.
        stamp = self._read_exact(exec_r, 16)
        os.close(exec_r)
        self.exec_time, self.exec_cpu_ns = struct.unpack("dq", stamp) if len(stamp) == 16 else (self.started, 0)
        os.set_blocking(self.master, False)

    @staticmethod
    def _read_exact(fd, n):
        data = b""
        while len(data) < n:
            chunk = os.read(fd, n - len(data))
            if not chunk:
                break
            data += chunk
        return data

    def _leader(self, argv, cwd, env, report_w, exec_w):
        # The session leader: owns the terminal, starts the program in a group of
        # its own in the foreground, waits for it and passes on how it ended.
        try:
            os.close(self.master)
            os.setsid()
            fcntl.ioctl(self.slave, termios.TIOCSCTTY, 0)
            child = os.fork()
            if child == 0:
                os.setpgid(0, 0)
                signal.signal(signal.SIGTTOU, signal.SIG_IGN)
                os.tcsetpgrp(self.slave, os.getpid())
                signal.signal(signal.SIGTTOU, signal.SIG_DFL)
                for fd in (0, 1, 2):
                    os.dup2(self.slave, fd)
                os.closerange(3, exec_w)
                os.closerange(exec_w + 1, 1024)  # exec_w itself closes on exec
                if cwd:
                    os.chdir(cwd)
                with open("/proc/self/schedstat") as f:
                    cpu_before_exec = int(f.read().split()[0])
                os.write(exec_w, struct.pack("dq", time.monotonic(), cpu_before_exec))
                os.execve(argv[0], argv, env)
            try:
                os.setpgid(child, child)
            except OSError:
                pass
            # A hang-up of the terminal is the program's to handle, not the leader's.
            signal.signal(signal.SIGHUP, signal.SIG_IGN)
            os.close(exec_w)
            os.write(report_w, struct.pack("i", child))
            _, status = os.waitpid(child, 0)
            os.write(report_w, struct.pack("i", status))
        finally:
            os._exit(0)

    # ----- output ---------------------------------------------------------------
    def pump(self, timeout):
        """Reads what the program wrote within timeout seconds; returns the bytes."""
        got = bytearray()
        if self.master is None:
            time.sleep(max(0.0, timeout))
            return b""
        ready, _, _ = select.select([self.master], [], [], max(0.0, timeout))
        while ready:
            try:
                chunk = os.read(self.master, 65536)
            except (BlockingIOError, OSError):
                break
            if not chunk:
                break
            got += chunk
            ready, _, _ = select.select([self.master], [], [], 0)
        if got:
            self.output += got
            self.screen.feed(bytes(got))
        return bytes(got)

    def wait_for(self, predicate, timeout=5.0):
        """Reads until predicate() holds; returns whether it did in time."""
        end = time.monotonic() + timeout
        while not predicate():
            left = end - time.monotonic()
            if left <= 0:
                return False
            self.pump(min(left, 0.05))
            if self.exited() and not self.pump(0):
                return predicate()
        return True

    def expect(self, text, timeout=5.0, since=0):
        """Waits until text shows in the output written since the offset `since`."""
        needle = text.encode() if isinstance(text, str) else text
        return self.wait_for(lambda: needle in self.output[since:], timeout)

    def quiet(self, ms=100, timeout=5.0):
        """Waits until the program has written nothing for ms milliseconds."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if not self.pump(ms / 1000.0):
                return True
        return False

    def send(self, data):
        os.write(self.master, data.encode() if isinstance(data, str) else data)

    def mark(self):
        return len(self.output)

    # ----- the process ------------------------------------------------------------
    def exited(self):
        if self.status is not None:
            return True
        ready, _, _ = select.select([self._report], [], [], 0)
        if ready:
            data = self._read_exact(self._report, 4)
            self.status = struct.unpack("i", data)[0] if len(data) == 4 else -1
            os.waitpid(self.leader, 0)
            return True
        return False

    def wait_exit(self, timeout=5.0):
        end = time.monotonic() + timeout
        while not self.exited():
            if time.monotonic() > end:
                return False
            self.pump(0.02)
        self.pump(0.02)
        return True

    def signal(self, number):
        try:
            os.killpg(self.pid, number)
        except ProcessLookupError:
            pass

    def kill_process(self, number):
        try:
            os.kill(self.pid, number)
        except ProcessLookupError:
            pass

    def hang_up(self):
        """Closes the terminal's far end, as when the window or the connection goes."""
        os.close(self.master)
        self.master = None

    def resize(self, cols, rows):
        set_window(self.master, cols, rows)
        self.screen.resize(cols, rows)

    def proc_state(self):
        try:
            with open(f"/proc/{self.pid}/stat") as f:
                return f.read().rsplit(")", 1)[1].split()[0]
        except OSError:
            return None

    def vm_hwm_kb(self):
        try:
            with open(f"/proc/{self.pid}/status") as f:
                for line in f:
                    if line.startswith("VmHWM:"):
                        return int(line.split()[1])
        except OSError:
            return None
        return None

    def cpu_ns(self):
        """CPU time used so far by all the program's threads, in nanoseconds, counted
        from the exec of the program."""
        total = 0
        try:
            tasks = os.listdir(f"/proc/{self.pid}/task")
        except OSError:
            return None
        for task in tasks:
            try:
                with open(f"/proc/{self.pid}/task/{task}/schedstat") as f:
                    total += int(f.read().split()[0])
            except OSError:
                pass
        return total - self.exec_cpu_ns

    def termios_now(self):
        return termios.tcgetattr(self.slave)

    def termios_restored(self):
        return self.termios_now() == self.termios_before

    def exit_description(self):
        if self.status is None:
            return "running"
        if os.WIFSIGNALED(self.status):
            return "signal " + signal.Signals(os.WTERMSIG(self.status)).name
        return "exit %d" % os.WEXITSTATUS(self.status)

    def close(self):
        if not self.exited():
            self.signal(signal.SIGKILL)
            self.signal(signal.SIGCONT)
            self.wait_exit(2.0)
        for fd in (self.master, self.slave, self._report):
            if fd is None:
                continue
            try:
                os.close(fd)
            except OSError:
                pass
        try:
            os.waitpid(self.leader, os.WNOHANG)
        except ChildProcessError:
            pass


# The game's two prompts, as the terminal shows them.
NAME_PROMPT = "YOUR NAME-NUMBER PLEASE? "
COMMAND_PROMPT = "COMMAND? "


def wait_or_fail(session, text, since, timeout=15.0):
    """Waits for text in the output written since the mark, or fails showing the screen."""
    if not session.expect(text, timeout, since):
        raise AssertionError("no %r on the screen; it shows:\n%s" % (text, session.screen.text()))


def reach_command(session, settle_ms=30):
    """From the start to the first COMMAND? prompt: the name, and the key of the
    instruction screen typed ahead, which ends its wait at once."""
    wait_or_fail(session, NAME_PROMPT, 0)
    mark = session.mark()
    session.send("1\r ")
    wait_or_fail(session, COMMAND_PROMPT, mark)
    session.quiet(settle_ms)



class Failed(Exception):
    pass


def check(condition, message, s=None):
    """Fails the case with the message, and the screen when a session is given."""
    if not condition:
        if s is not None:
            message += "; the screen shows:\n" + s.screen.text()
        raise Failed(message)


def report(results, started):
    """Prints a line a case and the summary; returns the exit status."""
    failed = 0
    for name, ok, detail in results:
        print("%s %s: %s" % ("ok  " if ok else "FAIL", name, detail))
        failed += not ok
    print("cases: %d, failed: %d, seconds: %.1f" % (len(results), failed, time.monotonic() - started))
    return 1 if failed else 0


_cases = {}


def _run_case(args):
    name, binary, prefix = args
    folder = tempfile.mkdtemp(prefix=prefix)
    try:
        shutil.copy2(binary, os.path.join(folder, "talvir"))
        return name, True, _cases[name](folder)
    except Exception as failure:
        return name, False, "%s: %s" % (type(failure).__name__, failure)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def run_cases(cases, usage, prefix):
    """The main of a test script: runs each case side by side, with a copy of the
    program named on the command line in a folder of its own; a case returns what
    it showed or raises. Returns the exit status."""
    global _cases
    if len(sys.argv) != 2:
        print(usage)
        return 2
    _cases = cases
    started = time.monotonic()
    with multiprocessing.get_context("fork").Pool(len(cases)) as pool:
        results = pool.map(_run_case, [(name, sys.argv[1], prefix) for name in cases], chunksize=1)
    return report(results, started)
