#pragma once

#include <QDateTime>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// A CUPS scheduler of a test's own: cupsd in a temporary folder, listening only on a socket
// there, with a cups-pdf queue "pdf" as its default printer. This process's print clients
// (libcups, and the command-line tools it starts) are pointed at it.
class PrintScheduler {
  public:
    struct Job {
        int id = 0;
        QString title;
        bool completed = false;
    };

    PrintScheduler();
    ~PrintScheduler();
    PrintScheduler(const PrintScheduler&) = delete;
    PrintScheduler& operator=(const PrintScheduler&) = delete;

    // Why the scheduler cannot run here (not root, cupsd or cups-pdf missing, or it did not
    // start); empty once it runs with its queue.
    QString unavailableReason() const { return unavailable_; }

    void stop();
    // Starts it again on the same folder and socket; false when it does not answer.
    bool start();
    // Runs a CUPS command-line tool (cupsreject, cupsdisable, lpadmin, …) on this scheduler;
    // its error output when it fails, empty when it succeeds.
    QString run(const QString& tool, const QStringList& arguments) const;

    // Every job of the queue, finished or not.
    QList<Job> jobs() const;
    // Waits up to `seconds` until the job is completed; false when it is not by then.
    bool waitUntilCompleted(int job, int seconds) const;
    // The PDF files cups-pdf wrote since this scheduler was made, newest first.
    QStringList writtenPdfs() const;

  private:
    bool answers() const;
    void writeConfiguration();
    bool addQueue();

    QTemporaryDir folder_;
    QProcess cupsd_;
    QString socket_;
    QString pdfFolder_;
    // Whole seconds, as file times may be.
    QDateTime created_ = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
    QString unavailable_;
};

}  // namespace testsupport
