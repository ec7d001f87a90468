#include "tableio/TableImport.h"

#include <QAnyStringView>
#include <QDate>
#include <QFileInfo>
#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/dw/DataWindow.h"
#include "platform/dw/RowBlockPool.h"
#include "platform/dw/RowWriter.h"
#include "platform/text/Gbk.h"
#include "tableio/DbaseFile.h"
#include "tableio/ImportedValue.h"
#include "tableio/TabText.h"

namespace tableio {

namespace {

using platform::ColumnDefinition;
using platform::RowBlockPool;
using platform::RowValues;
using platform::RowWriter;

using Rows = std::vector<RowValues>;
using Fields = QVarLengthArray<QAnyStringView, 32>;

constexpr int invalidInput = -4;

int code(DbaseFile::Status status) {
    switch (status) {
        case DbaseFile::Status::Ok:
            return 1;
        case DbaseFile::Status::CannotOpen:
            return -5;
        case DbaseFile::Status::Empty:
            return -2;
        default:
            return -10;
    }
}

QString nameOf(const DbaseFile& file, const QByteArray& name) {
    QStringDecoder decoder(file.codec ? file.codec : "GBK");
    return decoder.decode(name);
}

// Why a file that is no dBASE III file as this reader takes it is refused, where the code alone
// does not tell it.
QString dbaseFault(const DbaseFile& file, DbaseFile::Status status) {
    switch (status) {
        case DbaseFile::Status::MemoField:
            return QStringLiteral("备注字段%1的内容不在此文件中，不能导入。")
                .arg(nameOf(file, file.memoField));
        case DbaseFile::Status::Damaged:
            if (file.badRecord > 0)
                return QStringLiteral("文件已损坏：第%1条记录的删除标记无效。").arg(file.badRecord);
            return QStringLiteral("文件已损坏：文件长度与记录数不符。");
        case DbaseFile::Status::UnknownCodePage:
            return QStringLiteral("文件的代码页标记0x%1无法识别。")
                .arg(QString::number(file.languageDriver, 16).toUpper().rightJustified(2, u'0'));
        default:
            return {};
    }
}

int code(TabText::Status status) {
    switch (status) {
        case TabText::Status::Ok:
            return 1;
        case TabText::Status::CannotOpen:
            return -5;
        case TabText::Status::Empty:
            return -2;
        default:
            return -8;
    }
}

// Why a record's field cannot be read: a date that is no date, bytes that are no text in the
// file's code page (GBK reads some only as private-use characters), or text that GBK cannot
// hold.
enum class Fault { NoDate, BrokenText, BeyondGbk };

struct FieldFault {
    int field;
    Fault fault;
};

// A record's fields, one view per field: an ASCII field in place in the record, any other as
// text in `text`: dates (yyyymmdd) become the shop's date text, character fields are read by
// `decoder`, which reads GBK when `gbk`. The first field that cannot be read, if any.
std::optional<FieldFault> decodeRecord(const QList<QByteArray>& record,
                                       const QList<DbaseFile::Field>& fields,
                                       QStringDecoder& decoder, bool gbk, QString& text,
                                       Fields& views) {
    qsizetype room = 0;
    for (const QByteArray& value : record)
        room += std::max<qsizetype>(decoder.requiredSpace(value.size()), value.size() + 2);
    if (text.size() < room)
        text.resize(room);
    QChar* out = text.data();
    views.clear();
    for (int i = 0; i < record.size(); ++i) {
        const QByteArray& value = record[i];
        QChar* const begin = out;
        if (fields[i].type == 'D' && !value.isEmpty()) {
            const QDate date =
                QDate::fromString(QString::fromLatin1(value), QStringLiteral("yyyyMMdd"));
            if (!date.isValid())
                return FieldFault{i, Fault::NoDate};
            const QString shown = date.toString(QStringLiteral("yyyy/MM/dd"));
            out = std::copy(shown.begin(), shown.end(), out);
        } else if (platform::isAscii(value)) {
            views.append(QLatin1StringView(value));
            continue;
        } else {
            out = decoder.appendToBuffer(out, value);
            const QStringView read(begin, out - begin);
            if (decoder.hasError() || platform::holdsPrivateUse(read))
                return FieldFault{i, Fault::BrokenText};
            if (!gbk && !platform::gbkHolds(read))
                return FieldFault{i, Fault::BeyondGbk};
        }
        views.append(QStringView(begin, out - begin));
    }
    return std::nullopt;
}

// Why the field of row `row` (from 1) cannot be read, where the code alone does not tell it.
QString fieldFault(const DbaseFile& file, const FieldFault& fault, qsizetype row) {
    const QString where =
        QStringLiteral("第%1行的字段%2").arg(row).arg(nameOf(file, file.fields[fault.field].name));
    switch (fault.fault) {
        case Fault::BrokenText:
            return where + QStringLiteral("文字已损坏。");
        case Fault::BeyondGbk:
            return where + QStringLiteral("有GBK不能保存的字符。");
        default:
            return {};
    }
}

// No value keeps a NUL character, so a field that holds one does not fit its column.
bool holdsNul(const QList<QByteArray>& record) {
    return std::any_of(record.begin(), record.end(),
                       [](const QByteArray& value) { return value.contains('\0'); });
}

// The row's values as the columns hold them, written by `row`; nullopt when one does not fit.
// The row's values; none where one does not fit, and `why` then names its line and column.
std::optional<RowValues> valuesOf(std::span<const QAnyStringView> fields,
                                  const QList<ColumnDefinition>& columns, RowWriter& row,
                                  RowBlockPool& pool, qsizetype line, QString& why) {
    const int refused = refusedValue(fields, columns, row);
    if (refused < 0)
        return row.take(&pool);
    const QString heading = columns[refused].heading;
    why = QStringLiteral("第%1行第%2列%3的值不能导入。")
              .arg(line)
              .arg(refused + 1)
              .arg(heading.isEmpty() ? QString() : QStringLiteral("（%1）").arg(heading));
    return std::nullopt;
}

// Checks the rows in the order the codes rank: every record's text, then the number of rows,
// then every value.
int readDbase(const QString& path, const QList<ColumnDefinition>& columns, Rows& rows,
              RowBlockPool& pool, QString& why) {
    DbaseFile file;
    const DbaseFile::Status status = file.read(path);
    if (const int result = code(status); result < 0) {
        why = dbaseFault(file, status);
        return result;
    }
    if (file.fields.size() > columns.size())
        return invalidInput;
    for (const DbaseFile::Field& field : file.fields) {
        if (!importedFieldType(field.type)) {
            why = QStringLiteral("字段%1的类型%2不能导入。")
                      .arg(nameOf(file, field.name), QString(QLatin1Char(field.type)));
            return invalidInput;
        }
    }
    if (file.records.isEmpty())
        return -1;
    QStringDecoder decoder(file.codec, QStringConverter::Flag::Stateless);
    const bool gbk = qstrcmp(file.codec, "GBK") == 0;
    QString text;
    Fields fields;
    RowWriter row(int(columns.size()));
    const bool tooMany = file.records.size() > TableImport::maxRows;
    bool fits = true;
    if (!tooMany)
        rows.reserve(size_t(file.records.size()));
    for (qsizetype r = 0; r < file.records.size(); ++r) {
        const QList<QByteArray>& record = file.records[r];
        if (const std::optional<FieldFault> fault =
                decodeRecord(record, file.fields, decoder, gbk, text, fields)) {
            why = fieldFault(file, *fault, r + 1);
            return invalidInput;
        }
        if (tooMany || !fits)
            continue;
        fits = !holdsNul(record);
        if (!fits)
            continue;
        std::optional<RowValues> values = valuesOf(std::span(fields.data(), size_t(fields.size())),
                                                   columns, row, pool, r + 1, why);
        fits = values.has_value();
        if (fits)
            rows.push_back(std::move(*values));
    }
    if (tooMany) {
        why.clear();  // the count is the reason, whatever a row held
        return 0;
    }
    return fits ? 1 : invalidInput;
}

bool isHeadingLine(TabText::Fields line, const QList<ColumnDefinition>& columns) {
    for (int i = 0; i < columns.size(); ++i) {
        const QAnyStringView field =
            size_t(i) < line.size() ? line[size_t(i)] : QAnyStringView(QLatin1StringView());
        const QString heading = columns[i].heading.isEmpty() ? columns[i].name : columns[i].heading;
        if (field != heading &&
            QAnyStringView::compare(field, columns[i].name, Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

// Takes the lines as they are read; the codes rank as for a dBASE file: a line wider than the
// columns, then no rows, then too many rows, then a value that does not fit.
int readText(const QString& path, const QList<ColumnDefinition>& columns, Rows& rows,
             RowBlockPool& pool, QString& why) {
    RowWriter row(int(columns.size()));
    qsizetype line = 0;
    bool first = true;
    bool tooWide = false;
    bool fits = true;
    qsizetype count = 0;
    const TabText::Status status = TabText::scan(path, [&](TabText::Fields fields) {
        ++line;
        if (std::exchange(first, false) && isHeadingLine(fields, columns))
            return;
        tooWide = tooWide || fields.size() > size_t(columns.size());
        if (++count > TableImport::maxRows || tooWide || !fits)
            return;
        std::optional<RowValues> values = valuesOf(fields, columns, row, pool, line, why);
        fits = values.has_value();
        if (fits)
            rows.push_back(std::move(*values));
    });
    const int result = code(status);
    if (result < 0)
        return result;
    if (tooWide)
        return invalidInput;
    if (count == 0)
        return -1;
    if (count > TableImport::maxRows) {
        why.clear();  // the count is the reason, whatever a row held
        return 0;
    }
    return fits ? 1 : invalidInput;
}

}  // namespace

int TableImport::importFile(platform::DataWindow& dw, const QString& path, QString* why) {
    const QList<ColumnDefinition>& columns = dw.definition().columns;
    if (columns.isEmpty())
        return -3;
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The rows' values are carved out of shared chunks rather than allocated one by one.
    RowBlockPool pool;
    Rows rows;
    int result = -8;
    QString fault;
    if (suffix == u"dbf")
        result = readDbase(path, columns, rows, pool, fault);
    else if (suffix == u"txt")
        result = readText(path, columns, rows, pool, fault);
    if (why)
        *why = fault;
    if (result <= 0)
        return result;
    return dw.appendRows(std::move(rows));
}

}  // namespace tableio
