#include "support/host/ScopedTestHost.h"

namespace testsupport {

ScopedTestHost::ScopedTestHost() {
    platform::setHost(this);
}

ScopedTestHost::~ScopedTestHost() {
    platform::setHost(nullptr);
}

}  // namespace testsupport
