#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace tableio {

// A dBASE III table file: a header with the fields, then fixed-width records of raw bytes
// (text in GBK). Written with the GBK language driver mark; read from any dBASE III file.
class DbaseFile {
  public:
    struct Field {
        QByteArray name;  // at most 10 ASCII characters
        char type = 'C';  // C text, N number, D date (yyyymmdd), L logical
        int length = 1;
        int decimals = 0;
    };

    // What read() found: a damaged file has a length other than its header gives, or a record
    // whose deletion flag is neither blank nor '*'; a memo field's text lies in another file;
    // an unknown code page is a language driver mark that dbaseCodec does not know.
    enum class Status {
        Ok,
        CannotOpen,
        Empty,
        NotDbase3,
        Damaged,
        MemoField,
        UnknownCodePage,
        CannotWrite
    };

    QList<Field> fields;
    // Each record's values, one per field, as they stand in the file without the padding; a
    // logical field's unknown value '?' is no value. The values read look into the file's bytes,
    // which this object keeps: they last as long as it.
    QList<QList<QByteArray>> records;
    // As read: the language driver mark and, unless it is unknown, the codec of the text and
    // the field names; for MemoField the memo field's name; for a Damaged file the record
    // (from 1) whose deletion flag is wrong, or 0.
    quint8 languageDriver = 0;
    const char* codec = nullptr;
    QByteArray memoField;
    quint32 badRecord = 0;

    // Writes the fields and records; a value longer than its field is refused (CannotWrite)
    // rather than cut. Text is padded with blanks on the right, numbers on the left.
    Status write(const QString& path, const QDate& updated) const;
    // Reads the file; records marked deleted are left out. Only a file that can be read exactly
    // is read.
    Status read(const QString& path);

  private:
    // The records after a header that holds together.
    Status readRecords(quint32 count, int headerLength, int recordLength);

    QByteArray bytes_;
};

}  // namespace tableio
