#pragma once

#include <QPoint>
#include <QTemporaryDir>
#include <QVariantMap>

#include "SessionTest.h"

namespace platform {
class DataWindowControl;
class Window;
}  // namespace platform

// A shop whose company name is 星光电脑, with the operator 李四 signed on, the program directory
// in a temporary folder, and two parts in stock to sell.
class RepairSession : public testsupport::SessionTest {
  protected:
    void SetUp() override;

    struct Line {
        QString xlh;
        const char* dj;
        int sl;
        QString xgsj;
    };
    // Books a sale through the quotation's booking, as the quotation window's save does.
    void bookSale(const QString& zjh, const QString& xm, const QString& dh, const QString& jsr,
                  const char* cje, const QList<Line>& lines);
    // A dispatch order as the hub inserts it, then with `values` set on it.
    void addOrder(const QString& wxh, const QString& zjh, const QVariantMap& values = {});
    QVariant orderValue(const QString& wxh, const char* column);

    // A window of class T, opened and shown, as an open from the hub leaves it.
    template <typename T>
    T* openWindow() {
        auto* window = new T;
        window->runOpen();
        window->show();
        return window;
    }

    // Presses on `column` of `row` (row 0: the heading; -1: below the last row).
    void click(platform::DataWindowControl* list, int row, const char* column);
    void doubleClick(platform::DataWindowControl* list, int row, const char* column);
    // The texts of the message boxes shown so far, in order.
    QStringList messages() const;
    // Expects each of `texts` on the printed PDF, blanks and line breaks left out.
    static void expectPrinted(const QString& pdf, const QStringList& texts);

    QTemporaryDir programDir;

  private:
    QPoint pointOf(platform::DataWindowControl* list, int row, const char* column) const;
    void press(platform::DataWindowControl* list, QPoint point, bool twice);
};

// The engines as the cases' names.
#define REPAIR_ENGINES(Suite)                                                             \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::ValuesIn(testsupport::engines()), \
                             testsupport::engineName)
