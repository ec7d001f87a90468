#pragma once

#include <QTemporaryDir>

#include "SessionTest.h"

// A session with the program directory in a temporary folder, which is also the current
// directory while the test runs.
class SettingsTest : public testsupport::SessionTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    QString iniPath() const;
    void writeIni(const QByteArray& text);
    // The value of `key` in section "other" of the program's pb.ini; "<none>" when missing.
    QString setting(const QString& key) const;
    // Opens `window` as the frame would: its open event, then shown.
    template <typename W>
    W* openWindow(W* window) {
        window->runOpen();
        window->show();
        return window;
    }

    QTemporaryDir programDir;

  private:
    QString startDir_;
};
