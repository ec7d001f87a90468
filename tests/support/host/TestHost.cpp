#include "support/host/TestHost.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace testsupport {

const QList<MessageBoxCall>& TestHost::messageBoxes() const {
    return messageBoxes_;
}

void TestHost::answer(int button) {
    answers_.enqueue(button);
}

void TestHost::clearMessageBoxes() {
    messageBoxes_.clear();
}

void TestHost::onMessageBox(std::function<void(const MessageBoxCall&)> script) {
    boxScripts_.enqueue(std::move(script));
}

void TestHost::onModal(ModalScript script) {
    modalScripts_.enqueue(std::move(script));
}

const QStringList& TestHost::modalWindows() const {
    return modalWindows_;
}

int TestHost::pendingModalScripts() const {
    return int(modalScripts_.size());
}

int TestHost::refusedModalCloses() const {
    return refusedModalCloses_;
}

void TestHost::setNow(const QDateTime& now) {
    now_ = now;
}

void TestHost::setToday(const QDate& today) {
    now_.setDate(today);
}

void TestHost::advanceClock(qint64 ms) {
    const QDateTime end = now_.addMSecs(ms);
    for (;;) {
        // The earliest due timer; of timers due at once, the one started first.
        qsizetype next = -1;
        for (qsizetype i = 0; i < timers_.size(); ++i) {
            if (timers_[i].due <= end && (next < 0 || timers_[i].due < timers_[next].due))
                next = i;
        }
        if (next < 0)
            break;
        const Timer timer = timers_.takeAt(next);
        now_ = timer.due;
        if (timer.context)
            timer.timeout();
    }
    now_ = end;
}

int TestHost::pendingTimers() const {
    return int(timers_.size());
}

void TestHost::setScreenSize(const QSize& size) {
    screen_ = size;
}

void TestHost::setScreenQueryFails(bool fails) {
    screenQueryFails_ = fails;
}

int TestHost::beeps() const {
    return beeps_;
}

const QList<ProgramCall>& TestHost::startedPrograms() const {
    return programs_;
}

void TestHost::failStartedPrograms(const QString& reason) {
    startProgramFailure_ = reason;
}

const QStringList& TestHost::sounds() const {
    return sounds_;
}

void TestHost::answerFileDialog(const QString& path) {
    fileAnswers_.enqueue(path);
}

const QList<FileDialogCall>& TestHost::fileDialogs() const {
    return fileDialogs_;
}

void TestHost::answerPrinterSetup(bool accepted) {
    printerAnswers_.enqueue(accepted);
}

int TestHost::printerSetups() const {
    return printerSetups_;
}

void TestHost::setPrinterName(const QString& name) {
    printerName_ = name;
}

void TestHost::chooseInPrinterSetup(const QString& name) {
    printerChoices_.enqueue(name);
}

const QList<PrintCall>& TestHost::prints() const {
    return prints_;
}

int TestHost::halts() const {
    return halts_;
}

bool TestHost::halted() const {
    return halts_ > 0;
}

void TestHost::setMessageBoxesTakeFocus(bool on) {
    boxesTakeFocus_ = on;
}

int TestHost::showMessageBox(const QString& title, const QString& text, platform::Icon icon,
                             platform::Buttons buttons, int defaultButton) {
    messageBoxes_.append({title, text, icon, buttons, defaultButton});
    QPointer<QWidget> focused = boxesTakeFocus_ ? QApplication::focusWidget() : nullptr;
    if (focused) {
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(focused, &out);
    }
    if (!boxScripts_.isEmpty()) {
        const MessageBoxCall shown = messageBoxes_.last();
        boxScripts_.dequeue()(shown);
    }
    const int answer = answers_.isEmpty() ? 1 : answers_.dequeue();
    if (focused) {
        QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(focused, &in);
    }
    return answer;
}

void TestHost::runModal(QWidget* window) {
    modalWindows_.append(modalName(window));
    QPointer<QWidget> guard(window);
    window->show();
    window->activateWindow();
    if (!modalScripts_.isEmpty())
        modalScripts_.dequeue()(window);
    if (guard && stillOpen(guard) && !guard->close())
        ++refusedModalCloses_;
}

QDate TestHost::today() {
    return now_.date();
}

QDateTime TestHost::now() {
    return now_;
}

bool TestHost::screenSize(QSize& size) {
    size = screenQueryFails_ ? QSize(0, 0) : screen_;
    return !screenQueryFails_;
}

