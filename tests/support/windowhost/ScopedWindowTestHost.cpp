#include "support/windowhost/ScopedWindowTestHost.h"

#include "platform/ui/Window.h"

namespace testsupport {

QString ScopedWindowTestHost::modalName(QWidget* window) const {
    if (auto* runtimeWindow = qobject_cast<platform::Window*>(window))
        return runtimeWindow->className();
    return ScopedTestHost::modalName(window);
}

bool ScopedWindowTestHost::stillOpen(QWidget* window) const {
    if (auto* runtimeWindow = qobject_cast<platform::Window*>(window))
        return !runtimeWindow->isClosed();
    return ScopedTestHost::stillOpen(window);
}

}  // namespace testsupport
