#include "StockWindow.h"

#include "platform/dw/view/DataWindowControl.h"
#include "signon/globals.h"
#include "stockdocs/StockDocumentWindow.h"

void StockWindow::SetUp() {
    ShopSession::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    globals().dwmc = QStringLiteral("星光电脑");
    insertCategories();
    QList<Part> parts = twoCategoryParts();
    for (Part& part : parts) {
        part.dhj = QVariant();
        part.jkl = 0;
    }
    insertParts(parts);
    for (const char* supplier : {"华强电子", "赛格数码"})
        insertSupplier(QString::fromUtf8(supplier));
}

void StockWindow::edit(int row, const char* column, const QString& text) {
    w->dw_2->setRow(row);
    w->dw_2->setColumn(QString::fromLatin1(column));
    w->dw_2->setText(text);
    ASSERT_EQ(w->dw_2->acceptText(), 1);
}

QVariant StockWindow::stock(const char* xlh) {
    return value(QStringLiteral("SELECT sl FROM pjb WHERE xlh = ?"), {QString::fromLatin1(xlh)});
}
