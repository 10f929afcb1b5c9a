"""A small terminal emulator: enough of xterm to follow what curses programs write.

It keeps the cells of the main and the alternate screen, the cursor, the scrolling
region, the DEC private modes and the graphic attributes, and counts scrolls, so
that tests can compare what a program shows and check what state it left the
terminal in. Standard library only.
"""

import codecs

# DEC private modes whose default is "set"; every other mode defaults to reset.
DEFAULT_SET_MODES = {7, 25}


class Terminal:
    def __init__(self, cols=80, rows=25):
        self.cols = cols
        self.rows = rows
        self.main = self._blank_screen()
        self.alternate = self._blank_screen()
        self.cells = self.main
        self.on_alternate = False
        self.row = 0
        self.col = 0
        self.wrap_pending = False
        self.top = 0
        self.bottom = rows - 1
        self.saved_cursor = (0, 0)
        self.modes = {}  # DEC private mode number -> True (set) / False (reset)
        self.sgr_default = True
        self.scrolls = 0  # lines scrolled up out of a region starting at its top
        self.bells = 0
        self.osc_count = 0
        self.dcs_count = 0
        self.c1_controls = 0  # C1 control characters (U+0080..U+009F) received
        self.c0_other = 0  # C0 controls other than BEL BS HT LF VT FF CR ESC SO SI
        self.sequences = 0
        self._decoder = codecs.getincrementaldecoder("utf-8")("replace")
        self._pending = ""

    # ----- state the tests read -------------------------------------------------
    def _blank_screen(self):
        return [[" "] * self.cols for _ in range(self.rows)]

    def row_text(self, r):
        return "".join(self.cells[r]).rstrip()

    def text(self):
        return "\n".join(self.row_text(r) for r in range(self.rows))

    def mode(self, number):
        return self.modes.get(number, number in DEFAULT_SET_MODES)

    def modes_left_changed(self):
        """DEC private modes that stand away from their default."""
        watched = [1, 7, 25, 47, 1047, 1049, 1000, 1002, 1003, 1006, 2004]
        return [m for m in watched if self.mode(m) != (m in DEFAULT_SET_MODES)]

    def restored(self):
        """Main screen, cursor visible, attributes reset, no mode left changed."""
        return not self.on_alternate and self.sgr_default and not self.modes_left_changed()

    # ----- input ----------------------------------------------------------------
    def feed(self, data):
        self._pending += self._decoder.decode(data)
        text = self._pending
        i = 0
        n = len(text)
        while i < n:
            ch = text[i]
            if ch == "\x1b":
                end = self._sequence_end(text, i)
                if end is None:
                    break  # incomplete: wait for more bytes
                self._escape(text[i:end])
                self.sequences += 1
                i = end
                continue
            self._char(ch)
            i += 1
        self._pending = text[i:]

    def resize(self, cols, rows):
        def fit(screen):
            out = []
            for r in range(rows):
                line = screen[r] if r < len(screen) else [" "] * cols
                line = (line + [" "] * cols)[:cols]
                out.append(line)
            return out

        self.main = fit(self.main)
        self.alternate = fit(self.alternate)
        self.cells = self.alternate if self.on_alternate else self.main
        self.cols, self.rows = cols, rows
        self.row = min(self.row, rows - 1)
        self.col = min(self.col, cols - 1)
        self.top, self.bottom = 0, rows - 1
        self.wrap_pending = False

    def wipe(self):
        """Blanks the cells, as a shell would overwrite them while the program is stopped."""
        for r in range(self.rows):
            self.cells[r] = [" "] * self.cols

    # ----- parsing ----------------------------------------------------------------
    @staticmethod
    def _sequence_end(text, i):
        n = len(text)
        if i + 1 >= n:
            return None
        kind = text[i + 1]
        if kind == "[":
            j = i + 2
            while j < n and not ("\x40" <= text[j] <= "\x7e"):
                j += 1
            return j + 1 if j < n else None
        if kind in "]PX^_":
            j = i + 2
            while j < n:
                if text[j] == "\x07":
                    return j + 1
                if text[j] == "\x1b" and j + 1 < n and text[j + 1] == "\\":
                    return j + 2
                if text[j] == "\x1b" and j + 1 >= n:
                    return None
                j += 1
            return None
        if kind in "()*+#%":
            return i + 3 if i + 2 < n else None
        return i + 2

    def _char(self, ch):
        code = ord(ch)
        if code < 32 or code == 127:
            if ch == "\r":
                self.col = 0
                self.wrap_pending = False
            elif ch in "\n\x0b\x0c":
                self._index()
            elif ch == "\b":
                if self.col > 0:
                    self.col -= 1
                self.wrap_pending = False
            elif ch == "\t":
                self.col = min(self.cols - 1, (self.col // 8 + 1) * 8)
            elif ch == "\x07":
                self.bells += 1
            elif ch in "\x0e\x0f" or code == 127:
                pass
            else:
                self.c0_other += 1
            return
        if 0x80 <= code <= 0x9F:
            self.c1_controls += 1
            return
        if self.wrap_pending and self.mode(7):
            self.col = 0
            self._index()
        self.wrap_pending = False
        self.cells[self.row][self.col] = ch
        if self.col == self.cols - 1:
            self.wrap_pending = True
        else:
            self.col += 1
        self._last_char = ch

    def _index(self):
        if self.row == self.bottom:
            self._scroll_up(1)
        elif self.row < self.rows - 1:
            self.row += 1
        self.wrap_pending = False

    def _reverse_index(self):
        if self.row == self.top:
            self._scroll_down(1)
        elif self.row > 0:
            self.row -= 1

    def _scroll_up(self, n, top=None):
        top = self.top if top is None else top
        for _ in range(n):
            del self.cells[top]
            self.cells.insert(self.bottom, [" "] * self.cols)
        if top == self.top:
            self.scrolls += n

    def _scroll_down(self, n, top=None):
        top = self.top if top is None else top
        for _ in range(n):
            del self.cells[self.bottom]
            self.cells.insert(top, [" "] * self.cols)

    def _escape(self, seq):
        kind = seq[1]
        if kind == "[":
            self._csi(seq[2:-1], seq[-1])
        elif kind == "]":
            self.osc_count += 1
        elif kind in "PX^_":
            self.dcs_count += 1
        elif kind == "7":
            self.saved_cursor = (self.row, self.col)
        elif kind == "8":
            self.row, self.col = self.saved_cursor
            self.wrap_pending = False
        elif kind == "D":
            self._index()
        elif kind == "E":
            self.col = 0
            self._index()
        elif kind == "M":
            self._reverse_index()
        elif kind == "c":
            self.__init__(self.cols, self.rows)

    def _csi(self, params, final):
        private = params.startswith("?")
        if private or params.startswith(">") or params.startswith("="):
            params = params[1:]
        values = []
        for part in params.split(";") if params else []:
            part = part.split(":")[0]
            values.append(int(part) if part.isdigit() else 0)

        def arg(k, default=1):
            v = values[k] if k < len(values) else 0
            return v if v else default

        if private:
            if final in "hl":
                for v in values:
                    self._private_mode(v, final == "h")
            return
        if final in "Hf":
            self.row = min(self.rows - 1, arg(0) - 1)
            self.col = min(self.cols - 1, arg(1) - 1)
            self.wrap_pending = False
        elif final == "A":
            self.row = max(self.top if self.row >= self.top else 0, self.row - arg(0))
            self.wrap_pending = False
        elif final in "Be":
            self.row = min(self.bottom if self.row <= self.bottom else self.rows - 1, self.row + arg(0))
            self.wrap_pending = False
        elif final in "Ca":
            self.col = min(self.cols - 1, self.col + arg(0))
            self.wrap_pending = False
        elif final == "D":
            self.col = max(0, self.col - arg(0))
            self.wrap_pending = False
        elif final == "E":
            self.row = min(self.rows - 1, self.row + arg(0))
            self.col = 0
        elif final == "F":
            self.row = max(0, self.row - arg(0))
            self.col = 0
        elif final in "G`":
            self.col = min(self.cols - 1, arg(0) - 1)
            self.wrap_pending = False
        elif final == "d":
            self.row = min(self.rows - 1, arg(0) - 1)
            self.wrap_pending = False
        elif final == "J":
            mode = values[0] if values else 0
            if mode == 0:
                self._erase_line_from(self.row, self.col)
                for r in range(self.row + 1, self.rows):
                    self.cells[r] = [" "] * self.cols
            elif mode == 1:
                for r in range(self.row):
                    self.cells[r] = [" "] * self.cols
                for c in range(self.col + 1):
                    self.cells[self.row][c] = " "
            else:
                for r in range(self.rows):
                    self.cells[r] = [" "] * self.cols
        elif final == "K":
            mode = values[0] if values else 0
            if mode == 0:
                self._erase_line_from(self.row, self.col)
            elif mode == 1:
                for c in range(self.col + 1):
                    self.cells[self.row][c] = " "
            else:
                self.cells[self.row] = [" "] * self.cols
        elif final == "X":
            for c in range(self.col, min(self.cols, self.col + arg(0))):
                self.cells[self.row][c] = " "
        elif final == "@":
            line = self.cells[self.row]
            for _ in range(arg(0)):
                line.insert(self.col, " ")
                line.pop()
        elif final == "P":
            line = self.cells[self.row]
            for _ in range(arg(0)):
                del line[self.col]
                line.append(" ")
        elif final == "L":
            if self.top <= self.row <= self.bottom:
                self._scroll_down(arg(0), self.row)
            self.col = 0
        elif final == "M":
            if self.top <= self.row <= self.bottom:
                self._scroll_up(arg(0), self.row)
            self.col = 0
        elif final == "S":
            self._scroll_up(arg(0))
        elif final == "T":
            self._scroll_down(arg(0))
        elif final == "r":
            top = arg(0) - 1
            bottom = arg(1, self.rows) - 1
            if top < bottom <= self.rows - 1:
                self.top, self.bottom = top, bottom
                self.row, self.col = 0, 0
                self.wrap_pending = False
        elif final == "m":
            self._sgr(values)
        elif final == "b":
            last = getattr(self, "_last_char", " ")
            for _ in range(arg(0)):
                self._char(last)
        elif final == "s":
            self.saved_cursor = (self.row, self.col)
        elif final == "u":
            self.row, self.col = self.saved_cursor

    def _erase_line_from(self, r, c):
        for k in range(c, self.cols):
            self.cells[r][k] = " "

    def _sgr(self, values):
        if not values:
            values = [0]
        i = 0
        while i < len(values):
            v = values[i]
            if v == 0:
                self.sgr_default = True
            elif v in (38, 48, 58):
                self.sgr_default = False
                i += 4 if i + 1 < len(values) and values[i + 1] == 2 else 2
            elif v in (39, 49, 22, 23, 24, 25, 27, 28, 29):
                pass  # a reset of one attribute: the others are still unknown
            else:
                self.sgr_default = False
            i += 1

    def _private_mode(self, number, on):
        if number in (47, 1047, 1049):
            if on and not self.on_alternate:
                if number == 1049:
                    self.saved_cursor = (self.row, self.col)
                self.alternate = self._blank_screen()
                self.cells = self.alternate
                self.on_alternate = True
            elif not on and self.on_alternate:
                self.cells = self.main
                self.on_alternate = False
                if number == 1049:
                    self.row, self.col = self.saved_cursor
        self.modes[number] = on
