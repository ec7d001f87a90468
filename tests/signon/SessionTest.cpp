#include "SessionTest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QtTest/QTest>

#include "platform/sys/Password.h"
#include "platform/ui/Window.h"
#include "signon/globals.h"
#include "signon/schema/ShopSchema.h"

namespace testsupport {

void SessionTest::SetUp() {
    resetGlobals();
    database = std::make_unique<TestDatabase>(GetParam());
    if (!database->skipReason().isEmpty())
        GTEST_SKIP() << database->skipReason().toStdString();
    ASSERT_TRUE(database->error().isEmpty()) << database->error().toStdString();
    platform::Transaction& sqlca = globals().sqlca;
    database->configure(sqlca);
    ASSERT_EQ(sqlca.connect(), 0) << describe(sqlca);
    ASSERT_EQ(createSchema(sqlca), 0) << describe(sqlca);
}

void SessionTest::TearDown() {
    // Sheets go with their frame, so each pointer is checked before its window is deleted.
    QList<QPointer<platform::Window>> open;
    for (platform::Window* window : platform::Window::openWindows())
        open.append(window);
    for (const QPointer<platform::Window>& window : open)
        delete window.data();
    deleteClosedWindows();
    resetGlobals();
    database.reset();
}

std::unique_ptr<platform::Transaction> SessionTest::connectAnotherTerminal() const {
    return database->connect();
}

void SessionTest::run(const QString& sql, const QVariantList& params) {
    platform::Transaction& sqlca = globals().sqlca;
    ASSERT_EQ(sqlca.execute(sql, params), 0) << describe(sqlca);
    ASSERT_EQ(sqlca.commit(), 0) << describe(sqlca);
}

QVariant SessionTest::value(const QString& sql, const QVariantList& params) {
    QVariantList row;
    globals().sqlca.selectInto(sql, params, row);
    return row.isEmpty() ? QVariant() : row.first();
}

void SessionTest::addOperator(const QString& code, const QString& name, const QString& password,
                              const QString& qx) {
    run(QStringLiteral("insert into gzry (code, name, password, qx) values (?, ?, ?, ?)"),
        {code, name, platform::hashPassword(password), qx});
}

void typeAndEnter(QLineEdit* field, const QString& text) {
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

void deleteClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace testsupport
