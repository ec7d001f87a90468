#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "support/window/ShopSession.h"

class QLineEdit;

// A shop with three parts in stock and the company name 星光电脑, whose sales are booked
// through the quotation's SaleBooking, as the quotation window books them.
class CustomerShop : public testsupport::ShopSession {
  protected:
    struct Sale {
        QString zjh;
        QString xm;
        QString dh;
        QString dz;
        QString jsr = QStringLiteral("李四");
        QString cje;        // the deal amount as typed
        QStringList parts;  // xlh of each line, quantity 1 each
        QDate date{2024, 1, 1};
        QString prepaid{};  // empty: paid in full; otherwise the prepayment (outstanding)
    };

    void SetUp() override;

    // Books `sale` and fails the test unless it was booked.
    void sell(const Sale& sale);

    QList<QVariantList> rows(const QString& sql, const QVariantList& params = {});

    // Types `text` over what `field` holds, Chinese included, then presses Enter.
    static void enter(QLineEdit* field, const QString& text);

    // Saves a picture of `window` as <name>.png into the folder PACKAGING_TEST_SHOTS names, for
    // looking at the layout; nothing without it.
    static void shoot(QWidget* window, const char* name);
    // Copies the PDF of the last print there as <name>.pdf.
    void keepPrint(const char* name) const;
};