void TestHost::beep(int times) {
    beeps_ += times;
}

void TestHost::startProgram(const QString& program, const QStringList& arguments,
                            std::function<void(const QString& reason)> failed) {
    programs_.append({program, arguments});
    if (!startProgramFailure_.isEmpty())
        failed(startProgramFailure_);
}

void TestHost::playSound(const QString& file) {
    sounds_.append(file);
}

void TestHost::singleShot(int ms, QObject* context, std::function<void()> timeout) {
    timers_.append({now_.addMSecs(ms), context, std::move(timeout)});
}

QString TestHost::openFileDialog(const QString& title, const QString& directory,
                                 const QString& filter) {
    return nextFileAnswer(title, directory, filter);
}

QString TestHost::saveFileDialog(const QString& title, const QString& directory,
                                 const QString& filter) {
    return nextFileAnswer(title, directory, filter);
}

bool TestHost::printerSetup() {
    ++printerSetups_;
    if (realPrinting_)
        return realPrinting_->printerSetup();
    const bool accepted = printerAnswers_.isEmpty() ? true : printerAnswers_.dequeue();
    const QString choice = printerChoices_.isEmpty() ? printerName_ : printerChoices_.dequeue();
    if (accepted) {
        printerName_ = choice;
        printToFile_ = false;
    }
    return accepted;
}

QString TestHost::printerName() {
    if (realPrinting_)
        return realPrinting_->printerName();
    return printToFile_ ? platform::printToFilePrinterName() : printerName_;
}

platform::PrintTarget TestHost::printTarget() {
    if (realPrinting_)
        return realPrinting_->printTarget();
    return printToFile_ ? platform::PrintTarget::FileEachPrint : Host::printTarget();
}

QString TestHost::noPrinterReason() {
    return realPrinting_ ? realPrinting_->noPrinterReason() : Host::noPrinterReason();
}

QString TestHost::printFolder() {
    if (realPrinting_)
        return realPrinting_->printFolder();
    return printToFile_ ? printFolder_ : QString();
}

void TestHost::setPrintToFile(const QString& folder) {
    printToFile_ = true;
    printFolder_ = folder;
}

void TestHost::refuseNextPrint(const QString& reason) {
    printRefusals_.enqueue(reason);
}

void TestHost::printThrough(platform::Host* real) {
    realPrinting_ = real;
}

platform::PrintResult TestHost::print(const platform::PrintRequest& request) {
    if (!printOutput_)
        printOutput_ = std::make_unique<QTemporaryDir>();
    PrintCall call{request.documentName, request.paperMm, request.landscape,  request.pageCount,
                   request.copies,       request.collate, request.outputFile, request.outputFile};
    if (call.pdfFile.isEmpty())
        call.pdfFile =
            printOutput_->filePath(QStringLiteral("print-%1.pdf").arg(prints_.size() + 1));
    prints_.append(call);
    if (realPrinting_)
        return realPrinting_->print(request);
    QPdfWriter writer(call.pdfFile);
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(
        QPageSize(request.paperMm, QPageSize::Millimeter),
        request.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    if (!request.paint || !request.paint(writer))
        return {false, QStringLiteral("不能写入文件“%1”").arg(call.pdfFile)};
    if (!printRefusals_.isEmpty())
        return {false, printRefusals_.dequeue()};
    return {true, {}};
}

int TestHost::databaseWaitCalls() const {
    return databaseWaitCalls_;
}

int TestHost::longestDatabaseWait() const {
    return longestDatabaseWait_;
}

int TestHost::databaseWaitEnds() const {
    return databaseWaitEnds_;
}

void TestHost::databaseWaiting(int waitedMs) {
    ++databaseWaitCalls_;
    longestDatabaseWait_ = std::max(longestDatabaseWait_, waitedMs);
}

void TestHost::databaseWaitEnded() {
    ++databaseWaitEnds_;
}

void TestHost::halt() {
    ++halts_;
}

QString TestHost::modalName(QWidget* window) const {
    return QString::fromLatin1(window->metaObject()->className());
}

bool TestHost::stillOpen(QWidget* window) const {
    return window->isVisible();
}

QString TestHost::nextFileAnswer(const QString& title, const QString& directory,
                                 const QString& filter) {
    fileDialogs_.append({title, directory, filter});
    return fileAnswers_.isEmpty() ? QString() : fileAnswers_.dequeue();
}

}  // namespace testsupport
