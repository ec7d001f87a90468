#pragma once

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

#include "ShopFolder.h"

namespace shopadmin_test {

// One body for both engines, each with a shop folder of its own.
class ShopFolderTest : public ::testing::TestWithParam<testsupport::Engine> {
  protected:
    void SetUp() override {
        folder_ = std::make_unique<ShopFolder>(GetParam());
        if (!folder_->skipReason().isEmpty()) {
            GTEST_SKIP() << folder_->skipReason().toStdString();
        }
        ASSERT_TRUE(folder_->error().isEmpty()) << folder_->error().toStdString();
    }

    ShopFolder& folder() { return *folder_; }

  private:
    std::unique_ptr<ShopFolder> folder_;
};

// True when nobody but the file's owner may read or write it.
inline bool ownerOnly(const QString& path) {
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther;
    return (QFile::permissions(path) & others) == 0;
}

// "exit 1, stderr: ..." for assertion messages.
inline std::string describe(const ToolRun& run) {
    return QStringLiteral("exit %1\nstdout: %2\nstderr: %3")
        .arg(run.exitCode)
        .arg(run.out, run.err)
        .toStdString();
}

}  // namespace shopadmin_test
