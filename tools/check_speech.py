#!/usr/bin/env python3
"""Runs the program under Orca, the screen reader, and checks that Orca
speaks each result a user waits for while the keyboard focus stays where it
is: the log's new lines after Load Data and Calcule, the name when the page
"Nom" gets it, the preferred name for a name typed otherwise, the summary of
a file opened. What Orca speaks is read from its debug log, where it writes
every sentence as a "SPEECH OUTPUT:" line whether or not a synthesizer
sounds it. Run by tools/check-accessibility.sh inside a D-Bus session of
its own, with speech-dispatcher set to its dummy output module; the
program's path is the only argument."""

import os
import re
import subprocess
import sys
import tempfile
import time

from check_accessibility import (APP_TIMEOUT, DRAWING_CAPTION, MAIN_CAPTION, accessibility_desktop, application_frames, click,
                                 descendants, find, program_on_bus, report, settle, stop, wait_for, xdotool)

ORCA = "/usr/bin/orca"
SPEECH_TIMEOUT = 15  # seconds for Orca to speak what an action brought
# Orca's debug log: a timestamp, then the sentence in quotes, possibly over
# several lines, then the voice it would use (a list of them for a text
# echoed as typed).
SPOKEN = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '(.*?)'(?: voice=\w+)? ?\[?\{", re.S | re.M)

# Starts Orca with its debug log written a line at a time, so that what it
# speaks can be read while it runs (Orca buffers the file otherwise).
LAUNCHER = """
import builtins, runpy, sys
path = sys.argv[1]
plain_open = builtins.open
def line_buffered(file, mode="r", *args, **kwargs):
    if file == path and "w" in mode:
        return plain_open(file, mode, buffering=1, encoding="utf-8")
    return plain_open(file, mode, *args, **kwargs)
builtins.open = line_buffered
sys.argv = ["orca", "--debug-file", path]
runpy.run_path(%r, run_name="__main__")
""" % ORCA


class Speech:
    """What Orca has said, sentence by sentence, read from its debug log."""

    def __init__(self, path):
        self.path = path

    def sentences(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                text = log.read()
        except FileNotFoundError:
            return []
        return [" ".join(sentence.split()) for sentence in SPOKEN.findall(text)]

    def mark(self):
        return len(self.sentences())

    def since(self, mark):
        return self.sentences()[mark:]

    def wait_for(self, mark, *parts):
        """The first sentence after mark holding every part, or None."""
        deadline = time.monotonic() + SPEECH_TIMEOUT
        while time.monotonic() < deadline:
            settle(0.2)
            for sentence in self.since(mark):
                if all(part in sentence for part in parts):
                    return sentence
        return None


def check_spoken(speech, mark, what, *parts):
    sentence = speech.wait_for(mark, *parts)
    print("       heard: %r" % sentence if sentence else "       heard nothing with %r" % (parts,))
    if sentence:
        return []
    return ["Orca did not speak %s; it said: %r" % (what, speech.since(mark))]


def type_into_dialog(dialog, path):
    """Writes the path into a file dialog's name field through the bus: keys
    are slow to reach a dialog while Orca reads it."""
    field = [node for node in descendants(dialog) if node.getRoleName() == "text"][0]
    field.queryEditableText().setTextContents(path)
    settle(0.5)


def main():
    program = sys.argv[1]
    work = tempfile.mkdtemp()
    speech = Speech(os.path.join(work, "orca-debug.out"))
    launcher = os.path.join(work, "launch-orca.py")
    with open(launcher, "w") as file:
        file.write(LAUNCHER)
    picture = os.path.join(work, "dessin.png")
    smiles = os.path.join(work, "hexane.smi")
    with open(smiles, "w") as file:
        file.write("CCCCCC hexane\n")

    desktop = wait_for("the accessibility bus", accessibility_desktop, APP_TIMEOUT)
    orca = subprocess.Popen(["/usr/bin/python3", launcher, speech.path], stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    passed = True
    with tempfile.TemporaryFile(mode="w+") as errors:
        process = None
        try:
            wait_for("Orca to start", lambda: any("Screen reader on" in s for s in speech.sentences()), APP_TIMEOUT)
            process = subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL, stdout=errors, stderr=errors)
            app = program_on_bus(desktop, program)
            main_frame = application_frames(app)[MAIN_CAPTION]
            settle(1)

            # The focus stays on the button pressed: the log is not focused.
            mark = speech.mark()
            click(find(main_frame, "push button", "Load Data"))
            passed &= report("speech: Load Data, the bonds loaded and the log's new lines",
                             check_spoken(speech, mark, "the bonds loaded", "10 liaisons chargées",
                                          "Affiche liaisons existantes de la molécule", "8-10 10-11"))
            mark = speech.mark()
            click(find(main_frame, "push button", "Calcule"))
            passed &= report("speech: Calcule, the branches found and the log's new lines",
                             check_spoken(speech, mark, "the branches found", "3 branches trouvées",
                                          "Nouvelle recherche à partir de 1", "4-8 8-10 10-11"))

            mark = speech.mark()
            click(find(main_frame, "page tab", "Nom"))
            passed &= report("speech: the page \"Nom\" shown, the name of the skeleton loaded",
                             check_spoken(speech, mark, "the name", "Nom : 2-méthyl-4-propylheptane"))

            edit = find(main_frame, "text", "Nom à lire")
            click(edit)
            settle(0.5)
            xdotool("type", "--delay", 20, "2-ethylbutane")
            mark = speech.mark()
            xdotool("key", "Return")
            passed &= report("speech: a name typed otherwise, the preferred name",
                             check_spoken(speech, mark, "the correction", "Nom : 3-méthylpentane",
                                          "Nom préféré : 3-méthylpentane"))

            click(find(main_frame, "page tab", "Manual input"))
            settle(0.5)
            xdotool("key", "ctrl+o")
            wait_for("the file dialog", lambda: len(application_frames(app)) > 1 or
                     any(child is not None and child.getRoleName() == "dialog" for child in app))
            settle(1)
            type_into_dialog([child for child in app if child is not None and child.getRoleName() == "dialog"][0], smiles)
            mark = speech.mark()
            xdotool("key", "Return")
            passed &= report("speech: a file opened, its summary",
                             check_spoken(speech, mark, "the file's summary", "hexane.smi : 6 carbones, 5 liaisons"))

            # The drawing window, brought forward by a click, copies and saves
            # its picture.
            click(find(main_frame, "check box", "Dessine"))
            drawing = wait_for("the drawing window", lambda: application_frames(app).get(DRAWING_CAPTION))
            settle(1)
            click(drawing)
            settle(1)
            mark = speech.mark()
            xdotool("key", "ctrl+c")
            passed &= report("speech: the drawing copied, its confirmation",
                             check_spoken(speech, mark, "the copy's confirmation", "Image copiée dans le presse-papiers"))
            xdotool("key", "ctrl+s")
            save = wait_for("the save dialog", lambda: next(
                (child for child in app if child is not None and child.name == "Enregistrer l'image"), None))
            settle(1)
            type_into_dialog(save, picture)
            mark = speech.mark()
            xdotool("key", "Return")
            passed &= report("speech: the drawing saved, its confirmation",
                             check_spoken(speech, mark, "the save's confirmation", "Image enregistrée : dessin.png"))
        finally:
            if process:
                stop(process)
            stop(orca)
        errors.seek(0)
        # Qt's bridge says so when the screen reader is slower to look at a
        # key than Qt waits for it (Orca, busy as it starts: the key still
        # reaches the window), and when it asks after an item of Qt's file
        # dialog that has just gone.
        qt_bridge = ("QSpiApplication::keyEventError", "qt.accessibility.atspi: WARNING Qt AtSpiAdaptor: Accessible invalid")
        output = "".join(line for line in errors if not line.startswith(qt_bridge))
    passed &= report("speech: nothing on the program's standard output and error", [output] if output else [])
    print("Orca said (%d sentences):" % len(speech.sentences()))
    for sentence in speech.sentences():
        print("       %r" % (sentence[:120] + ("…" if len(sentence) > 120 else "")))
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
