#!/usr/bin/env python3
"""Reads the running program through AT-SPI, as a screen reader does, and
checks what it hears: every control's role, name and description, the
labels of the edits, the drawing's description, the tree of carbons and the
status bar, and the events a screen reader is told: the text the log gains,
the branches of the tree opening and closing, the focus reaching the drawing
window when the user brings it forward, that window's keys and the context
menus the keyboard opens, on their first item. A copy of each memo's text,
kept from the text-changed events alone, must end as the memo's text; each
line of a memo must be one attribute run at most and be read whole at each
of its offsets. Every event seen is printed at the end. Run by
tools/check-accessibility.sh inside a D-Bus session on an X server (with a
window manager when one is at hand); the program's path is the only
argument."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

APP_TIMEOUT = 30  # seconds for the program to appear on the bus
CHANGE_TIMEOUT = 10  # seconds for a change to reach the bus

MAIN_CAPTION = "Verzane de chaîne carbonnée"
DRAWING_CAPTION = "Dessin de la molécule"
HINT = "Lance le calcul des différentes verzane"

# (role, name, description) of every control a user reaches, each as often
# as it is in the window; both pages are listed, the hidden one included.
CONTROLS = [
    ("frame", MAIN_CAPTION, ""),
    ("text", "Journal", ""),
    ("push button", "Calcule", HINT),
    ("page tab", "Manual input", ""),
    ("page tab", "Selected Input", ""),
    ("text", "Nombre de carbones", ""),
    ("text", "Nombre de carbones", ""),
    ("text", "Nombre de liaisons", ""),
    ("text", "Nombre de liaisons", ""),
    ("push button", "Load Data", ""),
    ("push button", "Load Data", ""),
    ("text", "Liaisons saisies", ""),
    ("panel", "Exemples", ""),
    ("radio button", "11", "Exemples"),
    ("radio button", "15", "Exemples"),
    ("text", "Liaisons de l'exemple", ""),
    ("text", "Radical n°", ""),
    ("check box", "Dessine", ""),
]
LABELLED_EDITS = ["Nombre de carbones", "Nombre de liaisons", "Radical n°"]

# What the 11-carbon example of the "Manual input" page gives once drawn.
DRAWING = (
    "11 carbones, 10 liaisons: 1 (0, 0) – 2 (1, 0), 2 (1, 0) – 3 (2, 0), 3 (2, 0) – 4 (3, 0), "
    "4 (3, 0) – 5 (4, 0), 4 (3, 0) – 8 (3, -1), 5 (4, 0) – 6 (5, 0), 6 (5, 0) – 7 (6, 0), "
    "6 (5, 0) – 9 (5, -1), 8 (3, -1) – 10 (4, -1), 10 (4, -1) – 11 (5, -1)"
)
LOAD_ECHO = "Affiche liaisons existantes de la molécule"
TREE = ["C1", "C2", "C3", "C4", "C5", "C6", "C7", "C9", "C8", "C10", "C11"]
STATUS_RIGHT = "Maubrecq - 08/2004"
COPIED = "Image copiée dans le presse-papiers"
# The names of the controls that hold others, and the level, place among
# siblings and sibling count of each carbon of the tree.
NAMED = [("status bar", "Barre d'état"), ("tree", "Arbre des carbones"), ("split pane", "Séparateur de l'arbre")]
PAGES_NAME = "Pages de saisie"
TREE_PLACES = {
    "C1": (1, 1, 1), "C2": (2, 1, 1), "C3": (3, 1, 1), "C4": (4, 1, 1), "C5": (5, 1, 2), "C6": (6, 1, 1),
    "C7": (7, 1, 2), "C9": (7, 2, 2), "C8": (5, 2, 2), "C10": (6, 1, 1), "C11": (7, 1, 1),
}
# The most text one announcement of the log carries (kAnnouncedTextUnits).
ANNOUNCED_CAP = 4096
# The memos, by their accessible names, and the most lines of each read
# line by line.
MEMOS = ["Journal", "Liaisons saisies", "Liaisons de l'exemple", "Nom de la molécule", "Liaisons du nom"]
MEMO_LINES_READ = 200
EVENTS = [
    "object:text-changed:insert",
    "object:text-changed:delete",
    "object:state-changed:expanded",
    "object:state-changed:collapsed",
    "object:state-changed:focused",
    "focus:",
]


class EventLog:
    """Every AT-SPI event of EVENTS the program sends, in order, with what
    its source was when it came."""

    def __init__(self):
        self.events = []

    def __call__(self, event):
        source = event.source
        try:
            role, name, description = source.getRoleName(), source.name, source.description
        except Exception:  # gone already
            role, name, description = "?", "?", ""
        data = event.any_data if isinstance(event.any_data, str) else ""
        self.events.append({"type": event.type, "role": role, "name": name, "description": description,
                            "detail1": event.detail1, "detail2": event.detail2, "data": data})

    def mark(self):
        return len(self.events)

    def since(self, mark, kind=None, name=None):
        return [e for e in self.events[mark:]
                if (kind is None or e["type"].startswith(kind)) and (name is None or e["name"] == name)]

    def print(self):
        print("AT-SPI events seen (%d):" % len(self.events))
        for e in self.events:
            data = (" %r" % (e["data"][:60] + ("…" if len(e["data"]) > 60 else ""))) if e["data"] else ""
            print("       %s (%d, %d) on %s %r%s" % (e["type"], e["detail1"], e["detail2"], e["role"], e["name"], data))


def pump():
    """Hands pending bus messages to the event listeners."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def descendants(node):
    """Every node below node, depth first, children in order, without recursion."""
    stack = [child for child in reversed(list(node)) if child is not None]
    while stack:
        current = stack.pop()
        yield current
        stack.extend(child for child in reversed(list(current)) if child is not None)


