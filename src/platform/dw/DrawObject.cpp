/*
 * Maps each kind of draw object to its fixed lower-case name. A switch without a default lets
 * compilers warn when a new kind is left out.
 */
#include "platform/dw/DrawObject.h"

namespace platform {

QString DrawObject::kindName(Kind kind) {
    switch (kind) {
        case Kind::Text:
            return QStringLiteral("text");
        case Kind::Column:
            return QStringLiteral("column");
        case Kind::Compute:
            return QStringLiteral("compute");
        // A picture is called "bitmap", unlike its enumerator.
        case Kind::Picture:
            return QStringLiteral("bitmap");
        case Kind::Line:
            return QStringLiteral("line");
        case Kind::Rectangle:
            return QStringLiteral("rectangle");
        case Kind::Ellipse:
            return QStringLiteral("ellipse");
        case Kind::Button:
            return QStringLiteral("button");
    }
    // Reached only by a value outside the enumeration, which gives a null string.
    return {};
}

}  // namespace platform
