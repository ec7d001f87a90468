#pragma once

#include <memory>

#include "platform/sys/Host.h"

namespace platform {

class LockWaitNotice;
class SoundPlayer;

// The Host of the running program: Qt dialogs, the system clock and screen, sound through
// Qt Multimedia, prints through the print system (CUPS).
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
    PrintTarget printTarget() override;
    QString noPrinterReason() override;
    QString printFolder() override;
    PrintResult print(const PrintRequest& request) override;
    void databaseWaiting(int waitedMs) override;
    void databaseWaitEnded() override;
    void halt() override;

  private:
    // Sends the request to the current printer as a PDF job.
    PrintResult printOnPrinter(const PrintRequest& request);

    // Created on the first sound, once the application object exists.
    std::unique_ptr<SoundPlayer> sound_;
    // The printer setup's choice: a printer (empty: the system's default), or a PDF file in
    // `fileFolder_` for each print. Qt's dialog itself offers the printers first again once
    // the print system has them.
    QString chosenPrinter_;
    bool fileChosen_ = false;
    QString fileFolder_;
    std::unique_ptr<LockWaitNotice> lockWait_;
};

}  // namespace platform
