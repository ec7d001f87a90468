#pragma once

#include <QList>
#include <QString>

namespace platform {

class DataWindow;

// The print properties of a DataWindow as a print job reads them: "Print.Copies" (empty, 0 or
// not a number: 1), "Print.Collate" (yes/no), "Print.Page.Range" ("1,3,5-12"; empty: all),
// "Print.Page.RangeInclude" (0 every page of the range, 1 even pages, 2 odd pages),
// "Print.Filename" (print into that file instead of the printer) and "Print.DocumentName"
// (the job's name; empty when not set).
struct PrintSettings {
    int copies = 1;
    bool collate = true;
    QString pageRange;
    int rangeInclude = 0;
    QString filename;
    QString documentName;

    static PrintSettings of(const DataWindow& dataWindow);

    // The pages of a report of `pageCount` pages that the range and the even/odd choice keep, in
    // ascending order, each once. Numbers outside the report and unreadable parts of the range
    // are skipped ("2-x" is nothing), so a range that names no page of the report keeps none.
    QList<int> selectPages(int pageCount) const;
};

}  // namespace platform
