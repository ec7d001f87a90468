#pragma once

#include <QList>

#include "platform/dw/print/PrintSettings.h"

namespace platform {

class DataWindow;

// One print of a DataWindow's pages through the Host (the default printer, or the file of
// Print.Filename), with the DataWindow's print properties. The properties stay on the
// DataWindow, so the next print uses them again. The job is named by Print.DocumentName, else
// by `title` (the window's), else by the DataWindow object.
class PrintJob {
  public:
    explicit PrintJob(DataWindow& dataWindow, const QString& title = QString());

    const PrintSettings& settings() const { return settings_; }
    // The report pages this job prints, in order (one copy).
    QList<int> pages() const;
    // The sheets in printing order, every copy included: collated 1 2 3 1 2 3, else 1 1 2 2 3 3.
    QList<int> sheets() const;
    // 1 when the Host printed; -1 when no page was selected, the operator chose no file, or
    // the print did not reach the print system (the operator is told why).
    int print();

  private:
    QList<int> sheetsOf(const QList<int>& pages) const;
    // The file this print goes into, empty for the printer; false when the operator chose none.
    bool chooseOutputFile(QString& file) const;
    // Without a printer: says so and offers to print into a PDF file; the file chosen, or empty.
    QString fileInsteadOfPrinter() const;
    // The save dialog for this print's PDF file, proposing a new name in `folder`.
    QString askPdfFile(const QString& folder) const;

    DataWindow& dataWindow_;
    PrintSettings settings_;
};

}  // namespace platform
