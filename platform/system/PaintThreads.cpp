// The global thread pool's threads, made at start and kept.
#include "platform/system/PaintThreads.h"
#include "platform/system/Memory.h"

#include <QSemaphore>
#include <QThreadPool>
#include <memory>
#include <optional>
#include <pthread.h>

namespace {

constexpr std::size_t MiB = std::size_t{1} << 20;
// The heap the C library reserves for a thread's own allocations on a 64-bit
// system, at its first one, where the address space has room for it.
constexpr std::size_t kThreadHeap = 64 * MiB;
// What a thread allocates as it starts, its heap aside: its name, and
// pages of their own for that when there is no room for the heap.
constexpr std::size_t kThreadStart = 1 * MiB;

// Set when a pool thread was asked for and did not start.
bool g_threadMissing = false;

// The address space a pool thread's stack takes, its guard page included.
std::size_t StackReservation(const QThreadPool& pool)
{
    std::size_t stack = 8 * MiB;
    std::size_t guard = 4096;
    pthread_attr_t defaults;
    if (pthread_getattr_default_np(&defaults) == 0) {
        pthread_attr_getstacksize(&defaults, &stack);
        pthread_attr_getguardsize(&defaults, &guard);
        pthread_attr_destroy(&defaults);
    }
    if (pool.stackSize() > 0)
        stack = pool.stackSize();
    return stack + guard;
}

}  // namespace

void RequireRoomForThread()
{
    const std::optional<std::size_t> room = AddressSpaceLeft();
    if (room && *room < StackReservation(*QThreadPool::globalInstance()) + kThreadStart)
        RaiseOutOfMemory();
}

void KeepPaintThreads()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    const int threads = pool->maxThreadCount();
    const std::size_t stack = StackReservation(*pool);
    const std::optional<std::size_t> roomAtStart = AddressSpaceLeft();
    // Every task holds its thread until all have started, so each runs on a
    // thread of its own. A thread that cannot be created leaves its task in
    // the pool's count of working threads and never runs it (Qt 6.4 neither
    // retries nor forgets it): the making stops at the first task not
    // started within a second.
    struct Gate {
        QSemaphore started;
        QSemaphore release;
    };
    const auto gate = std::make_shared<Gate>();
    int started = 0;
    while (started < threads) {
        if (roomAtStart) {
            // Read again each time: the thread before took its stack, and its
            // heap if that fitted.
            const std::size_t room = AddressSpaceLeft().value_or(0);
            const std::size_t taken = room < *roomAtStart ? *roomAtStart - room : 0;
            if (room < stack + kThreadStart || (started > 0 && taken + stack + kThreadHeap > *roomAtStart / 2))
                break;
        }
        pool->start([gate] {
            gate->started.release();
            gate->release.acquire();
        });
        if (!gate->started.tryAcquire(1, 1000)) {
            g_threadMissing = true;
            break;
        }
        ++started;
    }
    // Room for every task, one late to start included, which then passes at once.
    gate->release.release(threads);
    // A missing thread keeps its place in the count: the limit stays above
    // it, so that the threads that did start all take tasks.
    const int kept = started + (g_threadMissing ? 1 : 0);
    if (kept < threads)
        pool->setMaxThreadCount(kept);
    if (started == 0)
        RaiseOutOfMemory();
}

bool PaintThreadsCanEnd()
{
    // A thread only slow to start has long ended its task by now, and the
    // wait, which then ends the pool's threads, returns at once.
    return !g_threadMissing || QThreadPool::globalInstance()->waitForDone(1000);
}
