#include "catalogue/w_new_tree.h"

#include "catalogue/us_tree.h"
#include "platform/display/Fonts.h"
#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TreeView.h"
#include "signon/globals.h"
#include "windowparts/MasterDataSave.h"

namespace {

const QString noSelection = QStringLiteral("n");
constexpr int productTypeLength = 2;
constexpr int productTypeLevel = 2;
constexpr int partCategoryLevel = 4;

QFont windowFont() {
    return platform::runtimeFont(QStringLiteral("宋体"), 10);
}

template <class Control>
Control* place(Control* control, const QRect& where) {
    control->setFont(windowFont());
    control->setGeometry(where);
    return control;
}

platform::CommandButton* button(const QString& name, const QString& text, const QRect& where,
                                QWidget* parent) {
    return place(new platform::CommandButton(name, text, parent), where);
}

// A LIKE pattern for the codes that begin with `prefix`, whatever characters it holds.
QString beginsWith(const QString& prefix) {
    QString pattern;
    for (const QChar c : prefix) {
        if (c == u'\\' || c == u'%' || c == u'_')
            pattern += u'\\';
        pattern += c;
    }
    return pattern + u'%';
}

// The largest code of level code `level` that begins with `prefix`, by the database's order of
// texts; null when there is none. Codes of other levels are left out, so deeper categories
// cannot push a sibling's number past its level.
QString largestCode(const QString& prefix, int level) {
    QVariantList row;
    globals().sqlca.selectInto(
        QStringLiteral("select max ( id ) from lxb where id like ? and y_code = ?"),
        {beginsWith(prefix), level}, row);
    return row.value(0).toString();
}

// The code after `code`: its number plus one, counted in 64 bits and written with the same
// number of digits, so a leading zero stays.
QString nextCode(const QString& code) {
    const qint64 number = code.toLongLong();
    return QString::number(number + 1).rightJustified(code.size(), u'0');
}

struct NewCategory {
    QString id;
    int y_code;
    QString bz;
};

// A new product type after the last one, or a new part category after the last of `selected`'s
// level below the same parent; the first part category of a product type ends in "12".
NewCategory newCategory(const QString& selected, bool productType) {
    if (selected.size() == productTypeLength) {
        if (productType)
            return {nextCode(largestCode(QString(), productTypeLevel)), productTypeLevel,
                    QStringLiteral("1")};
        const QString last = largestCode(selected, partCategoryLevel);
        return {nextCode(last.isEmpty() ? selected + QStringLiteral("11") : last),
                partCategoryLevel, QStringLiteral("0")};
    }
    const int level = static_cast<int>(selected.size());
    return {nextCode(largestCode(selected.left(level - productTypeLength), level)), level,
            QStringLiteral("0")};
}

int categoriesBeginningWith(const QString& code) {
    QVariantList row;
    globals().sqlca.selectInto(QStringLiteral("select count ( * ) from lxb where id like ?"),
                               {beginsWith(code)}, row);
    return row.value(0).toInt();
}

}  // namespace

w_new_tree::w_new_tree() : platform::Window(platform::WindowType::MdiSheet) {
    resizeUnits(platform::pixelsToUnitsX(988), platform::pixelsToUnitsY(671));
    createControls();
    connectEvents();
}

void w_new_tree::createControls() {
    cb_6 = button(QStringLiteral("cb_6"), QStringLiteral("退出"), {705, 554, 71, 23}, this);
    cb_5 = button(QStringLiteral("cb_5"), QStringLiteral("展开"), {635, 554, 70, 23}, this);
    cb_4 = button(QStringLiteral("cb_4"), QStringLiteral("刷新"), {571, 554, 65, 23}, this);
    rb_2 =
        place(new platform::RadioButton(QStringLiteral("rb_2"), QStringLiteral("配件名称"), this),
              {450, 511, 76, 16});
    rb_2->setChecked(true);
    rb_2->setEnabled(false);
    rb_1 =
        place(new platform::RadioButton(QStringLiteral("rb_1"), QStringLiteral("商品类型"), this),
              {365, 510, 100, 16});
    rb_1->setEnabled(false);
    cb_3 = button(QStringLiteral("cb_3"), QStringLiteral("保存"), {501, 554, 71, 23}, this);
    cb_2 = button(QStringLiteral("cb_2"), QStringLiteral("删除"), {427, 554, 75, 23}, this);
    cb_2->setEnabled(false);
    cb_1 = button(QStringLiteral("cb_1"), QStringLiteral("新增"), {353, 554, 75, 23}, this);
    cb_1->setEnabled(false);
    st_show =
        place(new platform::StaticText(QStringLiteral("st_show"), QStringLiteral("none"), this),
              {355, 456, 269, 23});
    dw_list = new platform::DataWindowControl(QStringLiteral("dw_list"), this);
    dw_list->setDataObject(QStringLiteral("dw_list"));
    dw_list->setGeometry(355, 202, 488, 95);
    // The fill's reader lies beneath the list and is never reached by the operator.
    dw_list->setFocusPolicy(Qt::NoFocus);
    tv_1 = place(new platform::TreeView(QStringLiteral("tv_1"), this), {15, 17, 290, 568});
    for (const char* picture : {"Custom039!", "SelectTable!", "Custom053!", "Custom052!"})
        tv_1->addPicture(QString::fromLatin1(picture));
    gb_1 =
        place(new platform::GroupBox(QStringLiteral("gb_1"), QString(), this), {355, 497, 175, 36});
    dw_1 = new platform::DataWindowControl(QStringLiteral("dw_1"), this);
    dw_1->setDataObject(QStringLiteral("dw_new_lxb"));
    dw_1->setGeometry(348, 29, 558, 394);
    dw_1->raise();
    gb_1->lower();

    setTabOrder(tv_1, dw_1);
    setTabOrder(dw_1, cb_1);
    setTabOrder(cb_1, cb_2);
    setTabOrder(cb_2, cb_3);
    setTabOrder(cb_3, cb_4);
    setTabOrder(cb_4, cb_5);
    setTabOrder(cb_5, cb_6);
}

