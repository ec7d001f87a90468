#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace tableio {

// A workbook of one worksheet, written as an Office Open XML file: text cells for text, number
// cells for numbers, empty cells for nulls.
class ExcelBook {
  public:
    QList<QVariantList> rows;

    bool write(const QString& path) const;
};

}  // namespace tableio
