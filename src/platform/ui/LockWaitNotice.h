#pragma once

#include <QPointer>

class QLabel;

namespace platform {

// What the operator sees while a statement waits for another terminal's lock: the busy cursor
// at once, and after a second a notice over the active window that another terminal is saving.
// Neither takes the focus; both go when the wait ends.
class LockWaitNotice {
  public:
    ~LockWaitNotice();

    void waiting(int waitedMs);
    void ended();

  private:
    void showNotice();

    bool cursorSet_ = false;
    QPointer<QLabel> notice_;
};

}  // namespace platform
