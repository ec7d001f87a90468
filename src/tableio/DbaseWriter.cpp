#include "tableio/DbaseWriter.h"

#include <cstring>

#include "tableio/DbaseLayout.h"
#include "tableio/WholeFile.h"

namespace tableio {

namespace {

using namespace dbase;

void putLe(QByteArray& bytes, int at, quint32 value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

int recordLengthOf(const QList<DbaseFile::Field>& fields) {
    int length = 1;
    for (const DbaseFile::Field& field : fields)
        length += field.length;
    return length;
}

QByteArray header(const QList<DbaseFile::Field>& fields, qsizetype records, const QDate& updated) {
    QByteArray h(headerSize, '\0');
    h[0] = 0x03;
    h[1] = char(updated.year() - 1900);
    h[2] = char(updated.month());
    h[3] = char(updated.day());
    putLe(h, 4, quint32(records), 4);
    putLe(h, 8, quint32(headerSize + descriptorSize * fields.size() + 1), 2);
    putLe(h, 10, quint32(recordLengthOf(fields)), 2);
    h[29] = gbkDriver;
    for (const DbaseFile::Field& field : fields) {
        QByteArray d(descriptorSize, '\0');
        d.replace(0, qMin<qsizetype>(field.name.size(), 10), field.name.left(10));
        d[11] = field.type;
        d[16] = char(field.length);
        d[17] = char(field.decimals);
        h += d;
    }
    h += headerEnd;
    return h;
}

bool isNumeric(char type) {
    return type == 'N' || type == 'F';
}

}  // namespace

DbaseWriter::DbaseWriter(const QString& path, const QList<DbaseFile::Field>& fields)
    : file_(path), fields_(fields) {}

DbaseFile::Status DbaseWriter::open(qsizetype records, const QDate& updated) {
    if (const ReplaceResult opened = file_.open(); opened != ReplaceResult::Ok)
        return statusOf<DbaseFile::Status>(opened);
    declared_ = records;
    file_.append(header(fields_, records, updated));
    return DbaseFile::Status::Ok;
}

void DbaseWriter::startRecord() {
    failed_ |= fieldsLeft_ != 0;
    ++started_;
    fieldsLeft_ = fields_.size();
    char* const flag = file_.room(1);
    *flag = ' ';
    file_.wrote(flag + 1);
}

bool DbaseWriter::value(QByteArrayView bytes) {
    if (fieldsLeft_ == 0) {
        failed_ = true;
        return false;
    }
    const DbaseFile::Field& field = fields_[fields_.size() - fieldsLeft_--];
    const qsizetype pad = field.length - bytes.size();
    if (pad < 0) {
        failed_ = true;
        return false;
    }
    char* const out = file_.room(field.length);
    char* const text = isNumeric(field.type) ? out + pad : out;
    std::memset(isNumeric(field.type) ? out : out + bytes.size(), ' ', size_t(pad));
    std::memcpy(text, bytes.data(), size_t(bytes.size()));
    file_.wrote(out + field.length);
    return true;
}

DbaseFile::Status DbaseWriter::finish() {
    if (failed_ || fieldsLeft_ != 0 || started_ != declared_)
        return DbaseFile::Status::CannotWrite;
    file_.append(QByteArrayView(&fileEnd, 1));
    return statusOf<DbaseFile::Status>(file_.commit());
}

}  // namespace tableio
