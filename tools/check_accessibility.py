#!/usr/bin/env python3
"""Reads the running program through AT-SPI, as a screen reader does, and
checks what it hears: every control's role, name and description, the
labels of the edits, the drawing's description, the tree of carbons and the
status bar. Run by tools/check-accessibility.sh inside a D-Bus session on an
X server; the program's path is the only argument."""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi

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
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise TimeoutError("timed out waiting for " + what)
        time.sleep(0.2)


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
    items = [node.name for node in descendants(tree) if node.getRoleName() in ("tree item", "table cell")]
    if items != TREE:
        return ["the tree items are %r" % items]
    return []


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


def report(section, failures):
    print(("ok   " if not failures else "FAIL ") + section)
    for failure in failures:
        print("       " + failure)
    return not failures


def main():
    program = sys.argv[1]
    display = os.environ["DISPLAY"]
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    desktop = wait_for("the accessibility bus", accessibility_desktop, APP_TIMEOUT)
    with tempfile.TemporaryFile(mode="w+") as errors:
        process = subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL, stdout=errors, stderr=errors)
        try:
            name = os.path.basename(program)

            def application():
                for candidate in desktop:
                    if candidate is not None and candidate.name == name and MAIN_CAPTION in application_frames(candidate):
                        return candidate
                return None

            app = wait_for("the program on the accessibility bus", application, APP_TIMEOUT)
            main_frame = application_frames(app)[MAIN_CAPTION]
            passed = report("controls: roles, names, descriptions, labels", check_controls(main_frame))

            # A press lands a moment later (Qt animates the click); "Dessine"
            # waits for the load's echo, or it would find no data to draw.
            press(find(main_frame, "push button", "Load Data"))
            journal = find(main_frame, "text", "Journal")
            wait_for("the load's echo in the log", lambda: LOAD_ECHO in "".join(texts_of(journal)))
            press(find(main_frame, "check box", "Dessine"))
            passed &= report("drawing window: its description", check_drawing(app))
            passed &= report("tree view after Dessine: tree and tree items", check_tree_view(main_frame))
            passed &= report("status bar: both panels and the hint", check_status_bar(main_frame, display))
        finally:
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        errors.seek(0)
        output = errors.read()
    passed &= report("nothing on the program's standard output and error", [output] if output else [])
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
