// Background work on Qt's global thread pool, handed back through queued calls.
#include "platform/system/Background.h"
#include "platform/controls/Controls.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <thread>

namespace {

// Work started whose done has not run (or been dropped) yet.
std::atomic<int> pendingWork{0};

}  // namespace

void RunInBackground(TControl* owner, std::function<void()> work, std::function<void()> done)
{
    QPointer<QWidget> context = owner->Widget();
    ++pendingWork;
    QThreadPool::globalInstance()->start([context, work = std::move(work), done = std::move(done)]() mutable {
        std::exception_ptr failure;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // The count falls when the hand-back is done with, run or dropped.
        struct Release {
            ~Release() { --pendingWork; }
        };
        auto handBack = [context, failure, done = std::move(done), release = std::make_shared<Release>()]() {
            if (!context)  // read on the window's thread, where the window dies
                return;
            DispatchEvent(
                [&](TObject*) {
                    if (failure)
                        std::rethrow_exception(failure);
                    done();
                },
                nullptr);
        };
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(handBack), Qt::QueuedConnection);
    });
}

void WaitForBackgroundWork()
{
    // Not the pool's own wait, which ends every thread of an idle pool: the
    // next fill would have to make one, which under a memory limit may never
    // start (PaintThreads.h). Nor a wait for the next event: the count may
    // fall after the hand-back has run, on the pool's thread, which posts
    // nothing more.
    while (pendingWork.load() > 0) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (pendingWork.load() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
