#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

#include "platform/dw/DataWindowDefinition.h"

namespace platform {

// What the fixed properties of one object of a definition come to: where it lies (96-dpi
// pixels relative to its band's top-left; a missing height reaches the band's bottom), its font
// (face mapped to an installed family), its column, alignment, border code and display format
// (the object's, else its column's), and whether it is a bar code or a check box.
struct ObjectStyle {
    QRectF rect;
    QFont font;
    // 1-based column of a column object; 0 for other objects.
    int column = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    int border = 0;
    QString format;
    bool barcode = false;
    bool checkBox = false;
    bool radioButtons = false;

    static ObjectStyle of(const DataWindowDefinition& definition, const DrawObject& object);
};

}  // namespace platform
