#pragma once

#include <QDate>
#include <QDateTime>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace platform {

// Icons and button sets of the run-time's MessageBox.
enum class Icon { Information, StopSign, Exclamation, Question, None };
enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

// What the program asks of its surroundings: dialogs, the clock, the screen, sound and other
// programs. The Qt implementation lives in platform/ui; tests install a scripted one, so no test
// blocks on a dialog or needs a display.
class Host {
  public:
    virtual ~Host() = default;

    // Shows a modal message box and returns the number of the chosen button, counted from 1 in
    // the order of the button set (YesNoCancel: 1 yes, 2 no, 3 cancel). `defaultButton` is the
    // number of the button that has the focus.
    virtual int messageBox(const QString& title, const QString& text, Icon icon = Icon::Information,
                           Buttons buttons = Buttons::OK, int defaultButton = 1) = 0;

    // Runs `window` as a modal (response) window and returns when it has closed.
    virtual void runModal(QWidget* window) = 0;

    virtual QDate today() = 0;
    // The current time; the run-time's clock has hundredths of a second.
    virtual QDateTime now() = 0;

    // Screen size in pixels. False when the environment cannot be queried; `size` is then 0 x 0.
    virtual bool screenSize(QSize& size) = 0;

    virtual void beep(int times) = 0;

    // Starts `program` with `arguments` as a process of its own, never through a shell.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;

    // Plays a sound file to its end; silent where no audio device exists.
    virtual void playSound(const QString& file) = 0;
    virtual void sleepMs(int ms) = 0;

    // File dialogs; an empty result means the operator cancelled.
    virtual QString openFileDialog(const QString& title, const QString& directory,
                                   const QString& filter) = 0;
    virtual QString saveFileDialog(const QString& title, const QString& directory,
                                   const QString& filter) = 0;

    // The printer setup dialog; false when cancelled.
    virtual bool printerSetup() = 0;

    // The run-time's HALT: ends the program at once, without closing windows.
    virtual void halt() = 0;
};

// The host the program runs with. Set once at start-up (or by a test fixture).
// Calling host() before setHost() is a programming error: it aborts with a message.
Host& host();
void setHost(Host* host);

}  // namespace platform
