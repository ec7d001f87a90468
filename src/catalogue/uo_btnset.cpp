#include "catalogue/uo_btnset.h"

#include "platform/display/Fonts.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ControlName.h"
#include "signon/globals.h"
#include "windowparts/MasterDataSave.h"

namespace {

constexpr int codeColumn = 2;
constexpr int nameColumn = 3;

platform::CommandButton* button(const QString& name, const QString& text, int x, QWidget* parent) {
    auto* control = new platform::CommandButton(name, text, parent);
    control->setFont(platform::runtimeFont(QStringLiteral("Arial"), 10));
    control->setGeometry(x, 1, 88, 28);
    return control;
}

}  // namespace

uo_btnset::uo_btnset(const QString& name, QWidget* parent) : QWidget(parent) {
    platform::nameControl(this, name);
    resize(271, 32);
    cb_3 = button(QStringLiteral("cb_3"), QStringLiteral("保存"), 176, this);
    cb_2 = button(QStringLiteral("cb_2"), QStringLiteral("删除"), 89, this);
    cb_1 = button(QStringLiteral("cb_1"), QStringLiteral("增加"), 2, this);
    setTabOrder(cb_1, cb_2);
    setTabOrder(cb_2, cb_3);
    connect(cb_1, &platform::CommandButton::clicked, this, &uo_btnset::cb_1_clicked);
    connect(cb_2, &platform::CommandButton::clicked, this, &uo_btnset::cb_2_clicked);
    connect(cb_3, &platform::CommandButton::clicked, this, &uo_btnset::cb_3_clicked);
}

// The new row counts as changed from the start, since its code is written into it.
void uo_btnset::cb_1_clicked() {
    const int row = appendRow(*dw_name);
    globals().l_code += 1;
    dw_name->setItem(row, codeColumn, platform::string(globals().l_code));
    dw_name->selectRow(0, false);
    dw_name->selectRow(row, true);
}

void uo_btnset::cb_2_clicked() {
    const int r = dw_name->getRow();
    if (r < 1)
        return;
    const QString a = dw_name->getItemString(r, codeColumn);
    QString b = dw_name->getItemString(r, nameColumn);
    if (b.isNull())
        b = QStringLiteral("");
    if (a.isNull() || !confirmDelete(a + b))
        return;
    dw_name->deleteRow(r);
}

void uo_btnset::cb_3_clicked() {
    saveRows(*dw_name, QStringLiteral("数据保存出错,请查明是否主键重复或其他原因!"));
}
