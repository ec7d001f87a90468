#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace platform {

// SetPointer(HourGlass!) for as long as the guard lives: the wait cursor over the whole
// program, restored when the guard goes, however the scope is left. Without a GUI application
// there is no pointer to change.
class Pointer {
  public:
    Pointer() {
        if (qGuiApp)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Pointer() {
        if (qGuiApp)
            QGuiApplication::restoreOverrideCursor();
    }
    Pointer(const Pointer&) = delete;
    Pointer& operator=(const Pointer&) = delete;
};

}  // namespace platform
