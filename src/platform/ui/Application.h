#pragma once

#include <QApplication>

#include <functional>

namespace platform {

// The program's application object. An exception that escapes an event handler ends the event,
// not the program: `recover` runs (the program rolls its open transaction back there), then the
// exception's text is shown in one message box through the Host, and the event loop goes on.
class Application : public QApplication {
  public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs after an escaped exception, before its message box.
    void setRecovery(std::function<void()> recover);

  private:
    void report(const QString& what);

    std::function<void()> recover_;
    bool reporting_ = false;
};

}  // namespace platform
