// Every call into RDKit goes through Call: RDKit recurses as deep as a
// molecule is long (its canonical ranking walks a chain atom by atom), logs
// its complaints to global streams, and throws exceptions of many kinds. Call
// runs the work on a thread with a stack sized for the input, one call at a
// time since the logs are shared, catches whatever it throws and keeps what
// it logged for the message shown to the user, off the program's stderr.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace chem::library {

struct Outcome {
    bool done = false;     // the work ran to its end without throwing
    std::string thrown;    // what the exception said, when one ended it
    std::string errors;    // RDKit's error log meanwhile, a message a line, without time stamps
    std::string warnings;  // its warning log, the same way
};

// Runs work for an input of `size` atoms or bytes, whichever is larger.
// When no thread can be started (no memory for its stack), done is false
// and thrown says so.
Outcome Call(std::uint64_t size, const std::function<void()>& work);

// What to show the user of a failed call: the exception's message, else the
// first message of the error log, else of the warning log; empty when
// RDKit said nothing.
std::string Reason(const Outcome& outcome);

}  // namespace chem::library
