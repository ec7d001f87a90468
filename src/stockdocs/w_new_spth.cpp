#include "stockdocs/w_new_spth.h"

#include "platform/display/Fonts.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/StaticText.h"
#include "signon/globals.h"

w_new_spth::w_new_spth()
    : StockDocumentWindow(
          {QStringLiteral("电脑配件退货"), QStringLiteral("商品退货清单"),
           QStringLiteral("↑双击配件数据可添加到退货清单 ↓双击配件数据可从退货清单中删除"),
           QStringLiteral("注：直接退货按照进库方式双击配件数据添加到退货清单，整单退货请输入入"
                          "库单据号码后查找！"),
           QStringLiteral("退货存盘"), QStringLiteral("新退货单")},
          StockBooking::Kind::Return, 283) {
    const QFont font = platform::runtimeFont(QStringLiteral("宋体"), 10);
    st_8 = new platform::StaticText(QStringLiteral("st_8"),
                                    QStringLiteral("整单退货请在此输入入库单据号码"), this);
    st_8->setGeometry(16, 297, 212, 16);
    st_8->setTextColor(Qt::blue);
    sle_2 = new platform::SingleLineEdit(QStringLiteral("sle_2"), this);
    sle_2->setGeometry(16, 315, 150, 23);
    cb_7 = new platform::CommandButton(QStringLiteral("cb_7"), QStringLiteral("查找"), this);
    cb_7->setGeometry(170, 315, 56, 23);
    for (QWidget* control :
         {static_cast<QWidget*>(st_8), static_cast<QWidget*>(sle_2), static_cast<QWidget*>(cb_7)})
        control->setFont(font);
    dw_6.setObjectName(QStringLiteral("dw_6"));
    connect(cb_7, &platform::CommandButton::clicked, this, &w_new_spth::cb_7_clicked);
    dw_1->doubleClicked = [this](int, int, int row, const QString&) { dw_1_doubleclicked(row); };
}

void w_new_spth::bindOwnLists() {
    dw_6.setTransObject(globals().sqlca);
}

// Adds the remembered part as a direct return; the document can then no longer take a whole
// delivery.
void w_new_spth::dw_1_doubleclicked(int row) {
    DocumentWindow::dw_1_doubleclicked(row);
    cb_7->setEnabled(false);
}

// Copies every line of the delivery numbered in sle_2, appended to the lines already there;
// the document can then no longer take parts from the catalogue, and its supplier becomes the
// supplier of the last line copied.
void w_new_spth::cb_7_clicked() {
    dw_6.retrieve({platform::trim(sle_2->text())});
    const int count = dw_6.rowCount();
    for (int row = 1; row <= count; ++row)
        appendDeliveryLine(row);
    ddlb_1->setText(count > 0 ? dw_6.getItemString(count, QStringLiteral("gys")) : QString());
    ddlb_1->setEnabled(false);
    dw_1->setEnabled(false);
    cb_2->triggerClicked();
}

void w_new_spth::appendDeliveryLine(int row) {
    auto from = [&](const char* column) { return dw_6.getItem(row, QString::fromLatin1(column)); };
    const QString xm = platform::trim(ddlb_1->text());
    const QString date = platform::trim(em_1->text());
    const QString rq = platform::string(platform::host().today(), QStringLiteral("yyyy/mm/dd"));
    const QString jsr = platform::trim(sle_5->text());
    const int line = dw_2->insertRow(0);
    const QList<std::pair<const char*, QVariant>> items = {{"zjh", from("zjh")},
                                                           {"pjmc", from("pjmc")},
                                                           {"pp", from("pp")},
                                                           {"gg", from("gg")},
                                                           {"dj", from("dj")},
                                                           {"sl", from("sl")},
                                                           {"je", from("je")},
                                                           {"pxq", from("pxq")},
                                                           {"xgsj", from("xgsj")},
                                                           {"gys", from("gys")},
                                                           {"in_price", from("in_price")},
                                                           {"xm", xm},
                                                           {"dh", date},
                                                           {"rq", rq},
                                                           {"jsr", jsr},
                                                           {"dz", date},
                                                           {"xlh", from("xlh")}};
    for (const auto& [column, value] : items)
        dw_2->setItem(line, QString::fromLatin1(column), value);
}

void w_new_spth::cb_4_clicked() {
    StockDocumentWindow::cb_4_clicked();
    dw_6.reset();
    ddlb_1->setEnabled(true);
    dw_1->setEnabled(true);
    cb_7->setEnabled(true);
}
