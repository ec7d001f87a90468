#include "platform/ui/QtHost.h"

#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/ui/LockWaitNotice.h"
#include "platform/ui/PrintSystem.h"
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
// "Text Files (*.txt),*.txt,All Files (*.*),*.*". Qt wants "Text Files (*.txt);;All Files (*)",
// reading the patterns from the description's closing brackets, so brackets the description
// already ends in give way to the patterns rather than show them twice.
QString qtFilter(const QString& filter) {
    if (filter.contains(QLatin1String(";;")) || !filter.contains(QLatin1Char(',')))
        return filter;
    static const QRegularExpression shownPatterns(QStringLiteral("\\s*\\([^()]*\\)$"));
    const QStringList parts = filter.split(QLatin1Char(','));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns.replace(QLatin1String("*.*"), QLatin1String("*"));
        const QString description = parts[i].trimmed().remove(shownPatterns);
        filters.append(QStringLiteral("%1 (%2)").arg(description, patterns));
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

// Draws the request's sheets into a PDF file, as the print system takes them too.
bool writePdf(const PrintRequest& request, const QString& file) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setDocName(request.documentName);
    printer.setFullPage(true);
    printer.setCopyCount(1);
    printer.setPageLayout(QPageLayout(
        QPageSize(request.paperMm, QPageSize::Millimeter),
        request.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    return request.paint && request.paint(printer);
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

// The dialog lists "print to file (PDF)" beside the printers. It only chooses: its confirming
// button says so instead of "print".
bool QtHost::printerSetup() {
    QPrinter& printer = setupPrinter();
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("确定"));
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    fileChosen_ = printer.outputFormat() == QPrinter::PdfFormat;
    if (fileChosen_)
        fileFolder_ = QFileInfo(printer.outputFileName()).absolutePath();
    else
        chosenPrinter_ = printer.printerName();
    return true;
}

QString QtHost::printerName() {
    if (fileChosen_)
        return printToFilePrinterName();
    return chosenPrinter_.isEmpty() ? printsystem::defaultPrinter() : chosenPrinter_;
}

PrintTarget QtHost::printTarget() {
    if (fileChosen_)
        return PrintTarget::FileEachPrint;
    return printerName().isEmpty() ? PrintTarget::None : PrintTarget::Printer;
}

QString QtHost::noPrinterReason() {
    return printsystem::noPrinterReason();
}

QString QtHost::printFolder() {
    return fileChosen_ ? fileFolder_ : QString();
}

PrintResult QtHost::print(const PrintRequest& request) {
    if (request.outputFile.isEmpty())
        return printOnPrinter(request);
    if (!writePdf(request, request.outputFile))
        return {false, QStringLiteral("不能写入文件“%1”").arg(request.outputFile)};
    return {true, {}};
}

PrintResult QtHost::printOnPrinter(const PrintRequest& request) {
    const QString printer = printerName();
    if (fileChosen_ || printer.isEmpty())
        return {false, printsystem::noPrinterReason()};
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("print.pdf"));
    if (!folder.isValid() || !writePdf(request, pdf))
        return {false, QStringLiteral("不能写入临时文件“%1”").arg(pdf)};
    printsystem::JobOptions options;
    switch (setupPrinter().duplex()) {
        case QPrinter::DuplexLongSide:
            options.append(std::pair<QByteArray, QByteArray>("sides", "two-sided-long-edge"));
            break;
        case QPrinter::DuplexShortSide:
            options.append(std::pair<QByteArray, QByteArray>("sides", "two-sided-short-edge"));
            break;
        default:
            break;
    }
    const QString refused = printsystem::submit(printer, pdf, request.documentName, options);
    return {refused.isEmpty(), refused};
}

void QtHost::databaseWaiting(int waitedMs) {
    if (!lockWait_)
        lockWait_ = std::make_unique<LockWaitNotice>();
    lockWait_->waiting(waitedMs);
}

void QtHost::databaseWaitEnded() {
    if (lockWait_)
        lockWait_->ended();
}

void QtHost::halt() {
    std::fflush(nullptr);
    std::exit(exitStatus());
}

}  // namespace platform
