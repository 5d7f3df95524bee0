#!/usr/bin/env python3
"""Monkey test: drives the real program on an X server with random user input.

Clicks every control, types digits, separators and junk into the edits and
memos, pastes generated skeletons through the clipboard, loads, searches,
ticks and unticks "Dessine", closes the drawing window, resizes, walks the
tree view with its keys and dismisses the message boxes, for a bounded time.
It fails on a crash, on an event loop that stops answering, on any line on
standard error, and on an exit status other than 0 once the main window is
closed. The seed is printed first: the same seed replays the same actions.

    DISPLAY=:99 tools/monkey.py [--seed N] [--seconds S] [--max-bonds B] [BINARY]

Needs xdotool and xclip, and a window manager (openbox) on the display so
that windows can be closed as the user does (Alt+F4).
"""
import argparse
import collections
import os
import random
import shutil
import subprocess
import sys
import tempfile
import threading
import time

MAIN_TITLE = "Verzane de chaîne carbonnée"
DRAWING_TITLE = "Dessin de la molécule"
# Message boxes are titled with the program's name or the error kind.
BOX_TITLES = "verzaneur|Data input error|Data Error"

# Controls in the main window's client coordinates, as laid out at start;
# the aligned ones are placed from the window's current size.
CLIENT = {
    "radical": (28, 42),
    "calcule": (44, 80),
    "dessine": (16, 120),
    "tab manual": (128, 11),
    "tab selected": (218, 11),
    "tab name": (283, 11),
    "carbons": (214, 34),
    "bonds": (214, 58),
    "load": (135, 116),
    "example 11": (258, 56),
    "example 15": (258, 72),
}
STATUS_BAR = 22
LOG_HEIGHT = 211
TREE_WIDTH = 161

# Lines the system's own libraries may write whatever the program does,
# each with why it is not the program's.
SYSTEM_LINES = []


class Failure(Exception):
    pass


