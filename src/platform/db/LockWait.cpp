#include "platform/db/LockWait.h"

#include "platform/sys/Host.h"

#include <sqlite3.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QScopedValueRollback>
#include <QThread>

namespace platform {

namespace {

// Each sleep is short enough for the window to repaint smoothly.
constexpr int kStepMs = 10;

bool onApplicationThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

}  // namespace

void LockWait::install(sqlite3* handle) {
    sqlite3_busy_handler(handle, &LockWait::busy, this);
}

void LockWait::setLimit(std::chrono::milliseconds limit) {
    limit_ = limit;
}

void LockWait::giveUpAtOnce(bool atOnce) {
    atOnce_ = atOnce;
}

bool LockWait::waiting() const {
    return turning_;
}

bool LockWait::finish() {
    if (told_)
        host().databaseWaitEnded();
    told_ = false;
    const bool gaveUp = gaveUp_;
    gaveUp_ = false;
    return gaveUp;
}

qint64 LockWait::waitedMs() const {
    return waited_;
}

int LockWait::busy(void* self, int count) {
    return static_cast<LockWait*>(self)->wait(count);
}

// SQLite calls this again and again while the lock is held; 0 gives up with SQLITE_BUSY.
int LockWait::wait(int count) {
    if (count == 0)
        since_.start();
    waited_ = since_.elapsed();
    if (atOnce_ || waited_ >= limit_.count()) {
        gaveUp_ = true;
        return 0;
    }
    if (onApplicationThread()) {
        if (hasHost()) {
            told_ = true;
            host().databaseWaiting(int(waited_));
        }
        const QScopedValueRollback turning(turning_, true);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    sqlite3_sleep(kStepMs);
    return 1;
}

}  // namespace platform
