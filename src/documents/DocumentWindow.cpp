#include "documents/DocumentWindow.h"

#include <QKeyEvent>

#include "catalogue/uf_get.h"
#include "catalogue/us_tree.h"
#include "documents/w_pict.h"
#include "platform/display/Fonts.h"
#include "platform/dw/Quote.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/Open.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TreeView.h"
#include "signon/globals.h"
#include "windowparts/PreviewToggle.h"
#include "windowparts/SplitterDrag.h"

namespace {

// The lines list keeps 12 bytes of a part name, as the sales lines store it.
constexpr int kLineNameBytes = 12;

}  // namespace

DocumentWindow::DocumentWindow(platform::WindowType type, Mechanics mechanics)
    : platform::Window(type), mechanics_(std::move(mechanics)) {
    tv_1 = new platform::TreeView(QStringLiteral("tv_1"), this);
    dw_1 = new platform::DataWindowControl(QStringLiteral("dw_1"), this);
    dw_2 = new platform::DataWindowControl(QStringLiteral("dw_2"), this);
    ddlb_2 = new platform::DropDownListBox(QStringLiteral("ddlb_2"), this);
    cb_2 = new platform::CommandButton(QStringLiteral("cb_2"), QStringLiteral("重计算"), this);
    st_6 = new platform::StaticText(QStringLiteral("st_6"), QString(), this);
    dw_list.setObjectName(QStringLiteral("dw_list"));
    for (const char* picture : {"Custom039!", "Tables!", "Custom053!", "Custom052!"})
        tv_1->addPicture(QString::fromLatin1(picture));
    dw_1->setDataObject(QStringLiteral("dw_new_bjxs"));
    connectLines();
}

DocumentWindow::~DocumentWindow() = default;

void DocumentWindow::connectLines() {
    connect(tv_1, &platform::TreeView::selectionchanging, this,
            &DocumentWindow::tv_1_selectionchanging);
    connect(tv_1, &platform::TreeView::selectionchanged, this,
            &DocumentWindow::tv_1_selectionchanged);
    connect(ddlb_2, &platform::DropDownListBox::selectionchanged, this,
            &DocumentWindow::ddlb_2_selectionchanged);
    dw_1->installEventFilter(this);
    dw_1->clicked = [this](int, int, int row, const QString&) { return dw_1_clicked(row); };
    dw_1->doubleClicked = [this](int, int, int row, const QString&) { dw_1_doubleclicked(row); };
    dw_1->rButtonDown = [this](int, int, int, const QString&) { dw_1_rbuttondown(); };
    dw_2->clicked = [this](int, int, int row, const QString&) { return dw_2_clicked(row); };
    dw_2->doubleClicked = [this](int, int, int row, const QString&) { dw_2_doubleclicked(row); };
    dw_2->itemChanged = [this](int row, int column, const QString& data) {
        return dw_2_itemchanged(row, column, data);
    };
}

void DocumentWindow::orderTabs(const QList<QWidget*>& controls) {
    for (qsizetype i = 1; i < controls.size(); ++i)
        setTabOrder(controls[i - 1], controls[i]);
}

bool DocumentWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dw_1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int row = dw_1->getRow();
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && row >= 1 &&
            (key->modifiers() & ~Qt::KeypadModifier) == 0) {
            // The window's own handlers, as the pointer raises them.
            if (dw_1->clicked)
                dw_1->clicked(0, 0, row, QString());
            if (dw_1->doubleClicked)
                dw_1->doubleClicked(0, 0, row, QString());
            return true;
        }
    }
    return platform::Window::eventFilter(watched, event);
}

void DocumentWindow::connectSheetButtons() {
    connect(cb_3, &platform::CommandButton::clicked, this, &DocumentWindow::cb_3_clicked);
    connect(cb_5, &platform::CommandButton::clicked, this, &DocumentWindow::cb_5_clicked);
    connect(cb_6, &platform::CommandButton::clicked, this, &DocumentWindow::cb_6_clicked);
}

void DocumentWindow::placeTree(int treeHeight) {
    tv_1->setGeometry(14, 10, 212, treeHeight);
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void DocumentWindow::useRuntimeFont() {
    const QFont font = platform::runtimeFont(QStringLiteral("宋体"), 10);
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != dw_1 && control != dw_2)
            control->setFont(font);
    }
}

SplitterDrag& DocumentWindow::makeSplitter(QList<QWidget*> strip) {
    return *new SplitterDrag(
        st_6, dw_1, dw_2, std::move(strip),
        {mechanics_.upperGap, mechanics_.lowerOffset, mechanics_.repaintUpperList}, this);
}

void DocumentWindow::us_tree() {
    ::us_tree(*tv_1, dw_list);
}

void DocumentWindow::tv_1_selectionchanging() {
    dw_1->setFilter(QString());
    dw_1->filter();
}

