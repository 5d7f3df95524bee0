// Work that would stall the window, run on another thread, its result
// handed back to the window's thread.
#pragma once

#include <functional>

class TControl;

// Runs work on a pool thread, then done on the GUI thread through the event
// dispatch, so what either throws is shown as a handler's exception would be
// (work's exception is thrown again in place of done). done is dropped when
// owner's window is gone by then. work must not touch the window: it gets
// copies of what it needs.
void RunInBackground(TControl* owner, std::function<void()> work, std::function<void()> done);

// Waits until every piece of background work has ended and its done has run:
// for the command line and the tests, which need the result before going on.
void WaitForBackgroundWork();
