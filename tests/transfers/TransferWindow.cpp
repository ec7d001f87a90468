#include "TransferWindow.h"

#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/DropDownListBox.h"
#include "transfers/w_new_zjbj2.h"

void TransferWindow::SetUp() {
    ShopSession::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    writeIni("[other]\n");
    insertCategories();
    QList<Part> parts = twoCategoryParts();
    for (Part& part : parts)
        part.cs2 = "";
    parts[1].sl = 2;
    parts[2].sl = 10;
    parts[2].dhj = "0.00";
    parts[3].dj = QStringLiteral("120.00");
    parts[3].in_price = QStringLiteral("90.00");
    parts[3].dhj = "100.00";
    insertParts(parts);
    for (const char* shop : {"Zeta电脑城", "Alpha科技", "Mid数码"})
        insertSupplier(QString::fromUtf8(shop));
    insertCompanyName(QStringLiteral("星光电脑"));
    insertConfiguration(QStringLiteral("调拨配置"), QStringLiteral("一年"),
                        {
                            {"风扇", "杂牌", "F-1", "20.00", 1, "20.00", "2023/12/01 09:00:02 00",
                             "杂牌代理", "10.00", "999999"},
                            {"内存", "金士顿", "DDR4 16G", "95.00", 2, "190.00",
                             "2023/12/01 09:00:01 00", "金士顿代理", "90.00", "100004"},
                        });
}

void TransferWindow::chooseCounterparty(const QString& name) {
    const int index = w->ddlb_3->findItem(name) - 1;
    ASSERT_GE(index, 0) << name.toStdString();
    w->ddlb_3->setCurrentIndex(index);
    emit w->ddlb_3->activated(index);
}

void TransferWindow::editQuantity(int row, const QString& sl) {
    w->dw_2->setRow(row);
    w->dw_2->setColumn(QStringLiteral("sl"));
    w->dw_2->setText(sl);
    ASSERT_EQ(w->dw_2->acceptText(), 1);
}

platform::Decimal TransferWindow::amountOf(const QString& sql, const QVariantList& params) {
    return platform::Decimal::fromVariant(value(sql, params));
}