def describe(node):
    return (node.getRoleName(), node.name, node.description)


def wait_for(what, probe, timeout=CHANGE_TIMEOUT):
    """Polls probe until it returns something true; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        pump()
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise TimeoutError("timed out waiting for " + what)
        time.sleep(0.1)


def settle(seconds=0.5):
    """Lets events that are on their way arrive."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pump()
        time.sleep(0.05)


def xdotool(*args):
    subprocess.run(["xdotool", *[str(a) for a in args]], check=True, stdin=subprocess.DEVNULL)


def centre(node):
    x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return x + width // 2, y + height // 2


def click(node, button=1, repeat=1):
    x, y = centre(node)
    xdotool("mousemove", x, y)
    settle(0.2)
    xdotool("click", "--repeat", repeat, "--delay", 80, button)


def find(root, role, name=None):
    for node in descendants(root):
        if node.getRoleName() == role and (name is None or node.name == name):
            return node
    return None


def press(node):
    """Runs the node's first action (press, toggle), as a screen reader's user does."""
    action = node.queryAction()
    action.doAction(0)


def texts_of(node):
    """Name, description and text content of a node and of everything below it."""
    texts = []
    for current in [node] + list(descendants(node)):
        texts += [current.name, current.description]
        try:
            text = current.queryText()
            texts.append(text.getText(0, text.characterCount))
        except NotImplementedError:
            pass
    return texts


def application_frames(application):
    return {frame.name: frame for frame in application if frame is not None and frame.getRoleName() == "frame"}


def check_controls(main):
    failures = []
    found = [describe(node) for node in [main] + list(descendants(main))]
    for expected in CONTROLS:
        if expected in found:
            found.remove(expected)
        else:
            failures.append("no %s named %r described %r" % expected)
    for name in LABELLED_EDITS:
        edits = [node for node in descendants(main) if node.getRoleName() == "text" and node.name == name]
        for edit in edits:
            labels = [
                relation.getTarget(i).name
                for relation in edit.getRelationSet()
                if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                for i in range(relation.getNTargets())
            ]
            if labels != [name]:
                failures.append("edit %r is labelled by %r" % (name, labels))
    return failures


