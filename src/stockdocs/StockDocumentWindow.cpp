#include "stockdocs/StockDocumentWindow.h"

#include <QEvent>

#include "catalogue/uf_get.h"
#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TreeView.h"
#include "signon/globals.h"
#include "stockdocs/StockRecalculation.h"
#include "windowparts/PlacedControls.h"
#include "windowparts/SplitterDrag.h"

namespace {

DocumentWindow::Mechanics stockMechanics() {
    DocumentWindow::Mechanics mechanics;
    mechanics.amountPrice = QStringLiteral("in_price");
    return mechanics;
}

}  // namespace

StockDocumentWindow::StockDocumentWindow(const Texts& texts, StockBooking::Kind kind,
                                         int treeHeight)
    : DocumentWindow(platform::WindowType::MdiSheet, stockMechanics()),
      texts_(texts),
      booking(kind, globals().sqlca, dw_2->dataWindow(), dw_3, dw_4) {
    resizeUnits(platform::pixelsToUnitsX(999), platform::pixelsToUnitsY(675));
    createControls();
    placeControls(treeHeight);
    connectEvents();
}

StockDocumentWindow::~StockDocumentWindow() = default;

void StockDocumentWindow::createControls() {
    dw_2->setDataObject(QStringLiteral("dw_new_jk_temp"));
    st_7 = new platform::StaticText(QStringLiteral("st_7"), QStringLiteral("过滤品牌"), this);
    st_3 = controls::label(this, QStringLiteral("st_3"), QString(), {16, 342, 212, 58});
    st_3->setWordWrap(true);
    gb_1 = new platform::GroupBox(QStringLiteral("gb_1"), QString(), this);
    gb_1->setGeometry(16, 402, 212, 230);
    gb_1->lower();
    st_1 =
        controls::label(this, QStringLiteral("st_1"), QStringLiteral("单据号"), {26, 418, 60, 16});
    sle_1 = new platform::SingleLineEdit(QStringLiteral("sle_1"), this);
    sle_1->setGeometry(88, 414, 128, 23);
    st_2 = controls::label(this, QStringLiteral("st_2"), QStringLiteral("单据日期"),
                           {26, 450, 60, 16});
    em_1 = controls::dateField(this, QStringLiteral("em_1"), {88, 446, 128, 23});
    st_4 = controls::label(this, QStringLiteral("st_4"), QStringLiteral("供货单位"),
                           {26, 482, 60, 16});
    ddlb_1 = new platform::DropDownListBox(QStringLiteral("ddlb_1"), this);
    ddlb_1->setEditable(true);
    ddlb_1->setGeometry(88, 478, 128, 23);
    st_5 =
        controls::label(this, QStringLiteral("st_5"), QStringLiteral("操作员"), {26, 514, 60, 16});
    sle_5 = new platform::SingleLineEdit(QStringLiteral("sle_5"), this);
    sle_5->setReadOnly(true);
    sle_5->setGeometry(88, 510, 128, 23);
    cb_1 = controls::button(this, QStringLiteral("cb_1"), texts_.cb_1, {24, 552, 66, 25});
    cb_6 =
        controls::button(this, QStringLiteral("cb_6"), QStringLiteral("预览"), {90, 552, 66, 25});
    cb_2->setGeometry(156, 552, 66, 25);
    cb_4 = controls::button(this, QStringLiteral("cb_4"), texts_.cb_4, {24, 590, 66, 25});
    cb_3 =
        controls::button(this, QStringLiteral("cb_3"), QStringLiteral("打印"), {90, 590, 66, 25});
    cb_5 =
        controls::button(this, QStringLiteral("cb_5"), QStringLiteral("退出"), {156, 590, 66, 25});
    dw_3.setObjectName(QStringLiteral("dw_3"));
    dw_4.setObjectName(QStringLiteral("dw_4"));

    useRuntimeFont();
    for (platform::StaticText* blue : {st_6, st_7})
        blue->setTextColor(Qt::blue);
    st_3->setTextColor(Qt::red);
}

