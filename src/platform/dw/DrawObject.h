#pragma once

#include <QString>

#include "platform/dw/PropertyMap.h"

namespace platform {

// An object drawn in a band of a DataWindow object: a text, a column, a computed field, a
// picture, a line, a rectangle, an ellipse or a button. Its position, size, font, colours and
// texts are properties ("x", "font.face", "text", "expression", "filename"), read by the
// renderer and through describe/modify.
struct DrawObject {
    enum class Kind { Text, Column, Compute, Picture, Line, Rectangle, Ellipse, Button };

    Kind kind = Kind::Text;
    QString name;
    // "header", "detail", "summary", "footer", or "header.N" / "trailer.N" of group N.
    QString band;
    PropertyMap properties;

    // "text", "column", "compute", "bitmap", "line", "rectangle", "ellipse", "button".
    static QString kindName(Kind kind);
};

}  // namespace platform