void w_new_tree::connectEvents() {
    connect(tv_1, &platform::TreeView::clicked, this, &w_new_tree::tv_1_clicked);
    connect(cb_1, &platform::CommandButton::clicked, this, &w_new_tree::cb_1_clicked);
    connect(cb_2, &platform::CommandButton::clicked, this, &w_new_tree::cb_2_clicked);
    connect(cb_3, &platform::CommandButton::clicked, this, &w_new_tree::cb_3_clicked);
    connect(cb_4, &platform::CommandButton::clicked, this, &w_new_tree::cb_4_clicked);
    connect(cb_5, &platform::CommandButton::clicked, this, &w_new_tree::cb_5_clicked);
    connect(cb_6, &platform::CommandButton::clicked, this, &w_new_tree::cb_6_clicked);
}

void w_new_tree::open() {
    setWindowTitle(QStringLiteral("电脑配件"));
    us_tree();
    dw_1->setTransObject(globals().sqlca);
}

void w_new_tree::us_tree() {
    ::us_tree(*tv_1, dw_list->dataWindow());
}

// The retrieval drops whatever the list held, unsaved rows included.
void w_new_tree::tv_1_clicked(int handle) {
    platform::TreeViewItem item;
    if (tv_1->getItem(handle, item) != 1)
        return;
    const platform::Pointer hourglass;
    const QString code = item.data.toString();
    lls_id = code.isEmpty() ? noSelection : code;
    st_show->setText(QStringLiteral("选择的是(") + item.label + QStringLiteral(")"));
    if (!lls_id.isEmpty()) {
        dw_1->retrieve({lls_id});
        if (dw_1->rowCount() > 0)
            showLevelChoice();
    }
    cb_1->setEnabled(lls_id != noSelection);
    cb_2->setEnabled(lls_id != noSelection);
}

// A product type may get a sibling or a first part category; a part category only a sibling.
void w_new_tree::showLevelChoice() {
    const bool productType = dw_1->getItemNumber(1, QStringLiteral("y_code")) == productTypeLevel;
    rb_1->setEnabled(productType);
    rb_2->setEnabled(true);
    if (productType) {
        rb_1->setChecked(true);
    } else {
        rb_1->setChecked(false);
        rb_2->setChecked(true);
    }
}

// Numbering starts from the last row's code, or from the clicked category's when the list holds
// none; each addition needs a new click in the tree.
void w_new_tree::cb_1_clicked() {
    if (lls_id == noSelection) {
        platform::host().messageBox(QStringLiteral("提示"), QStringLiteral("先选择类别或配件!"));
        cb_1->setEnabled(false);
        return;
    }
    cb_1->setEnabled(true);
    const int r = dw_1->rowCount();
    QString selected = r > 0 ? dw_1->getItemString(r, QStringLiteral("id")) : QString();
    if (selected.isEmpty())
        selected = lls_id;
    const NewCategory category = newCategory(selected, rb_1->isChecked());
    const int row = dw_1->insertRow(0);
    dw_1->setItem(row, QStringLiteral("id"), category.id);
    dw_1->setItem(row, QStringLiteral("y_code"), category.y_code);
    dw_1->setItem(row, QStringLiteral("bz"), category.bz);
    dw_1->setFocus();
    dw_1->setRow(row);
    dw_1->scrollToRow(row);
    lls_id = noSelection;
}

// The row examined is the row deleted: the current one. Categories below a deleted product
// type keep their rows, but the tree no longer shows them.
void w_new_tree::cb_2_clicked() {
    const int r = dw_1->getRow();
    if (r < 1)
        return;
    const QString code = dw_1->getItemString(r, QStringLiteral("id"));
    if (code.isEmpty())
        return;
    if (code.size() == productTypeLength && categoriesBeginningWith(code) > 1 &&
        platform::host().messageBox(QStringLiteral("注意"),
                                    QStringLiteral("此目录下有数据，是否删除!\n\r"
                                                   "如果确认删除，将改变数据的目录关系!"),
                                    platform::Icon::Question, platform::Buttons::YesNo, 2) != 1)
        return;
    dw_1->deleteRow(r);
}

// The tree shows what was saved only after "刷新".
void w_new_tree::cb_3_clicked() {
    saveRows(*dw_1, QStringLiteral("数据保存出错!"));
}

void w_new_tree::cb_4_clicked() {
    us_tree();
}

void w_new_tree::cb_5_clicked() {
    int handle = tv_1->findItem(platform::TreeNavigation::CurrentTreeItem, 0);
    if (handle < 1)
        handle = tv_1->findItem(platform::TreeNavigation::RootTreeItem, 0);
    tv_1->expandAll(handle);
}

void w_new_tree::cb_6_clicked() {
    close();
}
