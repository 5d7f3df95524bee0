// Background work on Qt's global thread pool, handed back through queued calls.
#include "platform/system/Background.h"
#include "platform/controls/Controls.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QWidget>
#include <atomic>
#include <exception>
#include <memory>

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
    while (pendingWork.load() > 0) {
        QThreadPool::globalInstance()->waitForDone(10);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}
