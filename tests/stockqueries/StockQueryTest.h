#pragma once

#include <QStringList>

#include "support/window/PrintedText.h"
#include "support/window/ShopSession.h"

// A shop named "星光电脑" with a clock on 2024/05/17 and helpers that write purchase lines,
// movements and parts in the shape the stock documents and sales write them.
class StockQueryTest : public testsupport::ShopSession {
  protected:
    void SetUp() override;

    // A purchase line of document `zjh`; the document date goes into rq and dh, the entry
    // date into dz, as the delivery booking writes them. `xgsj` keeps lines apart.
    struct PurchaseLine {
        QString zjh;
        QString gys;
        QString rq;
        QString pjmc = QStringLiteral("CPU");
        int sl = 1;
        QString je = QStringLiteral("100.00");
        QString fkbz = QStringLiteral("0");
        QVariant fksj = {};
    };
    void addPurchaseLine(const PurchaseLine& line);
    // A movement of part `xlh`: kind dz ("入库", "退货", "出库", "退库"), quantity moved and the
    // stock balance after it; `xgsj` orders the movements.
    void addMovement(const QString& xlh, const QString& xgsj, const QString& rq, const QString& dz,
                     int jckl, int sl);
    // A part of category `lx`.
    void addPart(const QString& xlh, const QString& lx, const QString& pjmc, const QString& pp,
                 const QString& gg, const QString& dj, const QString& in_price, int sl);
    void addSupplier(const QString& name) { insertSupplier(name); }

    // The texts of `column` over the rows of `list`, in their order.
    static QStringList column(const platform::DataWindowControl& list, const char* column);
    static QString text(const platform::DataWindowControl& list, const char* object);
    // Presses on the item `column` of `row` as the operator does; row 0 presses on the heading.
    static void click(platform::DataWindowControl& list, int row, const char* column) {
        testsupport::click(list, row, column);
    }
    // The texts of the PDF of print `index` of the host, one entry per sheet.
    QStringList printedSheets(int index) const;
    // `text` in the form printedSheets gives it.
    static QString asPrinted(const QString& text) { return testsupport::printable(text); }

  private:
    int lines_ = 0;
};
