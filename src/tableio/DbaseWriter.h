#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>

#include "tableio/DbaseFile.h"
#include "tableio/ReplacementFile.h"

namespace tableio {

// Writes a dBASE III file value by value in blocks, so that a table of any length is written
// with the memory of one block: the header declares the fields and the count of records, then
// each record follows as its values come. The file replaces `path` only when finish() finds
// every declared record written in full; otherwise the old file stays as it was.
class DbaseWriter {
  public:
    DbaseWriter(const QString& path, const QList<DbaseFile::Field>& fields);

    // Opens the file and writes the header of `records` records.
    DbaseFile::Status open(qsizetype records, const QDate& updated);
    void startRecord();
    // The next field's value, without padding: text is padded with blanks on the right,
    // numbers on the left. A value longer than its field is refused rather than cut: false,
    // and the file will not be written.
    bool value(QByteArrayView bytes);
    DbaseFile::Status finish();

  private:
    ReplacementFile file_;
    QList<DbaseFile::Field> fields_;
    qsizetype declared_ = 0;
    qsizetype started_ = 0;
    qsizetype fieldsLeft_ = 0;
    bool failed_ = false;
};

}  // namespace tableio
