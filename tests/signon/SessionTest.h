#pragma once

#include <memory>

#include <QString>
#include <QVariantList>

#include <gtest/gtest.h>

#include "support/db/TestDatabase.h"
#include "support/windowhost/ScopedWindowTestHost.h"

class QLineEdit;

namespace testsupport {

// One body for both engines: fresh globals, a test Host, and the global sqlca connected to an
// empty shop database of its own. Windows left open are closed and deleted after each test.
class SessionTest : public ::testing::TestWithParam<Engine> {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs one statement on sqlca and commits it; fails the test on an error.
    void run(const QString& sql, const QVariantList& params = {});
    // The first column of the first row, or a null QVariant when there is none.
    QVariant value(const QString& sql, const QVariantList& params = {});
    // An operator row with a hashed password.
    void addOperator(const QString& code, const QString& name, const QString& password,
                     const QString& qx);
    // A further connection to the session's database, as another terminal's; check its SQLCode.
    std::unique_ptr<platform::Transaction> connectAnotherTerminal() const;

    ScopedWindowTestHost host;

  private:
    std::unique_ptr<TestDatabase> database;
};

// Types `text` into a field as an operator would, replacing what it holds, then presses Enter.
void typeAndEnter(QLineEdit* field, const QString& text);

// Lets windows that closed be deleted, as the event loop would.
void deleteClosedWindows();

}  // namespace testsupport