class Monkey:
    def __init__(self, args):
        self.args = args
        self.random = random.Random(args.seed)
        # Boxes come and go with timing; their keys come from a stream of
        # their own so that the actions stay the same for a seed.
        self.box_random = random.Random(-args.seed)
        self.actions = collections.deque(maxlen=40)
        self.stderr_lines = []
        self.clipboard = None
        self.process = None
        self.size = None
        self.probes = 0
        self.runtime = None
        self.main = None

    # -- X helpers -------------------------------------------------------

    def xdotool(self, *words, timeout=10):
        try:
            result = subprocess.run(["xdotool", *map(str, words)], capture_output=True, text=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure("xdotool %s did not return within %d s" % (" ".join(map(str, words)), timeout))
        return result.stdout.strip()

    def activate(self, window):
        """Whether the window got the focus: it may close meanwhile, and
        then waiting for it never ends."""
        try:
            subprocess.run(["xdotool", "windowactivate", "--sync", window], capture_output=True, timeout=5,
                           check=True)
            return True
        except (subprocess.TimeoutExpired, subprocess.CalledProcessError):
            return False

    def windows(self, pattern):
        found = self.xdotool("search", "--onlyvisible", "--name", "^(%s)$" % pattern)
        return [w for w in found.split() if w]

    def client_size(self):
        if self.size is None:
            out = self.xdotool("getwindowgeometry", "--shell", self.main)
            fields = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
            self.size = int(fields.get("WIDTH", 617)), int(fields.get("HEIGHT", 397))
        return self.size

    # Each xdotool run costs a round of process start and X queries, so one
    # action is one chain of commands: a click, then keys, then text.
    def click_client(self, x, y, button=1, keys=(), text=""):
        chain = ["mousemove", "--window", self.main, x, y, "click", button]
        if keys:
            chain += ["key", "--clearmodifiers", *keys]
        if text:
            chain += ["type", "--delay", 3, "--", text]  # type takes every word after it
        self.xdotool(*chain, timeout=60)

    def key(self, *keys):
        self.xdotool("key", "--clearmodifiers", *keys)

    def set_clipboard(self, text):
        self.release_clipboard()
        # -quiet keeps xclip in the foreground, serving the selection until
        # another client takes it; it is ended by its own id when done.
        self.clipboard = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"],
                                          stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL)
        self.clipboard.stdin.write(text.encode())
        self.clipboard.stdin.close()
        time.sleep(0.1)

    def release_clipboard(self):
        if self.clipboard and self.clipboard.poll() is None:
            self.clipboard.kill()
            self.clipboard.wait()
        self.clipboard = None

    # -- the program -----------------------------------------------------

    def start(self):
        env = dict(os.environ)
        # Without a runtime folder Qt warns on every start; a private one
        # keeps standard error for the program.
        self.runtime = tempfile.mkdtemp(prefix="monkey-runtime-")
        os.chmod(self.runtime, 0o700)
        env["XDG_RUNTIME_DIR"] = self.runtime
        self.process = subprocess.Popen([self.args.binary], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                        env=env, text=True, errors="replace")
        threading.Thread(target=self.read_stderr, daemon=True).start()
        deadline = time.time() + 30
        while time.time() < deadline:
            found = self.windows(MAIN_TITLE)
            if found:
                self.main = found[0]
                return
            self.check_alive()
            time.sleep(0.2)
        raise Failure("the main window did not appear within 30 s")

    def read_stderr(self):
        for line in self.process.stderr:
            line = line.rstrip("\n")
            if not any(line.startswith(known) for known in SYSTEM_LINES):
                self.stderr_lines.append(line)

    def check_alive(self):
        code = self.process.poll()
        if code is not None:
            raise Failure("the program ended during the session, status %d" % code)
        if self.stderr_lines:
            raise Failure("the program wrote on standard error:\n  " + "\n  ".join(self.stderr_lines[:20]))

    def dismiss_boxes(self):
        for _ in range(20):
            boxes = self.windows(BOX_TITLES)
            if not boxes:
                return
            if self.activate(boxes[0]):
                self.key(self.box_random.choice(["Return", "Escape", "KP_Enter", "space"]))
            time.sleep(0.05)
        raise Failure("message boxes keep coming back")

    def probe(self):
        """The event loop answers: the program copies a text of its own to
        the clipboard, and hands it over when asked. Another answer (the
        previous owner's, or a box's text copied instead) means the program
        has not got there yet, and the probe is made again until the time
        is up."""
        deadline = time.time() + self.args.answer_seconds
        while True:
            self.dismiss_boxes()
            # A marker of its own, so that a late answer to an earlier try
            # is never taken for this one.
            self.probes += 1
            marker = str(self.probes)
            self.click_client(*CLIENT["radical"], keys=["ctrl+a"], text=marker)
            self.key("ctrl+a", "ctrl+c")
            try:
                # A request sent to the previous owner goes unanswered once
                # the program takes the clipboard from it: a try is short.
                answer = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                                        text=True, errors="replace", timeout=2).stdout
            except subprocess.TimeoutExpired:
                answer = None
            if answer == marker:
                return
            if time.time() >= deadline:
                raise Failure("the event loop did not answer within %d s" % self.args.answer_seconds)
            self.check_alive()
            time.sleep(0.2)

    # -- generated input -------------------------------------------------

    def skeleton(self):
        """A bond text: chain, star, ring, random tree or doubled bonds,
        with the separators and line ends a user may type."""
        rng = self.random
        bonds = rng.choice([1, 2, 5, 10, 50, 200, 1000, self.args.max_bonds])
        bonds = rng.randint(1, bonds)
        kind = rng.choice(["chain", "star", "ring", "tree", "doubled"])
        pairs = []
        for i in range(1, bonds + 1):
            if kind == "star":
                pairs.append((1, i + 1))
            elif kind == "ring" and i == bonds:
                pairs.append((i, 1))
            elif kind == "tree":
                pairs.append((rng.randint(1, i), i + 1))
            else:
                pairs.append((i, i + 1))
        if kind == "doubled":
            pairs += pairs[: max(1, len(pairs) // 10)]
        separator = rng.choice([" ", "  ", "\t", ",", "-", " , "])
        newline = rng.choice(["\n", "\r\n", ", "])
        text = newline.join("%d%s%d" % (a, separator, b) for a, b in pairs)
        carbons = max(max(pair) for pair in pairs)
        return text, carbons, len(pairs)

    def junk(self, length):
        alphabet = "0123456789" * 4 + " ,\t-;.+$xXéà%" + "\n" * 3
        return "".join(self.random.choice(alphabet) for _ in range(length))

    def number(self):
        rng = self.random
        return rng.choice([str(rng.randint(0, 30)), str(rng.randint(-5, 5)), "", "abc", " 3", "2147483647",
                           "-2147483648", "2147483648", "$1F", "0x10", "99999"])

    # -- actions ---------------------------------------------------------

    def replace_in(self, place, text):
        self.click_client(*place, keys=["ctrl+a", "BackSpace"], text=text)

    def memo_place(self, which):
        width, height = self.client_size()
        if which == "log":
            return width // 2, height - STATUS_BAR - LOG_HEIGHT // 2
        if which == "selected":
            return 390, 84
        return 346, 84

    def act(self):
        rng = self.random
        actions = [
            ("type count", 6), ("type memo", 4), ("paste skeleton", 3), ("tab", 3), ("example", 2), ("load", 5),
            ("load selected", 2), ("calcule", 4), ("dessine", 4), ("close drawing", 1), ("resize", 1),
            ("tree keys", 3), ("random click", 3), ("tab key", 1),
        ]
        name = rng.choices([a for a, _ in actions], [w for _, w in actions])[0]
        detail = ""
        if name == "type count":
            place = rng.choice(["radical", "carbons", "bonds"])
            text = self.number()
            detail = "%s %r" % (place, text)
            self.click_client(*CLIENT["tab manual"])
            self.replace_in(CLIENT[place], text)
        elif name == "type memo":
            which = rng.choice(["data", "data", "log", "selected"])
            text = self.junk(rng.randint(1, 40))
            detail = "%s %r" % (which, text)
            if which == "data":
                self.click_client(*CLIENT["tab manual"])
            if which == "selected":
                self.click_client(*CLIENT["tab selected"])
            self.click_client(*self.memo_place(which), keys=["ctrl+a"] if rng.random() < 0.5 else [], text=text)
        elif name == "paste skeleton":
            text, carbons, bonds = self.skeleton()
            detail = "%d bonds, %d carbons" % (bonds, carbons)
            self.set_clipboard(text)
            self.click_client(*CLIENT["tab manual"])
            self.click_client(*self.memo_place("data"), keys=["ctrl+a", "ctrl+v"])
            self.replace_in(CLIENT["carbons"], str(carbons))
            self.replace_in(CLIENT["bonds"], str(bonds if rng.random() < 0.8 else bonds + rng.choice([-1, 1])))
            self.click_client(*CLIENT["load"])
        elif name == "tab":
            place = rng.choice(["tab manual", "tab selected", "tab name"])
            detail = place
            self.click_client(*CLIENT[place])
        elif name == "example":
            place = rng.choice(["example 11", "example 15"])
            detail = place
            self.click_client(*CLIENT["tab selected"])
            self.click_client(*CLIENT[place])
        elif name == "load":
            self.click_client(*CLIENT["tab manual"])
            self.click_client(*CLIENT["load"])
        elif name == "load selected":
            self.click_client(*CLIENT["tab selected"])
            self.click_client(*CLIENT["load"])
        elif name == "calcule":
            self.click_client(*CLIENT["calcule"])
        elif name == "dessine":
            self.click_client(*CLIENT["dessine"])
        elif name == "close drawing":
            for window in self.windows(DRAWING_TITLE):
                if self.activate(window):
                    self.key("alt+F4")
        elif name == "resize":
            width, height = rng.randint(250, 1100), rng.randint(200, 900)
            detail = "%dx%d" % (width, height)
            self.xdotool("windowsize", self.main, width, height)
            self.size = None
        elif name == "tree keys":
            width, _ = self.client_size()
            keys = [rng.choice(["Up", "Down", "Left", "Right", "Home", "End", "Prior", "Next", "plus", "minus",
                                "asterisk", "Return"]) for _ in range(rng.randint(1, 12))]
            detail = " ".join(keys)
            self.click_client(width - TREE_WIDTH // 2, rng.randint(5, 150), keys=keys)
        elif name == "random click":
            width, height = self.client_size()
            x, y = rng.randrange(width), rng.randrange(height)
            button = rng.choice([1, 1, 1, 3])
            detail = "%d,%d button %d" % (x, y, button)
            self.click_client(x, y, button, keys=["Escape"] if button == 3 else [])  # Escape closes a menu
        elif name == "tab key":
            keys = [rng.choice(["Tab", "shift+Tab", "space"]) for _ in range(rng.randint(1, 6))]
            detail = " ".join(keys)
            self.key(*keys)
        self.actions.append("%s %s" % (name, detail))
        self.dismiss_boxes()
        if self.args.verbose:
            print("  %s %s" % (name, detail), flush=True)

    def close(self):
        self.dismiss_boxes()
        if not self.activate(self.main):
            raise Failure("the main window did not take the focus to be closed")
        self.key("alt+F4")
        try:
            code = self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end within 20 s of closing its main window")
        time.sleep(0.2)  # the rest of standard error
        if self.stderr_lines:
            raise Failure("the program wrote on standard error:\n  " + "\n  ".join(self.stderr_lines[:20]))
        if code != 0:
            raise Failure("the program ended with status %d after its main window closed" % code)

    def run(self):
        self.start()
        deadline = time.time() + self.args.seconds
        count = 0
        next_probe = time.time()
        while time.time() < deadline:
            self.act()
            count += 1
            self.check_alive()
            if time.time() >= next_probe:
                self.probe()
                self.actions.append("probe")
                next_probe = time.time() + 3
        self.close()
        return count

    def stop(self):
        self.release_clipboard()
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.runtime:
            shutil.rmtree(self.runtime, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary", nargs="?", default="build/app/verzaneur")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--seconds", type=float, default=120)
    parser.add_argument("--max-bonds", type=int, default=10000)
    parser.add_argument("--answer-seconds", type=int, default=10,
                        help="how long the event loop may take to answer a probe")
    parser.add_argument("--verbose", action="store_true", help="print every action as it is made")
    args = parser.parse_args()
    if "DISPLAY" not in os.environ:
        sys.exit("monkey: no DISPLAY")
    print("monkey: seed %d, %g s, pastes up to %d bonds" % (args.seed, args.seconds, args.max_bonds), flush=True)
    monkey = Monkey(args)
    try:
        count = monkey.run()
    except Failure as failure:
        print("monkey: FAILED with seed %d: %s" % (args.seed, failure))
        print("monkey: last actions, oldest first:\n  " + "\n  ".join(monkey.actions))
        monkey.stop()
        sys.exit(1)
    monkey.stop()
    print("monkey: %d actions, no crash, no hang, nothing on standard error, exit status 0" % count)


if __name__ == "__main__":
    main()
