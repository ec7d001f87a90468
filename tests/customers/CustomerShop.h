#pragma once

#include <QDate>
#include <QPoint>
#include <QString>
#include <QStringList>

#include "SessionTest.h"

class QLineEdit;

namespace platform {
class DataWindowControl;
}

// A shop with three parts in stock and the company name 星光电脑, whose sales are booked
// through the quotation's SaleBooking, as the quotation window books them.
class CustomerShop : public testsupport::SessionTest {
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
        QString prepaid;  // empty: paid in full; otherwise the prepayment (outstanding)
    };

    void SetUp() override;

    // Books `sale` and fails the test unless it was booked.
    void sell(const Sale& sale);

    QList<QVariantList> rows(const QString& sql, const QVariantList& params = {});

    // The mouse as the operator uses it on a list (row 0: the heading).
    void click(platform::DataWindowControl* list, int row, const char* column = "pjmc");
    void doubleClick(platform::DataWindowControl* list, int row, const char* column = "pjmc");

    // Types `text` over what `field` holds, Chinese included, then presses Enter.
    static void enter(QLineEdit* field, const QString& text);

    // Saves a picture of `window` as <name>.png into the folder PACKAGING_TEST_SHOTS names, for
    // looking at the layout; nothing without it.
    static void shoot(QWidget* window, const char* name);
    // Copies the PDF of the last print there as <name>.pdf.
    void keepPrint(const char* name) const;

    // The message texts shown so far, in order.
    QStringList messageTexts() const;

  private:
    QPoint pointOf(platform::DataWindowControl* list, int row, const char* column) const;
    void press(platform::DataWindowControl* list, int row, const char* column, bool twice);
};