def check_drawing(application):
    frame = wait_for("the drawing window", lambda: application_frames(application).get(DRAWING_CAPTION))
    try:
        wait_for("the drawing's description", lambda: frame.description == DRAWING)
    except TimeoutError:
        return ["the drawing window is described %r" % frame.description]
    return []


# The two checks below read the tree view's and the status bar's own
# accessible interfaces, which the platform layer gives them. Qt's AT-SPI
# bridge passes a tree item on as a table cell, as it does for its own
# tree views.


def check_tree_view(main):
    tree = find(main, "tree")
    if tree is None:
        return ["no tree after ticking Dessine"]
    items = [node for node in descendants(tree) if node.getRoleName() in ("tree item", "table cell")]
    if [item.name for item in items] != TREE:
        return ["the tree items are %r" % [item.name for item in items]]
    failures = []
    for item in items:
        level, place, siblings = TREE_PLACES[item.name]
        if item.description != "niveau %d" % level:
            failures.append("%s is described %r" % (item.name, item.description))
        # What reaches AT-SPI of the attributes the item gives: Qt 6.4
        # passes on none, so the level is read from the description; a
        # later Qt that passes them must pass the right ones.
        attributes = dict(a.split(":", 1) for a in item.getAttributes() if ":" in a)
        try:
            attributes.update(item.queryText().getDefaultAttributeSet() or {})
        except NotImplementedError:
            pass
        expected = {"level": str(level), "posinset": str(place), "setsize": str(siblings)}
        passed = {key: attributes[key] for key in expected if key in attributes}
        if any(passed[key] != expected[key] for key in passed):
            failures.append("%s has the attributes %r, not %r" % (item.name, passed, expected))
        if item.name == "C8":
            print("       attributes of C8 on the bus: %r (the item gives %r)" % (passed, expected))
    return failures


def check_names(main):
    failures = []
    for role, name in NAMED:
        if find(main, role, name) is None:
            failures.append("no %s named %r: %r" % (role, name, sorted({n.name for n in descendants(main) if n.getRoleName() == role})))
    # The page control is Qt's tab widget: whatever role Qt gives it, it is
    # the one that holds the page tabs.
    tabs = find(main, "page tab", "Manual input")
    holders = []
    node = tabs.parent if tabs is not None else None
    while node is not None and node.getRoleName() != "frame":
        holders.append(node)
        node = node.parent
    if not any(holder.name == PAGES_NAME for holder in holders):
        failures.append("the pages are held by %r" % [describe(h) for h in holders])
    return failures


def check_log_events(main, log, mark, text):
    """The log announced the text, in events no longer than the cap."""
    try:
        wait_for("the log's announcement", lambda: any(text in e["data"] for e in
                                                        log.since(mark, "object:text-changed:insert", "Journal")))
    except TimeoutError:
        pass
    settle()
    inserts = log.since(mark, "object:text-changed:insert", "Journal")
    failures = []
    if not any(text in e["data"] for e in inserts):
        failures.append("no text-inserted event of the log carries %r: %r" % (text, [e["data"][:80] for e in inserts]))
    for e in inserts:
        if e["detail2"] != len(e["data"].encode("utf-16-le")) // 2 or e["detail2"] > ANNOUNCED_CAP:
            failures.append("an insert of %d units carries %d" % (e["detail2"], len(e["data"])))
    journal = find(main, "text", "Journal")
    content = journal.queryText()
    for e in inserts[-1:]:
        shown = content.getText(e["detail1"], e["detail1"] + e["detail2"])
        if shown != e["data"]:
            failures.append("the log holds %r where the event said %r" % (shown[:80], e["data"][:80]))
    return failures


def units(text):
    """A text as AT-SPI's offsets count it here: in UTF-16 units, as Qt does."""
    return text.encode("utf-16-le")


def from_units(data):
    return data.decode("utf-16-le", errors="replace")


