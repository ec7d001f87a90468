#pragma once

#include <memory>

#include "platform/sys/Host.h"

namespace platform {

class SoundPlayer;

// The Host of the running program: Qt dialogs, the system clock and screen, sound through
// Qt Multimedia.
class QtHost : public Host {
  public:
    QtHost();
    ~QtHost() override;

    int showMessageBox(const QString& title, const QString& text, Icon icon, Buttons buttons,
                       int defaultButton) override;
    void runModal(QWidget* window) override;
    QDate today() override;
    QDateTime now() override;
    bool screenSize(QSize& size) override;
    void beep(int times) override;
    void startProgram(const QString& program, const QStringList& arguments,
                      std::function<void(const QString& reason)> failed) override;
    void playSound(const QString& file) override;
    void singleShot(int ms, QObject* context, std::function<void()> timeout) override;
    QString openFileDialog(const QString& title, const QString& directory,
                           const QString& filter) override;
    QString saveFileDialog(const QString& title, const QString& directory,
                           const QString& filter) override;
    bool printerSetup() override;
    QString printerName() override;
    bool hasPrinter() override;
    bool print(const PrintRequest& request) override;
    void halt() override;

  private:
    // Created on the first sound, once the application object exists.
    std::unique_ptr<SoundPlayer> sound_;
};

}  // namespace platform