// The lists and the strip between them stand where the splitter puts them; the brand filter
// keeps one line's height, the rest of its designed height being the dropped list.
void StockDocumentWindow::placeControls(int treeHeight) {
    placeTree(treeHeight);
    SplitterDrag& splitter = makeSplitter({ddlb_2, st_7});
    splitter.setStripOffset(ddlb_2, -8);
    splitter.setStripOffset(st_7, -6);
    splitter.place(dw_1, {1120, 44, 3351, 636});
    splitter.place(st_7, {1211, 716, 251, 64});
    splitter.place(ddlb_2, {1504, 704, 439, 92});
    splitter.place(st_6, {2121, 716, 2350, 64});
    splitter.place(dw_2, {1111, 820, 3374, 1716});
    st_6->setCursor(Qt::SplitVCursor);

    orderTabs(
        {tv_1, sle_1, em_1, ddlb_1, sle_5, cb_1, cb_6, cb_2, cb_4, cb_3, cb_5, dw_1, ddlb_2, dw_2});
}

void StockDocumentWindow::connectEvents() {
    connectSheetButtons();
    connect(cb_1, &platform::CommandButton::clicked, this, &StockDocumentWindow::cb_1_clicked);
    connect(cb_2, &platform::CommandButton::clicked, this, &StockDocumentWindow::cb_2_clicked);
    connect(cb_4, &platform::CommandButton::clicked, this, [this] { cb_4_clicked(); });
    connect(ddlb_1, &platform::DropDownListBox::selectionchanged, this,
            &StockDocumentWindow::ddlb_1_selectionchanged);
    sle_1->installEventFilter(this);
    em_1->installEventFilter(this);
}

bool StockDocumentWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == sle_1)
            sle_1_losefocus();
        else if (watched == em_1)
            em_1_losefocus();
    }
    return DocumentWindow::eventFilter(watched, event);
}

void StockDocumentWindow::setSheetText(const char* object, const QString& text) {
    dw_2->dataWindow().setProperty(QString::fromLatin1(object) + QStringLiteral(".Text"), text);
}

void StockDocumentWindow::open() {
    Globals& g = globals();
    setWindowTitle(texts_.title);
    us_tree();
    dw_1->setTransObject(g.sqlca);
    dw_2->setTransObject(g.sqlca);
    dw_2->retrieve();
    dw_3.setTransObject(g.sqlca);
    dw_4.setTransObject(g.sqlca);
    bindOwnLists();
    uf_get_dw(*ddlb_1);
    em_1->setText(platform::string(platform::host().today(), QStringLiteral("yyyy/mm/dd")));
    setSheetText("t_4", g.dwmc + texts_.printTitle);
    cb_4->setEnabled(false);
    sle_5->setText(g.g_operater);
    st_6->setText(texts_.hint);
    st_3->setText(texts_.note);
    sle_1->setFocus();
}

void StockDocumentWindow::em_1_losefocus() {
    setSheetText("t_8", QStringLiteral("购入时间：") + em_1->text());
}

void StockDocumentWindow::ddlb_1_selectionchanged() {
    setSheetText("t_7", QStringLiteral("购入公司：") + ddlb_1->text());
}

void StockDocumentWindow::sle_1_losefocus() {
    setSheetText("t_6", QStringLiteral("单据号：") + sle_1->text());
}

void StockDocumentWindow::recalculate() {
    StockRecalculation::recalculate(
        dw_2->dataWindow(), {sle_1->text(), ddlb_1->text(), em_1->text(), globals().g_operater});
}

void StockDocumentWindow::cb_2_clicked() {
    recalculate();
}

int StockDocumentWindow::dw_2_itemchanged(int, int, const QString&) {
    recalculate();
    return 0;
}

void StockDocumentWindow::cb_4_clicked() {
    cb_1->setEnabled(true);
    cb_4->setEnabled(false);
    sle_1->setText(QString());
    setSheetText("t_6", QStringLiteral("单据号："));
    setSheetText("t_7", QStringLiteral("购入公司："));
    setSheetText("t_8", QStringLiteral("购入时间："));
    dw_2->reset();
}

void StockDocumentWindow::cb_1_clicked() {
    const StockBooking::Outcome outcome = booking.book(
        {sle_1->text(), ddlb_1->text(), em_1->text(), sle_5->text(), platform::host().today()});
    booking.report(outcome);
    if (outcome.status != StockBooking::Status::Booked)
        return;
    cb_1->setEnabled(false);
    cb_4->setEnabled(true);
    dw_1->reset();
}
