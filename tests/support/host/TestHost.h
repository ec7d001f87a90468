#pragma once

#include <functional>

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QQueue>
#include <QSize>
#include <QSizeF>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "platform/sys/Host.h"

namespace testsupport {

struct MessageBoxCall {
    QString title;
    QString text;
    platform::Icon icon;
    platform::Buttons buttons;
    int defaultButton;
};

// A print as the Host received it; its sheets were drawn into `pdfFile`.
struct PrintCall {
    QString documentName;
    QSizeF paperMm;
    bool landscape = false;
    int pageCount = 0;
    int copies = 1;
    bool collate = true;
    QString outputFile;
    QString pdfFile;
};

struct ProgramCall {
    QString program;
    QStringList arguments;
};

struct FileDialogCall {
    QString title;
    QString directory;
    QString filter;
};

// A Host for tests: records what the program asks for and answers from scripts, so nothing
// blocks and no display is needed.
class TestHost : public platform::Host {
  public:
    using ModalScript = std::function<void(QWidget*)>;

    // Message boxes, in the order shown; each is answered with the next queued answer, or 1.
    const QList<MessageBoxCall>& messageBoxes() const;
    void answer(int button);
    void clearMessageBoxes();
    // Runs `script` while the next message box is open, before it is answered.
    void onMessageBox(std::function<void(const MessageBoxCall&)> script);
    // When on, a message box takes the focus from the focused control while it is shown and
    // gives it back afterwards, as a real modal box does (Qt's ActiveWindowFocusReason).
    void setMessageBoxesTakeFocus(bool on);

    // A modal window is shown, the next queued script acts inside it (typing, clicking), and
    // the host then closes it if it is still open; without a script it is closed at once.
    void onModal(ModalScript script);
    // Class names of the windows run modal, in order.
    const QStringList& modalWindows() const;
    int pendingModalScripts() const;
    // Modal windows that refused the host's close after their script.
    int refusedModalCloses() const;

    // The clock stands still unless set or advanced. Default: 2024/01/01 08:00:00.00.
    // Advancing it runs the timers that fall due, in order, each at its time.
    void setNow(const QDateTime& now);
    void setToday(const QDate& today);
    void advanceClock(qint64 ms);
    // Timers started and not yet run (their context still alive or not).
    int pendingTimers() const;

    // Default 1024 x 768; a failing query reports 0 x 0.
    void setScreenSize(const QSize& size);
    void setScreenQueryFails(bool fails);

    int beeps() const;
    const QList<ProgramCall>& startedPrograms() const;
    // Programs started from now on fail at once with `reason`; an empty reason lets them run.
    void failStartedPrograms(const QString& reason);
    // Sounds started, in order.
    const QStringList& sounds() const;

    // File dialogs are answered from a queue (an empty answer is a cancel, also when none is
    // queued).
    void answerFileDialog(const QString& path);
    const QList<FileDialogCall>& fileDialogs() const;
    // Printer setup answers: true (OK) unless queued otherwise.
    void answerPrinterSetup(bool accepted);
    int printerSetups() const;
    // The current printer's name, "测试打印机" unless set. The next printer setup chooses a
    // queued name, which becomes current only when that setup is accepted.
    void setPrinterName(const QString& name);
    void chooseInPrinterSetup(const QString& name);
    // While on, the printer setup chose a PDF file in `folder` for each print: the printer is
    // named printToFilePrinterName() and the target is FileEachPrint.
    void setPrintToFile(const QString& folder);
    // Prints, in order. Each is drawn into a PDF: the request's file, else one in a temporary
    // folder of the host's (not while printing through a real host).
    const QList<PrintCall>& prints() const;
    // The next print is recorded and drawn but reported as refused for `reason`.
    void refuseNextPrint(const QString& reason);
    // Printer setup, printer, target and prints go to `real` (a host on the real print
    // system) while it is set; the rest stays scripted.
    void printThrough(platform::Host* real);

    // The waits for another terminal's lock the host was shown: how often it heard of one, the
    // longest it heard of (ms) and how many ended.
    int databaseWaitCalls() const;
    int longestDatabaseWait() const;
    int databaseWaitEnds() const;

    // HALT does not end the test process: it is counted, and the caller goes on as the
    // program's code after HALT would never run.
    int halts() const;
    bool halted() const;

    int showMessageBox(const QString& title, const QString& text, platform::Icon icon,
                       platform::Buttons buttons, int defaultButton) override;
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
    platform::PrintTarget printTarget() override;
    QString noPrinterReason() override;
    QString printFolder() override;
    platform::PrintResult print(const platform::PrintRequest& request) override;
    void databaseWaiting(int waitedMs) override;
    void databaseWaitEnded() override;
    void halt() override;

  protected:
    // How runModal names a modal window and tells whether its script left it open; a plain
    // widget by its C++ class and its visibility.
    virtual QString modalName(QWidget* window) const;
    virtual bool stillOpen(QWidget* window) const;

  private:
    struct Timer {
        QDateTime due;
        QPointer<QObject> context;
        std::function<void()> timeout;
    };

    QString nextFileAnswer(const QString& title, const QString& directory, const QString& filter);

    QList<MessageBoxCall> messageBoxes_;
    QQueue<int> answers_;
    QQueue<std::function<void(const MessageBoxCall&)>> boxScripts_;
    bool boxesTakeFocus_ = false;
    QQueue<ModalScript> modalScripts_;
    QStringList modalWindows_;
    int refusedModalCloses_ = 0;
    QDateTime now_{QDate(2024, 1, 1), QTime(8, 0)};
    QSize screen_{1024, 768};
    bool screenQueryFails_ = false;
    int beeps_ = 0;
    QList<ProgramCall> programs_;
    QString startProgramFailure_;
    QStringList sounds_;
    QList<Timer> timers_;
    QQueue<QString> fileAnswers_;
    QList<FileDialogCall> fileDialogs_;
    QQueue<bool> printerAnswers_;
    int printerSetups_ = 0;
    QString printerName_ = QStringLiteral("测试打印机");
    QQueue<QString> printerChoices_;
    QString printFolder_;
    bool printToFile_ = false;
    QQueue<QString> printRefusals_;
    platform::Host* realPrinting_ = nullptr;
    QList<PrintCall> prints_;
    std::unique_ptr<QTemporaryDir> printOutput_;
    int halts_ = 0;
    int databaseWaitCalls_ = 0;
    int longestDatabaseWait_ = 0;
    int databaseWaitEnds_ = 0;
};

}  // namespace testsupport
