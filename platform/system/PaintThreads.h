// The threads of Qt's global pool, on which its raster engine splits a large
// fill and the background work runs: made at start, as many as the process
// can afford, and kept for the whole run.
#pragma once

// Raises EOutOfMemory when the address space left has no room for one more
// thread's stack: for a thread Qt would otherwise wait for for ever.
void RequireRoomForThread();

// Makes the pool's threads now, one after the other, each once the one
// before has started. Under an address-space limit a thread is made only
// while there is room for its stack, and the threads after the first take no
// more than half the room the limit leaves at start, so that they do not use
// up the address space the work needs. The pool is then kept to the threads
// made, and never tries to make another. Raises EOutOfMemory when not even
// one can be made: a fill would then wait for ever on a thread that cannot
// start.
void KeepPaintThreads();

// Whether waiting for the pool to end (as QCoreApplication's destructor
// does, without a bound) would end: false when a thread asked for never
// started, as Qt 6.4 counts it among the working threads for ever.
bool PaintThreadsCanEnd();
