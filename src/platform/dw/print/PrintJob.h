#pragma once

#include <QList>

#include "platform/dw/print/PrintSettings.h"

namespace platform {

class DataWindow;

// One print of a DataWindow's pages through the Host (the default printer, or the file of
// Print.Filename), with the DataWindow's print properties. The properties stay on the
// DataWindow, so the next print uses them again.
class PrintJob {
  public:
    explicit PrintJob(DataWindow& dataWindow);

    const PrintSettings& settings() const { return settings_; }
    // The report pages this job prints, in order (one copy).
    QList<int> pages() const;
    // The sheets in printing order, every copy included: collated 1 2 3 1 2 3, else 1 1 2 2 3 3.
    QList<int> sheets() const;
    // 1 when the Host printed; -1 when no page was selected, the Host failed, or there was no
    // printer and the operator chose no PDF file instead.
    int print();

  private:
    QList<int> sheetsOf(const QList<int>& pages) const;
    // Without a printer: says so and offers to print into a PDF file; the file chosen, or empty.
    static QString fileInsteadOfPrinter();

    DataWindow& dataWindow_;
    PrintSettings settings_;
};

}  // namespace platform
