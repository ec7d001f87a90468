#include "documents/SaleDocumentWindow.h"

#include <QEvent>
#include <QIcon>
#include <QScopedValueRollback>

#include "documents/SpokenAmount.h"
#include "platform/db/Transaction.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Profile.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/ProgramFile.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/StaticText.h"
#include "signon/globals.h"
#include "windowparts/PlacedControls.h"
#include "windowparts/SplitterDrag.h"

namespace {

const QString other = QStringLiteral("other");
// A customer field holds 40 GBK bytes, as its column does.
constexpr int kFieldBytes = 40;

QString sheetNumber() {
    return platform::string(platform::host().now(), QStringLiteral("yymmddhhmmss"));
}

}  // namespace

SaleDocumentWindow::~SaleDocumentWindow() = default;

void SaleDocumentWindow::createCustomerFields(int boxHeight) {
    gb_1 = new platform::GroupBox(QStringLiteral("gb_1"), QString(), this);
    gb_1->setGeometry(16, 316, 212, boxHeight);
    gb_1->lower();
    using platform::SingleLineEdit;
    st_1 =
        controls::label(this, QStringLiteral("st_1"), QStringLiteral("系列号"), {31, 343, 54, 16});
    sle_1 = controls::at(new SingleLineEdit(QStringLiteral("sle_1"), this), {86, 338, 119, 23});
    sle_1->setReadOnly(true);
    st_2 = controls::label(this, QStringLiteral("st_2"), QStringLiteral("客户姓名"),
                           {22, 377, 64, 16});
    sle_2 = controls::at(new SingleLineEdit(QStringLiteral("sle_2"), this), {86, 372, 119, 23});
    st_4 = controls::label(this, QStringLiteral("st_4"), QStringLiteral("客户地址"),
                           {22, 408, 64, 16});
    sle_4 = controls::at(new SingleLineEdit(QStringLiteral("sle_4"), this), {86, 405, 119, 23});
    st_3 = controls::label(this, QStringLiteral("st_3"), QStringLiteral("联系电话"),
                           {22, 444, 64, 16});
    sle_3 = controls::at(new SingleLineEdit(QStringLiteral("sle_3"), this), {86, 439, 119, 23});
    st_5 =
        controls::label(this, QStringLiteral("st_5"), QStringLiteral("业务员"), {26, 480, 60, 16});
    sle_5 = controls::at(new SingleLineEdit(QStringLiteral("sle_5"), this), {86, 474, 119, 23});
    sle_5->setReadOnly(true);
}

void SaleDocumentWindow::createDealAmount(int top) {
    pb_1 = controls::button(this, QStringLiteral("pb_1"), QString(), {21, top, 24, 23});
    pb_1->setIcon(QIcon(platform::findProgramFile(QStringLiteral(".\\sound.JPG"))));
    pb_1->setToolTip(QStringLiteral("朗读大写金额"));
    cb_8 = controls::button(this, QStringLiteral("cb_8"), QStringLiteral("成交金额"),
                            {45, top, 76, 23});
    em_1 = new platform::EditMask(QStringLiteral("em_1"), QStringLiteral("######.00"), this);
    em_1->setGeometry(123, top, 83, 23);
}

void SaleDocumentWindow::createSheetButtons(int top, const QString& bookText,
                                            const QString& newText) {
    const int below = top + 24;
    cb_1 = controls::button(this, QStringLiteral("cb_1"), bookText, {35, top, 57, 23});
    cb_6 =
        controls::button(this, QStringLiteral("cb_6"), QStringLiteral("预览"), {92, top, 56, 23});
    cb_2->setGeometry(147, top, 60, 23);
    cb_4 = controls::button(this, QStringLiteral("cb_4"), newText, {34, below, 58, 23});
    cb_3 =
        controls::button(this, QStringLiteral("cb_3"), QStringLiteral("打印"), {93, below, 55, 23});
    cb_5 = controls::button(this, QStringLiteral("cb_5"), QStringLiteral("退出"),
                            {148, below, 59, 23});
}

void SaleDocumentWindow::createStripHints() {
    st_7 = new platform::StaticText(QStringLiteral("st_7"), QStringLiteral("品牌过滤"), this);
    st_8 = new platform::StaticText(QStringLiteral("st_8"), QStringLiteral("右键浏览图片"), this);
    dw_3.setObjectName(QStringLiteral("dw_3"));
    dw_6.setObjectName(QStringLiteral("dw_6"));
    dw_8.setObjectName(QStringLiteral("dw_8"));
}

// The drop-down list keeps one line's height, the rest of its designed height being the
// dropped list.
SplitterDrag& SaleDocumentWindow::placeLists(QList<QWidget*> strip, int linesHeight) {
    SplitterDrag& splitter = makeSplitter(std::move(strip));
    splitter.place(st_6, {2121, 704, 1065, 112});
    splitter.place(dw_1, {1120, 52, 3351, 632});
    splitter.place(dw_2, {1111, 824, 3374, linesHeight});
    splitter.place(ddlb_2, {1614, 704, 329, 92});
    splitter.place(st_7, {1211, 716, 251, 64});
    splitter.place(st_8, {4123, 732, 457, 52});
    st_6->setWordWrap(true);
    // 宋体 10 point sets its lines 14 pixels apart, so the hint's two lines filled the bar.
    st_6->setLineHeight(14);
    st_6->setCursor(Qt::SplitVCursor);
    return splitter;
}

