#include "platform/ui/Application.h"

#include <QtGlobal>

#include <exception>

#include "platform/sys/Host.h"

namespace platform {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        report(QString::fromUtf8(error.what()));
    } catch (...) {
        report(QStringLiteral("未知的异常"));
    }
    return false;
}

void Application::setRecovery(std::function<void()> recover) {
    recover_ = std::move(recover);
}

namespace {

// Runs `step` of the reporting; a fault in it is only logged.
template <typename Step>
void guarded(const char* name, Step step) {
    try {
        step();
    } catch (const std::exception& error) {
        qWarning("%s failed: %s", name, error.what());
    } catch (...) {
        qWarning("%s failed", name);
    }
}

}  // namespace

// One box at a time: an exception while it is open is only logged.
void Application::report(const QString& what) {
    if (reporting_) {
        qWarning("exception while reporting another: %s", qUtf8Printable(what));
        return;
    }
    reporting_ = true;
    if (recover_)
        guarded("recovery", recover_);
    guarded("message box", [&] {
        host().messageBox(
            QStringLiteral("程序错误"),
            QStringLiteral("操作没有完成：") + what + QStringLiteral("\n程序继续运行。"),
            Icon::StopSign);
    });
    reporting_ = false;
}

}  // namespace platform
