// Runs with platform::Application as the application object, as the program does.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <stdexcept>

#include "platform/ui/Application.h"
#include "support/windowhost/ScopedWindowTestHost.h"

namespace {

// Throws from its handler of the user event while `throws` is set; counts the events it handled.
class FaultyHandler : public QObject {
  public:
    bool throws = true;
    int handled = 0;

  protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        if (throws)
            throw std::runtime_error("单价 99999999999999999 超出范围");
        ++handled;
        return true;
    }
};

platform::Application& application() {
    return *static_cast<platform::Application*>(QCoreApplication::instance());
}

TEST(Application, AnExceptionFromAHandlerIsShownOnceAndTheProgramGoesOn) {
    testsupport::ScopedWindowTestHost host;
    int recoveries = 0;
    application().setRecovery([&] { ++recoveries; });
    FaultyHandler handler;

    QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
    QCoreApplication::processEvents();

    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("程序错误"));
    EXPECT_TRUE(host.messageBoxes()[0].text.contains(QStringLiteral("单价 99999999999999999")))
        << host.messageBoxes()[0].text.toStdString();
    EXPECT_EQ(host.messageBoxes()[0].icon, platform::Icon::StopSign);
    EXPECT_EQ(recoveries, 1);

    handler.throws = false;
    QEvent next(QEvent::User);
    EXPECT_TRUE(QCoreApplication::sendEvent(&handler, &next));
    EXPECT_EQ(handler.handled, 1);
    EXPECT_EQ(host.messageBoxes().size(), 1);
    application().setRecovery({});
}

TEST(Application, ARecoveryThatFailsStillShowsTheOneBox) {
    testsupport::ScopedWindowTestHost host;
    application().setRecovery([] { throw std::runtime_error("rollback failed"); });
    FaultyHandler handler;
    QEvent event(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&handler, &event));
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_TRUE(host.messageBoxes()[0].text.contains(QStringLiteral("超出范围")));
    application().setRecovery({});
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
