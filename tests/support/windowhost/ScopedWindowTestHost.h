#pragma once

#include "support/host/ScopedTestHost.h"

namespace testsupport {

// The installed test Host for tests that open the run-time's windows: a modal window is named
// by the class name it was opened by and counts as closed once it has accepted a close.
class ScopedWindowTestHost : public ScopedTestHost {
  protected:
    QString modalName(QWidget* window) const override;
    bool stillOpen(QWidget* window) const override;
};

}  // namespace testsupport
