#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "platform/sys/Host.h"

// A Host that records message boxes and answers them with 1, printing on `printer`; installed
// for its lifetime.
class RecordingHost : public platform::Host {
  public:
    struct Box {
        QString title;
        QString text;
    };

    RecordingHost() { platform::setHost(this); }
    ~RecordingHost() override { platform::setHost(nullptr); }

    int showMessageBox(const QString& title, const QString& text, platform::Icon, platform::Buttons,
                       int) override {
        boxes.append({title, text});
        if (onBox)
            onBox(boxes.last());
        return 1;
    }
    void runModal(QWidget*) override {}
    QDate today() override { return QDate(2004, 5, 12); }
    QDateTime now() override { return QDateTime(today(), QTime(8, 0)); }
    bool screenSize(QSize& size) override {
        size = QSize(1024, 768);
        return true;
    }
    void beep(int) override {}
    void startProgram(const QString&, const QStringList&,
                      std::function<void(const QString&)>) override {}
    void playSound(const QString&) override {}
    void singleShot(int, QObject*, std::function<void()>) override {}
    QString openFileDialog(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileDialog(const QString&, const QString&, const QString&) override { return {}; }
    bool printerSetup() override { return false; }
    QString printerName() override { return printer; }
    void halt() override {}

    QList<Box> boxes;
    // Runs while each box is open.
    std::function<void(const Box&)> onBox;
    QString printer;
};
