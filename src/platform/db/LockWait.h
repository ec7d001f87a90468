#pragma once

#include <QElapsedTimer>

#include <chrono>

struct sqlite3;

namespace platform {

// How a statement waits for a lock that another connection holds on the SQLite file: in short
// sleeps up to a bound, the event loop turning meanwhile for everything but the operator's input
// (paint, timers), so the window never freezes while another terminal saves. The host is told
// that the statement waits and when the wait ended. The program keeps its one thread: the
// owner runs no other statement of the connection while waiting() (SQLite's busy handler must
// not use its connection), and the operator's clicks wait in the queue until the statement is
// done. Off the application's thread (tools, terminals simulated in tests) it only sleeps.
class LockWait {
  public:
    // Replaces the connection's busy handler with this wait.
    void install(sqlite3* handle);
    void setLimit(std::chrono::milliseconds limit);
    // While set, a lock held elsewhere fails the statement at once: the press that waited once
    // in vain is bound to fail, and its further statements must not each wait again.
    void giveUpAtOnce(bool atOnce);

    // True while the event loop turns inside a wait.
    bool waiting() const;
    // Ends the statement that may have waited: the host hears the wait ended. True when it
    // waited until the limit and gave up.
    bool finish();
    // How long the last wait lasted, in milliseconds.
    qint64 waitedMs() const;

  private:
    static int busy(void* self, int count);
    int wait(int count);

    std::chrono::milliseconds limit_{15000};
    QElapsedTimer since_;
    qint64 waited_ = 0;
    bool told_ = false;
    bool gaveUp_ = false;
    bool turning_ = false;
    bool atOnce_ = false;
};

}  // namespace platform
