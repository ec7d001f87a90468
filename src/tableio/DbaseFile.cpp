#include "tableio/DbaseFile.h"

#include "tableio/DbaseCodePage.h"
#include "tableio/DbaseLayout.h"
#include "tableio/DbaseWriter.h"
#include "tableio/WholeFile.h"

namespace tableio {

namespace {

using namespace dbase;

quint32 getLe(const QByteArray& bytes, int at, int size) {
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value |= quint32(quint8(bytes[at + i])) << (8 * i);
    return value;
}

// The value without its padding, looking into the file's bytes: text keeps its leading blanks,
// other fields lose both ends. A logical field's '?' is not known, so no value.
QByteArray unpadded(const char* field, int length, char type) {
    int start = 0;
    int end = length;
    while (end > 0 && (field[end - 1] == ' ' || (type == 'C' && field[end - 1] == '\0')))
        --end;
    if (type != 'C')
        while (start < end && field[start] == ' ')
            ++start;
    if (type == 'L' && end - start == 1 && field[start] == '?')
        return QByteArray::fromRawData(field, 0);
    return QByteArray::fromRawData(field + start, end - start);
}

// Whether the file ends where its records end, or one end-of-file mark after.
bool endsWithRecords(const QByteArray& bytes, qint64 end) {
    return bytes.size() == end || (bytes.size() == end + 1 && bytes.back() == fileEnd);
}

}  // namespace

DbaseFile::Status DbaseFile::write(const QString& path, const QDate& updated) const {
    DbaseWriter out(path, fields);
    if (const Status opened = out.open(records.size(), updated); opened != Status::Ok)
        return opened;
    for (const QList<QByteArray>& record : records) {
        out.startRecord();
        for (int i = 0; i < fields.size(); ++i)
            if (!out.value(record.value(i)))
                return Status::CannotWrite;
    }
    return out.finish();
}

DbaseFile::Status DbaseFile::read(const QString& path) {
    fields.clear();
    records.clear();
    languageDriver = 0;
    codec = nullptr;
    memoField.clear();
    badRecord = 0;
    if (const std::optional<Status> failed = readWholeFile<Status>(path, bytes_))
        return *failed;
    const QByteArray& bytes = bytes_;
    if (bytes.size() < headerSize + 1 || (quint8(bytes[0]) != 0x03 && quint8(bytes[0]) != 0x83))
        return Status::NotDbase3;
    const quint32 count = getLe(bytes, 4, 4);
    const int headerLength = int(getLe(bytes, 8, 2));
    const int recordLength = int(getLe(bytes, 10, 2));
    if (headerLength > bytes.size() || headerLength < headerSize + 1)
        return Status::NotDbase3;
    int sum = 1;
    int at = headerSize;
    for (; at + descriptorSize <= headerLength && bytes[at] != headerEnd; at += descriptorSize) {
        Field field;
        field.name = bytes.mid(at, 11);
        field.name.truncate(field.name.indexOf('\0') < 0 ? 11 : field.name.indexOf('\0'));
        field.type = bytes[at + 11];
        field.length = quint8(bytes[at + 16]);
        field.decimals = quint8(bytes[at + 17]);
        if (field.length == 0)
            return Status::NotDbase3;
        sum += field.length;
        fields << field;
    }
    if (fields.isEmpty() || at >= headerLength || bytes[at] != headerEnd || sum != recordLength) {
        fields.clear();
        return Status::NotDbase3;
    }
    return readRecords(count, headerLength, recordLength);
}

DbaseFile::Status DbaseFile::readRecords(quint32 count, int headerLength, int recordLength) {
    const QByteArray& bytes = bytes_;
    languageDriver = quint8(bytes[29]);
    codec = dbaseCodec(languageDriver);
    if (!codec)
        return Status::UnknownCodePage;
    for (const Field& field : fields)
        if (field.type == 'M') {
            memoField = field.name;
            return Status::MemoField;
        }
    if (!endsWithRecords(bytes, qint64(headerLength) + qint64(count) * recordLength))
        return Status::Damaged;
    for (quint32 r = 0; r < count; ++r) {
        const qsizetype start = headerLength + qsizetype(r) * recordLength;
        if (bytes[start] == '*')
            continue;
        if (bytes[start] != ' ') {
            records.clear();
            badRecord = r + 1;
            return Status::Damaged;
        }
        QList<QByteArray> record;
        record.reserve(fields.size());
        qsizetype offset = start + 1;
        for (const Field& field : fields) {
            record << unpadded(bytes.constData() + offset, field.length, field.type);
            offset += field.length;
        }
        records << record;
    }
    return Status::Ok;
}

}  // namespace tableio
