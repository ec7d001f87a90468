#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "support/window/PrintedText.h"
#include "support/window/ShopSession.h"

// A shop named 星光电脑 with two parts in stock, for the report windows.
class ReportShop : public testsupport::ShopSession {
  protected:
    struct Line {
        QString zjh;
        QString rq;
        QString je;
        QString xm = QStringLiteral("张三");
        QString jsr = QStringLiteral("李四");
        QString cje = QStringLiteral("1000.00");
        QString sje = QStringLiteral("0.00");
        QString in_price{};  // empty: no purchase price
        int sl = 1;
    };

    void SetUp() override;

    // Books a sale of one unit of each part in `parts` through the quotation's booking.
    void sell(const QString& zjh, const QDate& date, const QStringList& parts, const QString& cje,
              const QString& jsr = QStringLiteral("李四"));
    // A sales line of the booking's shape, written directly.
    void addLine(const Line& line);
    void addMovement(const QString& xlh, const QString& dz, const QString& rq, int jckl,
                     const QString& je);
    void addDeal(const QString& zjh, const QString& cjrq, const QString& cje, const QString& cbe,
                 const QString& sje, const QString& jsr, const QString& bz = QStringLiteral("1"));

    // The page texts of the last print, as pdftotext reads them, in the form printable() gives.
    QString printedText() const;
    // `text` as printedText() compares: compatibility forms folded (full-width "，" is ",").
    static QString printable(const QString& text) { return testsupport::printable(text); }

  private:
    int lineNumber = 0;
};
