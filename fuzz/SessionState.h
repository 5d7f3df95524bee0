// The session's start state: bringing both windows back to it between
// inputs, and a description of everything an input can change, to check
// that the way back is complete.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TCarboneForm;

// Puts the main window and the drawing window as they are right after start:
// the example typed in, nothing loaded, "Dessine" off, the greeting alone in
// the log. Much cheaper than destroying and building both windows again, and
// it touches only what differs from the start, so an input that changed
// little leaves little to repaint.
void ResetToStart(TCarboneForm& form);

// One line per thing a user or a handler can change: every control's kind,
// geometry, visibility, text and check, the molecule state, the log, the
// carbon tree and the drawing window. Equal descriptions, equal sessions.
std::vector<std::string> DescribeSession(TCarboneForm& form);

// A hash of the same description, read without building its lines: equal
// sessions give equal fingerprints, and any line that differs changes it
// (but for a chance of one in 2^64).
std::uint64_t SessionFingerprint(TCarboneForm& form);
