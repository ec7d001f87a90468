#pragma once

#include <QVariantMap>

#include "support/sale/BookSale.h"
#include "support/window/ShopSession.h"

// A shop whose company name is 星光电脑, with the operator 李四 signed on, the program directory
// in a temporary folder, and two parts in stock to sell.
class RepairSession : public testsupport::ShopSession {
  protected:
    void SetUp() override;

    using Line = testsupport::SaleLine;
    // Books a sale through the quotation's booking, as the quotation window's save does.
    void bookSale(const QString& zjh, const QString& xm, const QString& dh, const QString& jsr,
                  const char* cje, const QList<Line>& lines);
    // A dispatch order as the hub inserts it, then with `values` set on it.
    void addOrder(const QString& wxh, const QString& zjh, const QVariantMap& values = {});
    QVariant orderValue(const QString& wxh, const char* column);

    QStringList messages() const { return messageTexts(); }
    // Expects each of `texts` on the printed PDF, blanks and line breaks left out.
    static void expectPrinted(const QString& pdf, const QStringList& texts);
};

// The engines as the cases' names.
#define REPAIR_ENGINES(Suite)                                                             \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::ValuesIn(testsupport::engines()), \
                             testsupport::engineName)