def memo_texts(main):
    """Each memo's text, by its name."""
    texts = {}
    for node in descendants(main):
        if node.getRoleName() == "text" and node.name in MEMOS:
            text = node.queryText()
            texts[node.name] = text.getText(0, -1)
    return texts


def check_memo_copies(main, log, mark, copies):
    """A client that applies every insertion and removal told of a memo, in
    order, to the text it read at the mark holds the memo's text."""
    failures = []
    copies = {name: units(text) for name, text in copies.items()}
    applied = {name: [0, 0] for name in copies}
    for e in log.events[mark:]:
        if not e["type"].startswith("object:text-changed:") or e["name"] not in copies:
            continue
        applied[e["name"]][e["type"].startswith("object:text-changed:delete")] += 1
        copy = copies[e["name"]]
        at = 2 * e["detail1"]
        if e["type"].startswith("object:text-changed:insert"):
            copy = copy[:at] + units(e["data"]) + copy[at:]
        else:
            copy = copy[:at] + copy[at + 2 * e["detail2"]:]
        copies[e["name"]] = copy
    if not copies:
        failures.append("no memo named one of %r" % MEMOS)
    print("       events applied (insert, delete): %s"
          % ", ".join("%s %d, %d" % (name, inserts, deletes) for name, (inserts, deletes) in applied.items()))
    for name, text in memo_texts(main).items():
        if name not in copies:
            continue
        copy = from_units(copies[name])
        if copy != text:
            same = next((i for i, (a, b) in enumerate(zip(copy, text)) if a != b), min(len(copy), len(text)))
            failures.append("the copy of %r made from its events holds %d characters, the memo %d; from %d: %r, not %r"
                            % (name, len(copy), len(text), same, copy[same:same + 40], text[same:same + 40]))
    return failures


