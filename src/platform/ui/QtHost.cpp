#include "platform/ui/QtHost.h"

#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "platform/ui/SoundPlayer.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

QList<QMessageBox::StandardButton> buttonSet(Buttons buttons) {
    switch (buttons) {
        case Buttons::OK:
            return {QMessageBox::Ok};
        case Buttons::OKCancel:
            return {QMessageBox::Ok, QMessageBox::Cancel};
        case Buttons::YesNo:
            return {QMessageBox::Yes, QMessageBox::No};
        case Buttons::YesNoCancel:
            return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
        case Buttons::RetryCancel:
            return {QMessageBox::Retry, QMessageBox::Cancel};
        case Buttons::AbortRetryIgnore:
            return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    }
    return {QMessageBox::Ok};
}

QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::StopSign:
            return QMessageBox::Critical;
        case Icon::Exclamation:
            return QMessageBox::Warning;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::None:
            return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

// The run-time's filters pair a description with its patterns, all separated by commas:
// "Text Files (*.txt),*.txt,All Files (*.*),*.*". Qt wants "Text Files (*.txt);;All Files (*)".
QString qtFilter(const QString& filter) {
    if (filter.contains(QLatin1String(";;")) || !filter.contains(QLatin1Char(',')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char(','));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns.replace(QLatin1String("*.*"), QLatin1String("*"));
        filters.append(QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns));
    }
    return filters.join(QLatin1String(";;"));
}

// Why a program ended with an error: the last line it wrote to its error output, else its code.
QString exitReason(QProcess& process, const QString& program, int code) {
    const QStringList lines = QString::fromLocal8Bit(process.readAllStandardError())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!lines.isEmpty())
        return lines.last().trimmed();
    return QStringLiteral("程序“%1”以错误码 %2 结束。").arg(program).arg(code);
}

QPrinter& setupPrinter() {
    static QPrinter printer;
    return printer;
}

}  // namespace

QtHost::QtHost() = default;
QtHost::~QtHost() = default;

int QtHost::showMessageBox(const QString& title, const QString& text, Icon icon, Buttons buttons,
                           int defaultButton) {
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const QList<QMessageBox::StandardButton> set = buttonSet(buttons);
    QList<QPushButton*> shown;
    for (QMessageBox::StandardButton button : set)
        shown.append(box.addButton(button));
    if (defaultButton >= 1 && defaultButton <= shown.size())
        box.setDefaultButton(shown[defaultButton - 1]);
    box.exec();
    const qsizetype chosen = shown.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    return chosen < 0 ? int(shown.size()) : int(chosen) + 1;
}

void QtHost::runModal(QWidget* window) {
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->exec();
        return;
    }
    auto* runtimeWindow = qobject_cast<Window*>(window);
    if (runtimeWindow && runtimeWindow->isClosed())
        return;
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (runtimeWindow)
        QObject::connect(runtimeWindow, &Window::closed, &loop, &QEventLoop::quit);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    loop.exec(QEventLoop::DialogExec);
}

QDate QtHost::today() {
    return QDate::currentDate();
}

QDateTime QtHost::now() {
    const QDateTime time = QDateTime::currentDateTime();
    return time.addMSecs(-(time.time().msec() % 10));
}

bool QtHost::screenSize(QSize& size) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    size = screen ? screen->geometry().size() : QSize(0, 0);
    return screen != nullptr;
}

void QtHost::beep(int times) {
    for (int i = 0; i < times; ++i)
        QApplication::beep();
}

// A process still running when the program ends is left running: its QProcess is never
// destroyed then, since destroying it would kill the process.
void QtHost::startProgram(const QString& program, const QStringList& arguments,
                          std::function<void(const QString& reason)> failed) {
    auto* process = new QProcess;
    process->setStandardOutputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, program, failed](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         failed(QStringLiteral("找不到程序“%1”。").arg(program));
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::finished, process,
                     [process, program, failed](int code, QProcess::ExitStatus status) {
                         if (status == QProcess::CrashExit || code != 0)
                             failed(exitReason(*process, program, code));
                         process->deleteLater();
                     });
    process->start(program, arguments);
}

void QtHost::playSound(const QString& file) {
    if (!sound_)
        sound_ = std::make_unique<SoundPlayer>();
    sound_->play(file);
}

void QtHost::singleShot(int ms, QObject* context, std::function<void()> timeout) {
    QTimer::singleShot(ms, context, std::move(timeout));
}

QString QtHost::openFileDialog(const QString& title, const QString& directory,
                               const QString& filter) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, directory,
                                        qtFilter(filter));
}

QString QtHost::saveFileDialog(const QString& title, const QString& directory,
                               const QString& filter) {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, directory,
                                        qtFilter(filter));
}

// The dialog lists "print to file (PDF)" beside the printers, so a shop without a printer can
// choose a file that every later print goes into.
bool QtHost::printerSetup() {
    QPrintDialog dialog(&setupPrinter(), QApplication::activeWindow());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
}

QString QtHost::printerName() {
    return setupPrinter().printerName();
}

bool QtHost::hasPrinter() {
    const QPrinter& printer = setupPrinter();
    return !printer.printerName().isEmpty() || !printer.outputFileName().isEmpty();
}

bool QtHost::print(const PrintRequest& request) {
    QPrinter toFile(QPrinter::HighResolution);
    const bool intoFile = !request.outputFile.isEmpty();
    QPrinter& printer = intoFile ? toFile : setupPrinter();
    if (intoFile) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(request.outputFile);
    }
    printer.setDocName(request.documentName);
    printer.setFullPage(true);
    printer.setCopyCount(1);
    printer.setPageLayout(QPageLayout(
        QPageSize(request.paperMm, QPageSize::Millimeter),
        request.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    return request.paint && request.paint(printer);
}

void QtHost::halt() {
    std::fflush(nullptr);
    std::exit(0);
}

}  // namespace platform
