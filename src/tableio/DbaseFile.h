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

    enum class Status { Ok, CannotOpen, Empty, NotDbase3, CannotWrite };

    QList<Field> fields;
    // Each record's values, one per field, as they stand in the file without the padding. The
    // values read look into the file's bytes, which this object keeps: they last as long as it.
    QList<QList<QByteArray>> records;

    // Writes the fields and records; a value longer than its field is refused (CannotWrite)
    // rather than cut. Text is padded with blanks on the right, numbers on the left.
    Status write(const QString& path, const QDate& updated) const;
    // Reads the file; records marked deleted are left out.
    Status read(const QString& path);

  private:
    QByteArray bytes_;
};

}  // namespace tableio
