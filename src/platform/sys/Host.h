#pragma once

#include <QDate>
#include <QDateTime>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QPagedPaintDevice;
class QWidget;

namespace platform {

// Icons and button sets of the run-time's MessageBox.
enum class Icon { Information, StopSign, Exclamation, Question, None };
enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

// A document to print: `paint` draws its sheets on the device the Host provides (origin at the
// sheet's corner, no margins), calling the device's newPage() between sheets. The sheets already
// hold every copy in order, so every printer and file gets the same sheets; `copies` and
// `collate` tell how they were made, and the Host must not copy them again.
struct PrintRequest {
    QString documentName;
    // Sheet size in millimetres, portrait, and whether it is turned.
    QSizeF paperMm{210, 297};
    bool landscape = false;
    // Sheets that `paint` draws, copies included.
    int pageCount = 0;
    int copies = 1;
    bool collate = true;
    // Print into this file (PDF) instead of the printer; empty for the printer.
    QString outputFile;
    // False when the device could not be painted on.
    std::function<bool(QPagedPaintDevice& device)> paint;
};

// What became of a print: printed, or the print system's reason why it was not.
struct PrintResult {
    bool printed = false;
    QString reason;
};

// Where a print without a file of its own goes: to a printer, into a PDF file named for each
// print (the printer setup's choice), or nowhere known.
enum class PrintTarget { Printer, FileEachPrint, None };

// The current printer's name while the printer setup's choice is a PDF file.
QString printToFilePrinterName();

class MessageHold;

// What the program asks of its surroundings: dialogs, the clock, the screen, sound and other
// programs. The Qt implementation lives in platform/ui; tests install a scripted one, so no test
// blocks on a dialog or needs a display.
class Host {
  public:
    virtual ~Host() = default;

    // Shows a modal message box and returns the number of the chosen button, counted from 1 in
    // the order of the button set (YesNoCancel: 1 yes, 2 no, 3 cancel). `defaultButton` is the
    // number of the button that has the focus. While a MessageHold is set, a box with only OK is
    // kept (returning 1) and shown when the last hold ends; a box that asks shows the kept ones
    // first, so boxes always appear in the order asked.
    int messageBox(const QString& title, const QString& text, Icon icon = Icon::Information,
                   Buttons buttons = Buttons::OK, int defaultButton = 1);

    // Runs `window` as a modal (response) window and returns when it has closed.
    virtual void runModal(QWidget* window) = 0;

    virtual QDate today() = 0;
    // The current time; the run-time's clock has hundredths of a second.
    virtual QDateTime now() = 0;

    // Screen size in pixels. False when the environment cannot be queried; `size` is then 0 x 0.
    virtual bool screenSize(QSize& size) = 0;

    virtual void beep(int times) = 0;

    // Starts `program` with `arguments` as a process of its own, never through a shell, and
    // returns at once. When it cannot start, or later ends with an error, `failed` is called
    // from the event loop with the reason (the program's last line of error output, if any).
    virtual void startProgram(const QString& program, const QStringList& arguments,
                              std::function<void(const QString& reason)> failed) = 0;

    // Starts playing a sound file and returns at once; a sound still playing plays on to its
    // end beside it. Silent where no audio device exists.
    virtual void playSound(const QString& file) = 0;
    // Calls `timeout` from the event loop once `ms` milliseconds have passed; never when
    // `context` has been destroyed before.
    virtual void singleShot(int ms, QObject* context, std::function<void()> timeout) = 0;

    // File dialogs; an empty result means the operator cancelled.
    virtual QString openFileDialog(const QString& title, const QString& directory,
                                   const QString& filter) = 0;
    virtual QString saveFileDialog(const QString& title, const QString& directory,
                                   const QString& filter) = 0;

    // The printer setup dialog; false when cancelled.
    virtual bool printerSetup() = 0;
    // The name of the printer that print() prints on: the one chosen by printerSetup, the
    // system's default before; printToFilePrinterName() while the setup chose a file. Empty
    // where no printer is known; this base knows none.
    virtual QString printerName();
    // Where a request without a file of its own goes. This base asks printerName().
    virtual PrintTarget printTarget();
    // While the target is None: why no printer is known, in the operator's words.
    virtual QString noPrinterReason();
    // The folder of the file the printer setup chose, where each print's own file is proposed;
    // empty when it chose none.
    virtual QString printFolder();
    // Prints on the printer chosen by printerSetup (the system's default before), or into the
    // request's file; a request without a file while the target is FileEachPrint is a
    // programming error. This base prints nothing.
    virtual PrintResult print(const PrintRequest& request);

    // A statement has waited `waitedMs` milliseconds for a lock another terminal holds on the
    // shop's data and goes on waiting: the operator is shown that the program waits, not that
    // it hangs. Called again and again during one wait, then databaseWaitEnded() once. This
    // base shows nothing.
    virtual void databaseWaiting(int waitedMs);
    virtual void databaseWaitEnded();

    // The run-time's HALT: ends the program at once, without closing windows, with exitStatus().
    virtual void halt() = 0;

    // The status the program ends with: 0 unless a refused start set 1, so that a script or a
    // launcher can tell a refused start from a normal end.
    void refuseStart();
    int exitStatus() const;

  protected:
    // Shows the box at once; the arguments and result are those of messageBox().
    virtual int showMessageBox(const QString& title, const QString& text, Icon icon,
                               Buttons buttons, int defaultButton) = 0;

  private:
    friend class MessageHold;
    // Shows the boxes kept by a hold, in the order they were asked for.
    void showKeptBoxes();

    int exitStatus_ = 0;
};

// Set while its owner holds locks in the database (the transaction object sets one while a
// write transaction is open). While any is set no box that only informs is shown, so no other
// terminal waits for this one behind a dialog; the kept boxes show as the last hold ends.
class MessageHold {
  public:
    MessageHold() = default;
    ~MessageHold();
    MessageHold(const MessageHold&) = delete;
    MessageHold& operator=(const MessageHold&) = delete;

    MessageHold& operator=(bool held);
    operator bool() const { return held_; }

  private:
    bool held_ = false;
};

// The host the program runs with. Set once at start-up (or by a test fixture).
// Calling host() before setHost() is a programming error: it aborts with a message.
Host& host();
void setHost(Host* host);
// True once a host is set; tools without windows run without one.
bool hasHost();

}  // namespace platform