def check_memo_lines(main):
    """Each line of each memo is within one attribute run, and reads whole:
    joining the runs from its start to its end, as Orca does to speak it,
    and by the text at each of its offsets with line boundaries."""
    failures = []
    for node in descendants(main):
        memo = node.name
        if node.getRoleName() != "text" or memo not in MEMOS:
            continue
        text = node.queryText()
        whole = units(text.getText(0, -1))
        start = 0
        lines = from_units(whole).split("\n")[:MEMO_LINES_READ] if whole else []  # an empty text has no line
        for number, line in enumerate(lines):
            end = start + len(units(line)) // 2
            runs, heard, offset = 0, "", start
            while offset < end and runs <= end - start:
                _, run_start, run_end = text.getAttributeRun(offset, False)
                heard += from_units(whole[2 * max(run_start, offset):2 * min(run_end, end)])
                offset = max(run_end, offset + 1)
                runs += 1
            if heard != line or runs > 1:
                failures.append("%r line %d %r: %d attribute runs read %r" % (memo, number + 1, line, runs, heard))
            feed = "\n" if 2 * end < len(whole) else ""
            for offset in sorted({start, (start + end) // 2, end}):
                found = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
                if list(found) != [line + feed, start, end + len(feed)]:
                    failures.append("%r line %d at %d reads %r" % (memo, number + 1, offset, list(found)))
            start = end + 1
        # The end of the text: the run there, and the word and the sentence,
        # which once made the program loop for ever.
        count = text.characterCount
        _, run_start, run_end = text.getAttributeRun(count, False)
        if run_end < count:
            failures.append("%r: the run at the end (%d) is %d-%d" % (memo, count, run_start, run_end))
        for boundary in (pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_SENTENCE_START):
            try:
                text.getTextAtOffset(count, boundary)
            except Exception as error:  # no answer in time
                failures.append("%r: asked the text at its end (%d) by %s: %s" % (memo, count, boundary, error))
                return failures
    return failures


def check_expansion(main, log):
    """A branch closes and opens again by the keys - and +, and by a double
    click on its text; each change is told as state-changed:expanded."""
    tree = find(main, "tree", "Arbre des carbones")
    branch = next(node for node in descendants(tree) if node.name == "C6")
    failures = []
    click(branch)
    wait_for("C6 selected", lambda: branch.getState().contains(pyatspi.STATE_SELECTED))
    steps = [("key minus", lambda: xdotool("key", "minus"), 0), ("key plus", lambda: xdotool("key", "plus"), 1),
             ("double click", lambda: click(branch, repeat=2), 0), ("key Right", lambda: xdotool("key", "Right"), 1)]
    for what, act, expanded in steps:
        mark = log.mark()
        act()
        try:
            wait_for(what, lambda: log.since(mark, "object:state-changed:expanded", "C6"))
        except TimeoutError:
            failures.append("%s on C6 sent no state-changed:expanded (%r)" % (what, log.since(mark)))
            continue
        event = log.since(mark, "object:state-changed:expanded", "C6")[-1]
        if event["detail1"] != expanded:
            failures.append("%s on C6 told expanded=%d" % (what, event["detail1"]))
        state = branch.getState()
        if state.contains(pyatspi.STATE_EXPANDED) != bool(expanded):
            failures.append("after %s C6 reads %s" % (what, "expanded" if expanded == 0 else "collapsed"))
    return failures


def frames_named(application, name):
    return [frame for frame in application if frame is not None and frame.name == name]


def focused_drawing(log, mark):
    return [e for e in log.since(mark, "focus:") + log.since(mark, "object:state-changed:focused")
            if e["name"] == DRAWING_CAPTION and e["detail1"] in (0, 1) and (e["type"] == "focus:" or e["detail1"] == 1)]


def check_drawing_focus(application, main, drawing, log, window_manager):
    """The drawing window takes the keyboard when the user brings it
    forward, and a screen reader hears its description then."""
    failures = []
    if drawing.getState().contains(pyatspi.STATE_ACTIVE):
        failures.append("the drawing window took the keyboard when Dessine opened it")
    ways = [("a click", lambda: click(drawing))]
    if window_manager:
        ways.append(("Alt+Tab", lambda: xdotool("key", "alt+Tab")))
    for what, act in ways:
        click(find(main, "check box", "Dessine"), button=3)  # a right click changes nothing, but brings the main window forward
        wait_for("the main window active", lambda: main.getState().contains(pyatspi.STATE_ACTIVE))
        mark = log.mark()
        act()
        try:
            wait_for("the focus in the drawing window after " + what, lambda: focused_drawing(log, mark))
        except TimeoutError:
            failures.append("after %s the focus went to %r" % (what, [(e["type"], e["name"]) for e in log.since(mark)]))
            continue
        if not any(e["description"] == DRAWING for e in focused_drawing(log, mark)):
            failures.append("the focus event after %s describes %r" % (what, focused_drawing(log, mark)[0]["description"]))
    return failures


def clipboard_targets():
    result = subprocess.run(["xclip", "-selection", "clipboard", "-o", "-t", "TARGETS"], capture_output=True, text=True,
                            stdin=subprocess.DEVNULL)
    return result.stdout.split()


def menu_item_named(caption):
    """Whether an event's source is the menu item of that caption, the key
    shown after it (a tab, then the key) left aside."""
    return lambda e: e["name"].split("\t")[0] == caption


def check_menu_keys(log, first, back):
    """Shift+F10 and the Menu key open the focused control's context menu
    on its first item, which a screen reader hears with no key after;
    Escape gives the focus back (back probes it)."""
    failures = []
    # Qt keeps its menus out of the application's children on AT-SPI: the
    # menu shows by the focus reaching its item.
    for key in ("shift+F10", "Menu"):
        mark = log.mark()
        xdotool("key", key)
        try:
            wait_for("the context menu after " + key, lambda: list(filter(menu_item_named(first), log.since(mark, "focus:"))))
        except TimeoutError:
            failures.append("%s gave the focus to no item %r: %r" % (key, first, [(e["type"], e["name"]) for e in log.since(mark)]))
        xdotool("key", "Escape")
        try:
            wait_for("the focus back after Escape", lambda: back(mark))
        except TimeoutError:
            failures.append("Escape after %s left the focus at %r" % (key, [(e["type"], e["name"]) for e in log.since(mark)][-3:]))
    return failures


def check_memo_menu(main, log):
    """The bond memo's menu from the keyboard, on its first item that can
    be chosen: "Coller" with nothing to undo and nothing selected."""
    memo = find(main, "text", "Liaisons saisies")
    if memo is None:
        return ["no memo 'Liaisons saisies'"]
    click(memo)
    try:
        wait_for("the memo focused", lambda: memo.getState().contains(pyatspi.STATE_FOCUSED))
    except TimeoutError:
        return ["a click did not give the memo the focus"]
    return check_menu_keys(log, "Coller", lambda mark: memo.getState().contains(pyatspi.STATE_FOCUSED))


def check_drawing_keys(application, main, drawing, log):
    """Shift+F10 and the Menu key open the context menu on its first item,
    Ctrl+S the save dialog, Ctrl+C puts the picture on the clipboard and
    says so in the status bar."""
    failures = check_menu_keys(log, "Copier l'image", lambda mark: drawing.getState().contains(pyatspi.STATE_ACTIVE)
                               and focused_drawing(log, mark))
    xdotool("key", "ctrl+c")
    if shutil.which("xclip"):
        try:
            wait_for("the picture on the clipboard", lambda: "image/png" in clipboard_targets())
        except TimeoutError:
            failures.append("Ctrl+C put %r on the clipboard" % clipboard_targets())
    else:
        print("       (no xclip: the clipboard not checked)")
    bar = find(main, "status bar")
    try:
        wait_for("the copy said in the status bar", lambda: COPIED in texts_of(bar))
    except TimeoutError:
        failures.append("after Ctrl+C the status bar reads %r, not %r" % (texts_of(bar), COPIED))
    xdotool("key", "ctrl+s")
    try:
        dialog = wait_for("the save dialog", lambda: next(iter(frames_named(application, "Enregistrer l'image")), None))
        xdotool("key", "Escape")
        wait_for("the save dialog closed", lambda: not frames_named(application, "Enregistrer l'image"))
    except TimeoutError:
        failures.append("Ctrl+S opened no dialog named 'Enregistrer l'image': %r" % [f.name for f in application])
    return failures


def check_status_bar(main, display):
    bar = find(main, "status bar")
    if bar is None:
        return ["no status bar"]
    failures = []
    if STATUS_RIGHT not in texts_of(bar):
        failures.append("the status bar does not read %r: %r" % (STATUS_RIGHT, texts_of(bar)))
    button = find(main, "push button", "Calcule")
    x, y, width, height = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2)],
                   env=dict(os.environ, DISPLAY=display), check=True, stdin=subprocess.DEVNULL)
    try:
        wait_for("the hint in the status bar", lambda: HINT in texts_of(bar))
    except TimeoutError:
        failures.append("over Calcule the status bar reads %r" % texts_of(bar))
    return failures


