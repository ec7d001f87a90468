#include "tableio/ExcelBook.h"

#include <QFile>

#include <xlsxwriter.h>

#include "platform/text/Decimal.h"

namespace tableio {

namespace {

bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Double:
            return true;
        default:
            return value.metaType() == QMetaType::fromType<platform::Decimal>();
    }
}

double numberOf(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<platform::Decimal>())
        return value.value<platform::Decimal>().toDouble();
    return value.toDouble();
}

}  // namespace

bool ExcelBook::write(const QString& path) const {
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* book = workbook_new(file.constData());
    if (!book)
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    bool written = sheet != nullptr;
    for (int r = 0; written && r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const QVariant& value = rows[r][c];
            if (value.isNull())
                continue;
            const lxw_error error =
                isNumber(value)
                    ? worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), numberOf(value),
                                             nullptr)
                    : worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c),
                                             value.toString().toUtf8().constData(), nullptr);
            written = written && error == LXW_NO_ERROR;
        }
    }
    return workbook_close(book) == LXW_NO_ERROR && written;
}

}  // namespace tableio
