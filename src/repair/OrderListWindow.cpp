#include "repair/OrderListWindow.h"

#include <QFrame>

#include "platform/display/Fonts.h"
#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/StaticText.h"
#include "signon/globals.h"
#include "windowparts/PreviewToggle.h"

const QString OrderListWindow::openOrders = QStringLiteral("jbz='") + QStringLiteral("0'");
const QString OrderListWindow::closedOrders = QStringLiteral("jbz='") + QStringLiteral("1'");

OrderListWindow::OrderListWindow(const QString& title, const QString& form, const QString& hintName)
    : platform::Window(platform::WindowType::Response) {
    setWindowTitle(title);
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    resizeUnits(platform::pixelsToUnitsX(1010), platform::pixelsToUnitsY(620));
    const QFont font = platform::runtimeFont(QStringLiteral("宋体"), 10);
    st_1 = new platform::StaticText(QStringLiteral("st_1"), QStringLiteral("维修单号："), this);
    st_1->setGeometry(searchLeft, 18, 76, 20);
    sle_1 = new platform::SingleLineEdit(QStringLiteral("sle_1"), this);
    sle_1->setGeometry(searchLeft + 78, 14, 120, 26);
    cb_4 = new platform::CommandButton(QStringLiteral("cb_4"), QStringLiteral("搜索"), this);
    cb_4->setGeometry(searchLeft + 206, 13, 66, 28);
    nextButtonX_ = searchLeft + 278;
    dw_2 = new platform::DataWindowControl(QStringLiteral("dw_2"), this);
    dw_2->setDataObject(QStringLiteral("dw_wxdxz"));
    dw_2->setFrameShadow(QFrame::Sunken);
    dw_2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dw_2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dw_2->setGeometry(8, 56, 226, 526);
    hint = new platform::StaticText(hintName, QStringLiteral("双击维修号查询"), this);
    hint->setTextColor(Qt::blue);
    hint->setGeometry(8, 590, 200, 20);
    dw_1 = new platform::DataWindowControl(QStringLiteral("dw_1"), this);
    dw_1->setDataObject(form);
    dw_1->setFrameShadow(QFrame::Sunken);
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dw_1->setGeometry(240, 56, 762, 556);
    for (QWidget* control : {static_cast<QWidget*>(st_1), static_cast<QWidget*>(sle_1),
                             static_cast<QWidget*>(cb_4), static_cast<QWidget*>(hint)})
        control->setFont(font);
    dw_1->setFocus();
    connect(cb_4, &platform::CommandButton::clicked, this, &OrderListWindow::cb_4_clicked);
    // Enter in the number box searches as "搜索" does.
    connect(sle_1, &QLineEdit::returnPressed, cb_4, &platform::CommandButton::triggerClicked);
    dw_2->doubleClicked = [this](int, int, int, const QString&) { dw_2_doubleclicked(); };
}

platform::CommandButton* OrderListWindow::addButton(const char* name, const QString& text) {
    auto* control = new platform::CommandButton(QString::fromLatin1(name), text, this);
    control->setFont(platform::runtimeFont(QStringLiteral("宋体"), 10));
    control->setGeometry(nextButtonX_, 13, 66, 28);
    nextButtonX_ += 70;
    return control;
}

void OrderListWindow::openPanel(const QString& filter) {
    Globals& g = globals();
    dw_1->setTransObject(g.sqlca);
    dw_2->setTransObject(g.sqlca);
    dw_2->retrieve();
    if (filter.isEmpty())
        return;
    dw_2->setFilter(filter);
    dw_2->filter();
}

void OrderListWindow::showOrders(const QString& filter) {
    dw_2->setFilter(QString());
    dw_2->filter();
    if (filter.isEmpty())
        return;
    dw_2->setFilter(filter);
    dw_2->filter();
}

void OrderListWindow::cb_4_clicked() {
    dw_1->retrieve({platform::trim(sle_1->text())});
    dw_1->dataWindow().setProperty(QStringLiteral("t_1.Text"),
                                   globals().dwmc + QStringLiteral("维修派工单"));
}

// The current row is the line clicked before; a press on the heading leaves it as it was. An
// empty list has no current row and so no number.
void OrderListWindow::dw_2_doubleclicked() {
    const int row = dw_2->getRow();
    sle_1->setText(row >= 1 ? dw_2->getItemString(row, QStringLiteral("wxh")) : QString());
    cb_4->triggerClicked();
}

void OrderListWindow::connectOutputButtons() {
    connect(cb_1, &platform::CommandButton::clicked, this, &OrderListWindow::cb_1_clicked);
    connect(cb_2, &platform::CommandButton::clicked, this, &OrderListWindow::cb_2_clicked);
    connect(cb_5, &platform::CommandButton::clicked, this, &OrderListWindow::cb_5_clicked);
}

void OrderListWindow::cb_1_clicked() {
    togglePreview(*dw_1, *cb_1);
}

void OrderListWindow::cb_2_clicked() {
    dw_1->print();
}

void OrderListWindow::cb_5_clicked() {
    close();
}
