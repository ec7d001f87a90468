#include "platform/sys/Host.h"

#include <gtest/gtest.h>

namespace {

TEST(HostDeathTest, UnsetHostAbortsWithMessage) {
    platform::setHost(nullptr);
    EXPECT_DEATH(platform::host(), "setHost");
}

}  // namespace