// A category whose sub-categories are shown lists nothing new: the parts list keeps its rows and
// the brand filter its entries. Any other item lists the parts of the category named by its
// label.
void DocumentWindow::tv_1_selectionchanged() {
    platform::TreeViewItem item;
    if (tv_1->getItem(tv_1->findItem(platform::TreeNavigation::CurrentTreeItem, 0), item) != 1 ||
        (item.children && item.expanded))
        return;
    ddlb_2->reset();
    dw_1->retrieve({item.label});
    globals().p_pjmc = item.label;
    uf_get_pp_new(*ddlb_2);
}

void DocumentWindow::ddlb_2_selectionchanged() {
    dw_1->setFilter(QStringLiteral("pp=") + platform::quoteString(platform::trim(ddlb_2->text())));
    dw_1->filter();
}

int DocumentWindow::dw_1_clicked(int row) {
    dw_1->selectRow(0, false);
    r_1 = row;
    if (r_1 < 1)
        return 0;
    dw_1->selectRow(r_1, true);
    s_xlh = dw_1->getItemString(r_1, QStringLiteral("xlh"));
    s_pjmc = dw_1->getItemString(r_1, QStringLiteral("pjmc"));
    s_pp = dw_1->getItemString(r_1, QStringLiteral("pp"));
    s_gg = dw_1->getItemString(r_1, QStringLiteral("gg"));
    d_dj = dw_1->getItemDecimal(r_1, QStringLiteral("dj"));
    d_sl = 1;
    s_pxq = dw_1->getItemString(r_1, QStringLiteral("pxq"));
    d_je = d_dj * d_sl;
    s_xgsj = platform::string(platform::host().now(), QStringLiteral("yyyy/mm/dd hh:mm:ss ff"));
    s_gys = dw_1->getItemString(r_1, QStringLiteral("gys"));
    d_jj = dw_1->getItemDecimal(r_1, QStringLiteral("in_price"));
    d_dbj = dw_1->getItemDecimal(r_1, QStringLiteral("dhj"));
    return 0;
}

platform::Decimal DocumentWindow::rememberedPrice(const QString& column) const {
    return column == u"dhj" ? d_dbj : column == u"in_price" ? d_jj : d_dj;
}

void DocumentWindow::dw_1_doubleclicked(int row) {
    if (r_1 > 0) {
        const platform::Decimal price = rememberedPrice(mechanics_.linePrice);
        const platform::Decimal amountPrice =
            mechanics_.amountPrice.isEmpty() ? price : rememberedPrice(mechanics_.amountPrice);
        const int l_currow = dw_2->insertRow(0);
        dw_2->setItem(l_currow, QStringLiteral("xlh"), s_xlh);
        dw_2->setItem(l_currow, QStringLiteral("pjmc"), platform::left(s_pjmc, kLineNameBytes));
        dw_2->setItem(l_currow, QStringLiteral("pp"), s_pp);
        dw_2->setItem(l_currow, QStringLiteral("gg"), s_gg);
        dw_2->setItem(l_currow, QStringLiteral("dj"), price);
        dw_2->setItem(l_currow, QStringLiteral("sl"), d_sl);
        dw_2->setItem(l_currow, QStringLiteral("je"), amountPrice * d_sl);
        dw_2->setItem(l_currow, QStringLiteral("pxq"), s_pxq);
        dw_2->setItem(l_currow, QStringLiteral("xgsj"), s_xgsj);
        dw_2->setItem(l_currow, QStringLiteral("gys"), s_gys);
        dw_2->setItem(l_currow, QStringLiteral("in_price"), d_jj);
    }
    cb_2->triggerClicked();
}

void DocumentWindow::dw_1_rbuttondown() {
    const int row = dw_1->getRow();
    dw_1->selectRow(row, true);
    if (row < 1)
        return;
    globals().p_pict = platform::trim(dw_1->getItemString(row, QStringLiteral("cs2")));
    platform::open(new w_pict);
}

int DocumentWindow::dw_2_clicked(int row) {
    dw_2->selectRow(0, false);
    r_2 = row;
    if (r_2 >= 1) {
        dw_2->setRow(r_2);
        dw_2->selectRow(r_2, true);
    }
    return 0;
}

void DocumentWindow::dw_2_doubleclicked(int row) {
    if (row >= 1) {
        dw_2->setRow(row);
        const QString pp = dw_2->getItemString(row, QStringLiteral("pp"));
        const QString pjmc = dw_2->getItemString(row, QStringLiteral("pjmc"));
        const int answer = platform::host().messageBox(
            QStringLiteral("删除！"),
            QStringLiteral("确实删除*") + pp + u' ' + pjmc + QStringLiteral("*吗?"),
            platform::Icon::Question, platform::Buttons::YesNo, 2);
        if (answer == 1)
            dw_2->deleteRow(row);
    }
    cb_2->triggerClicked();
}

void DocumentWindow::cb_6_clicked() {
    if (mechanics_.previewClearsSelection)
        dw_2->selectRow(0, false);
    togglePreview(*dw_2, *cb_6);
}

void DocumentWindow::cb_3_clicked() {
    dw_2->print(printedNumber());
}

QString DocumentWindow::printedNumber() const {
    return {};
}

void DocumentWindow::cb_5_clicked() {
    close();
}
