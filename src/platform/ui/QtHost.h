#pragma once

#include "platform/sys/Host.h"

namespace platform {

// The Host of the running program: Qt dialogs, the system clock and screen, sound through an
// external player when one is installed.
class QtHost : public Host {
  public:
    int showMessageBox(const QString& title, const QString& text, Icon icon, Buttons buttons,
                       int defaultButton) override;
    void runModal(QWidget* window) override;
    QDate today() override;
    QDateTime now() override;
    bool screenSize(QSize& size) override;
    void beep(int times) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    void playSound(const QString& file) override;
    void sleepMs(int ms) override;
    QString openFileDialog(const QString& title, const QString& directory,
                           const QString& filter) override;
    QString saveFileDialog(const QString& title, const QString& directory,
                           const QString& filter) override;
    bool printerSetup() override;
    QString printerName() override;
    bool print(const PrintRequest& request) override;
    void halt() override;
};

}  // namespace platform