def accessibility_desktop():
    """The desktop of the accessibility bus, once its registry answers."""
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        desktop.getChildCount()
        return desktop
    except Exception:  # the bus or its registry is still starting
        return None


def program_on_bus(desktop, program):
    """The program's application on the bus, once its main window is there."""
    name = os.path.basename(program)

    def application():
        for candidate in desktop:
            if candidate is not None and candidate.name == name and MAIN_CAPTION in application_frames(candidate):
                return candidate
        return None

    return wait_for("the program on the accessibility bus", application, APP_TIMEOUT)


def stop(process):
    """Ends a process started here, killed when it does not end in ten seconds."""
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def report(section, failures):
    print(("ok   " if not failures else "FAIL ") + section)
    for failure in failures:
        print("       " + failure)
    return not failures


def main():
    program = sys.argv[1]
    display = os.environ["DISPLAY"]
    window_manager = os.environ.get("VERZANEUR_WINDOW_MANAGER", "")
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    desktop = wait_for("the accessibility bus", accessibility_desktop, APP_TIMEOUT)
    # Listening before the program starts: Qt asks the registry once which
    # events are wanted, and again when that changes.
    log = EventLog()
    pyatspi.Registry.registerEventListener(log, *EVENTS)
    with tempfile.TemporaryFile(mode="w+") as errors:
        process = subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL, stdout=errors, stderr=errors)
        try:
            app = program_on_bus(desktop, program)
            main_frame = application_frames(app)[MAIN_CAPTION]
            passed = report("controls: roles, names, descriptions, labels", check_controls(main_frame))
            settle()
            copies_mark = log.mark()
            copies = memo_texts(main_frame)

            # A press lands a moment later (Qt animates the click); "Dessine"
            # waits for the load's echo, or it would find no data to draw.
            mark = log.mark()
            press(find(main_frame, "push button", "Load Data"))
            journal = find(main_frame, "text", "Journal")
            wait_for("the load's echo in the log", lambda: LOAD_ECHO in "".join(texts_of(journal)))
            passed &= report("log: Load Data's lines announced (object:text-changed:insert)",
                             check_log_events(main_frame, log, mark, LOAD_ECHO))
            press(find(main_frame, "check box", "Dessine"))
            passed &= report("drawing window: its description", check_drawing(app))
            passed &= report("tree view after Dessine: tree and tree items, levels, attributes", check_tree_view(main_frame))
            passed &= report("names: pages, status bar, tree, splitter", check_names(main_frame))
            passed &= report("tree view: branches close and open (object:state-changed:expanded)",
                             check_expansion(main_frame, log))
            passed &= report("status bar: both panels and the hint", check_status_bar(main_frame, display))
            mark = log.mark()
            press(find(main_frame, "push button", "Calcule"))
            passed &= report("log: Calcule's lines announced, each event within %d units" % ANNOUNCED_CAP,
                             check_log_events(main_frame, log, mark, "Nouvelle recherche à partir de"))
            drawing = application_frames(app)[DRAWING_CAPTION]
            passed &= report("drawing window: focus by %s, its description heard (focus:, object:state-changed:focused)"
                             % ("a click and Alt+Tab" if window_manager else "a click (no window manager: no Alt+Tab)"),
                             check_drawing_focus(app, main_frame, drawing, log, window_manager))
            passed &= report("drawing window: Shift+F10, Menu (on the first item), Ctrl+C (said in the status bar), Ctrl+S",
                             check_drawing_keys(app, main_frame, drawing, log))
            passed &= report("bond memo: Shift+F10 and Menu open its menu on the first item it can choose",
                             check_memo_menu(main_frame, log))
            # The example of 15 carbons replaces the example's memo; its load,
            # the page "Nom" shown and two names read there replace the page's
            # lines and the bonds of the name.
            loads = [node for node in descendants(main_frame) if node.getRoleName() == "push button" and node.name == "Load Data"]
            press(find(main_frame, "radio button", "15"))
            press(loads[1])
            wait_for("the example of 15 carbons loaded",
                     lambda: "8 9" in memo_texts(main_frame).get("Liaisons de l'exemple", ""))
            press(find(main_frame, "page tab", "Nom"))
            for typed, name in [(None, "5,7-diéthyl-3-méthyldécane"), ("3-methylheptane", "3-méthylheptane"),
                                ("2-methylbutane", "2-méthylbutane")]:
                if typed:
                    find(main_frame, "text", "Nom à lire").queryEditableText().setTextContents(typed)
                    press(loads[2])
                wait_for("the name " + name, lambda: "Nom : %s\n" % name in memo_texts(main_frame).get("Nom de la molécule", ""))
            settle(1.0)
            passed &= report("memos: a copy kept from the insert and delete events is the text (%s)" % ", ".join(MEMOS),
                             check_memo_copies(main_frame, log, copies_mark, copies))
            passed &= report("memos: each line one attribute run, read whole by line", check_memo_lines(main_frame))
        finally:
            stop(process)
        errors.seek(0)
        output = errors.read()
    passed &= report("nothing on the program's standard output and error", [output] if output else [])
    log.print()
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
