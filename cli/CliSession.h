// One headless session of the main window, driven as a user would.
#pragma once

#include "cli/CliOptions.h"

#include <cstdio>
#include <string>
#include <string_view>

// The carbon and bond counts verzaneur-cli types when none are given: the
// largest carbon number of the complete pairs (0 without any) and their
// number, from one reading of the text.
struct DefaultCounts {
    std::string carbons;
    std::string bonds;
};
DefaultCounts CountCompletePairs(std::string_view bondText);

// Runs the session on an initialised application: start-up, load, search,
// drawing. The bond text is typed into the memo, which keeps it; the
// session lets its own copy go. Writes the log lines to out and the message
// boxes to err; returns the exit status (0 no box, 1 a box was shown, 2 a
// picture could not be written).
int RunCliSession(const CliOptions& options, std::string bondText, std::FILE* out, std::FILE* err);
