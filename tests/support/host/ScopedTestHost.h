#pragma once

#include "support/host/TestHost.h"

namespace testsupport {

// Installs itself as the program's Host for its lifetime.
class ScopedTestHost : public TestHost {
  public:
    ScopedTestHost();
    ~ScopedTestHost() override;
    ScopedTestHost(const ScopedTestHost&) = delete;
    ScopedTestHost& operator=(const ScopedTestHost&) = delete;
};

}  // namespace testsupport