void SaleDocumentWindow::orderFieldTabs(QWidget* nameField) {
    setTabOrder(nameField, sle_4);
    setTabOrder(sle_4, sle_3);
    setTabOrder(sle_3, em_1);
}

void SaleDocumentWindow::connectSheetEvents() {
    connectSheetButtons();
    connect(pb_1, &platform::CommandButton::clicked, this, &SaleDocumentWindow::pb_1_clicked);
    connect(sle_4, &platform::SingleLineEdit::modified, this, &SaleDocumentWindow::sle_4_modified);
    sle_3->installEventFilter(this);
}

QString SaleDocumentWindow::pbIni() const {
    return platform::joinPath(globals().ls_dir, QStringLiteral("pb.ini"));
}

void SaleDocumentWindow::openSheet(const QString& title, const QString& printTitle) {
    Globals& g = globals();
    const QString smsz =
        platform::profileString(pbIni(), other, QStringLiteral("smsz"), QStringLiteral("0"));
    dw_2->setDataObject(smsz == u"1" ? QStringLiteral("dw_new_pj_temp_1_z")
                                     : QStringLiteral("dw_new_pj_temp_1"));
    dw_2->setTransObject(g.sqlca);
    dw_2->retrieve();
    setWindowTitle(title);
    us_tree();
    dw_1->setTransObject(g.sqlca);
    for (platform::DataStore* list : {&dw_3, &dw_6, &dw_8})
        list->setTransObject(g.sqlca);
    sle_1->setText(sheetNumber());
    QVariantList company;
    g.sqlca.selectInto(QStringLiteral("SELECT xx FROM xxb WHERE bm = ?"), {QStringLiteral("3003")},
                       company);
    if (g.dwmc.isEmpty())
        g.dwmc = company.value(0).toString();
    dw_2->dataWindow().setProperty(QStringLiteral("t_4.Text"), g.dwmc + printTitle);
    dw_2->dataWindow().setProperty(
        QStringLiteral("p_1.Filename"),
        platform::profileString(pbIni(), other, QStringLiteral("dwbz"), QString()));
    cb_4->setEnabled(false);
    sle_5->setText(g.g_operater);
    st_6->setText(
        QStringLiteral("↑上面双击配件数据添加到配件清单    ↓下面双击配件数据从配件清单中删除"));
}

void SaleDocumentWindow::clearSheet() {
    cb_1->setEnabled(true);
    cb_4->setEnabled(false);
    sle_1->setText(sheetNumber());
    for (QLineEdit* field : {static_cast<QLineEdit*>(sle_2), static_cast<QLineEdit*>(sle_3),
                             static_cast<QLineEdit*>(sle_4), static_cast<QLineEdit*>(em_1)})
        field->clear();
    platform::DataWindow& sheet = dw_2->dataWindow();
    sheet.setProperty(QStringLiteral("t_6.Text"), QStringLiteral("系列号："));
    sheet.setProperty(QStringLiteral("t_7.Text"), QStringLiteral("姓名："));
    sheet.setProperty(QStringLiteral("t_8.Text"), QStringLiteral("电话："));
}

QString SaleDocumentWindow::printedNumber() const {
    return sle_1->text();
}

void SaleDocumentWindow::pb_1_clicked() {
    speaker.speak(
        SpokenAmount::steps(dw_2->describe(QStringLiteral("t_5.Text")),
                            platform::joinPath(globals().ls_dir, QStringLiteral("sound"))));
}

bool SaleDocumentWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && !returningFocus_)
        focusLeft(watched);
    return DocumentWindow::eventFilter(watched, event);
}

void SaleDocumentWindow::focusLeft(QObject* watched) {
    if (watched == sle_3)
        sle_3_losefocus();
}

void SaleDocumentWindow::tooLong(QWidget* field, const QString& text, const QString& rule) {
    const int length = platform::len(text);
    if (length <= kFieldBytes)
        return;
    platform::host().messageBox(QStringLiteral("提示"), rule + QString::number(length),
                                platform::Icon::StopSign);
    const QScopedValueRollback guard(returningFocus_, true);
    field->setFocus();
}

void SaleDocumentWindow::sle_3_losefocus() {
    dw_2->dataWindow().setProperty(QStringLiteral("t_8.Text"),
                                   QStringLiteral("电话：") + sle_3->text());
    tooLong(sle_3, sle_3->text(), QStringLiteral("电话号码不能超过40个字符！"));
}

void SaleDocumentWindow::sle_4_modified() {
    tooLong(sle_4, sle_4->text(), QStringLiteral("地址不能超过20个汉字！"));
}
