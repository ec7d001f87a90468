#pragma once

#include <QString>

#include "platform/dw/view/DataWindowControl.h"
#include "support/window/CategoryTree.h"
#include "support/window/ShopSession.h"

namespace testsupport {

// The session for a window of class W that lists the parts of the category chosen in its tree
// tv_1 in dw_1 and the lines of its sheet in dw_2, as the quotation and the windows made after
// it do.
template <typename W>
class PartsWindowSession : public ShopSession {
  protected:
    // A new window, opened and shown.
    W* openWindow() {
        w = ShopSession::openWindow<W>();
        return w;
    }
    void chooseCategory(const QString& label) { testsupport::chooseCategory(*w->tv_1, label); }
    // Adds the part of parts-list row `row` as a line: click, then double-click; the clock then
    // moves on a second, as an operator's clicks lie apart.
    void addPart(int row) {
        doubleClick(w->dw_1, row);
        host.advanceClock(1000);
    }
    // The text of the object `object` of the sheet.
    QString sheetText(const char* object) const {
        return w->dw_2->describe(QString::fromLatin1(object) + QStringLiteral(".Text"));
    }

    W* w = nullptr;
};

}  // namespace testsupport
