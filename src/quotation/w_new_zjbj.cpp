#include "quotation/w_new_zjbj.h"

#include <QEvent>
#include <QIcon>
#include <QScopedValueRollback>

#include "catalogue/PreviewToggle.h"
#include "catalogue/uf_get.h"
#include "platform/db/Transaction.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Profile.h"
#include "platform/text/Strings.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/ProgramFile.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Units.h"
#include "quotation/DealAmount.h"
#include "quotation/SplitterDrag.h"
#include "quotation/SpokenAmount.h"
#include "signon/globals.h"

namespace {

const QString other = QStringLiteral("other");
const QString fullPayment = QStringLiteral("   预付款(不选为全额支付)");
// A customer field holds 40 GBK bytes, as its column does.
constexpr int kFieldBytes = 40;

template <typename Control>
Control* make(QWidget* parent, const QString& name, const QRect& place) {
    auto* control = new Control(name, parent);
    control->setGeometry(place);
    return control;
}

platform::StaticText* label(QWidget* parent, const QString& name, const QString& text,
                            const QRect& place) {
    auto* control = new platform::StaticText(name, text, parent);
    control->setGeometry(place);
    return control;
}

platform::CommandButton* button(QWidget* parent, const QString& name, const QString& text,
                                const QRect& place) {
    auto* control = new platform::CommandButton(name, text, parent);
    control->setGeometry(place);
    return control;
}

}  // namespace

w_new_zjbj::w_new_zjbj()
    : DocumentWindow(platform::WindowType::MdiSheet, {}),
      booking(globals().sqlca, dw_2->dataWindow(), dw_3, dw_6, dw_8) {
    setIconFile(QStringLiteral(".\\dn1.ico"));
    resizeUnits(platform::pixelsToUnitsX(999), platform::pixelsToUnitsY(675));
    createControls();
    placeControls();
    connectEvents();
}

w_new_zjbj::~w_new_zjbj() = default;

void w_new_zjbj::createControls() {
    for (const char* picture : {"Custom039!", "Tables!", "Custom053!", "Custom052!"})
        tv_1->addPicture(QString::fromLatin1(picture));
    dw_1->setDataObject(QStringLiteral("dw_new_bjxs"));
    gb_1 = new platform::GroupBox(QStringLiteral("gb_1"), QString(), this);
    gb_1->setGeometry(16, 316, 212, 316);
    gb_1->lower();
    st_1 = label(this, QStringLiteral("st_1"), QStringLiteral("系列号"), {31, 343, 54, 16});
    sle_1 = make<platform::SingleLineEdit>(this, QStringLiteral("sle_1"), {86, 338, 119, 23});
    sle_1->setReadOnly(true);
    st_2 = label(this, QStringLiteral("st_2"), QStringLiteral("客户姓名"), {22, 377, 64, 16});
    sle_2 = make<platform::SingleLineEdit>(this, QStringLiteral("sle_2"), {86, 372, 119, 23});
    st_4 = label(this, QStringLiteral("st_4"), QStringLiteral("客户地址"), {22, 408, 64, 16});
    sle_4 = make<platform::SingleLineEdit>(this, QStringLiteral("sle_4"), {86, 405, 119, 23});
    st_3 = label(this, QStringLiteral("st_3"), QStringLiteral("联系电话"), {22, 444, 64, 16});
    sle_3 = make<platform::SingleLineEdit>(this, QStringLiteral("sle_3"), {86, 439, 119, 23});
    st_5 = label(this, QStringLiteral("st_5"), QStringLiteral("业务员"), {26, 480, 60, 16});
    sle_5 = make<platform::SingleLineEdit>(this, QStringLiteral("sle_5"), {86, 474, 119, 23});
    sle_5->setReadOnly(true);
    pb_1 = button(this, QStringLiteral("pb_1"), QString(), {21, 507, 24, 23});
    pb_1->setIcon(QIcon(platform::findProgramFile(QStringLiteral(".\\sound.JPG"))));
    cb_8 = button(this, QStringLiteral("cb_8"), QStringLiteral("成交金额"), {45, 507, 76, 23});
    em_1 = new platform::EditMask(QStringLiteral("em_1"), QStringLiteral("######.00"), this);
    em_1->setGeometry(123, 507, 83, 23);
    cbx_1 =
        new platform::CheckBox(QStringLiteral("cbx_1"), QStringLiteral("   调整为含税价"), this);
    cbx_1->setGeometry(40, 532, 132, 16);
    cbx_2 = new platform::CheckBox(QStringLiteral("cbx_2"), fullPayment, this);
    cbx_2->setGeometry(39, 553, 186, 16);
    em_2 = new platform::EditMask(QStringLiteral("em_2"), QStringLiteral("###,###.00"), this);
    em_2->setGeometry(124, 549, 83, 23);
    cb_1 = button(this, QStringLiteral("cb_1"), QStringLiteral("成交存盘"), {35, 577, 57, 23});
    cb_6 = button(this, QStringLiteral("cb_6"), QStringLiteral("预览"), {92, 577, 56, 23});
    cb_2->setGeometry(147, 577, 60, 23);
    cb_4 = button(this, QStringLiteral("cb_4"), QStringLiteral("新客户"), {34, 601, 58, 23});
    cb_4->setEnabled(false);
    cb_3 = button(this, QStringLiteral("cb_3"), QStringLiteral("打印"), {93, 601, 55, 23});
    cb_5 = button(this, QStringLiteral("cb_5"), QStringLiteral("退出"), {148, 601, 59, 23});
    st_7 = new platform::StaticText(QStringLiteral("st_7"), QStringLiteral("品牌过滤"), this);
    ddlb_1 = new platform::DropDownListBox(QStringLiteral("ddlb_1"), this);
    cb_7 =
        new platform::CommandButton(QStringLiteral("cb_7"), QStringLiteral("载入推荐配置"), this);
    st_8 = new platform::StaticText(QStringLiteral("st_8"), QStringLiteral("右键浏览图片"), this);
    // The margin in plain text lies behind the line list.
    st_10 = label(this, QStringLiteral("st_10"), QString(), {779, 616, 100, 16});
    st_10->stackUnder(dw_2);
    st_9 = label(this, QStringLiteral("st_9"), QString(), {913, 635, 69, 16});
    dw_3.setObjectName(QStringLiteral("dw_3"));
    dw_4.setObjectName(QStringLiteral("dw_4"));
    dw_6.setObjectName(QStringLiteral("dw_6"));
    dw_8.setObjectName(QStringLiteral("dw_8"));

    const QFont font = platform::runtimeFont(QStringLiteral("宋体"), 10);
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != dw_1 && control != dw_2)
            control->setFont(font);
    }
    for (platform::StaticText* blue : {st_6, st_7, st_8})
        blue->setTextColor(Qt::blue);
}

// The lists and the strip between them stand where the splitter puts them; the drop-down
// lists keep one line's height, the rest of their designed height being the dropped list.
void w_new_zjbj::placeControls() {
    tv_1->setGeometry(14, 10, 212, 301);
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SplitterDrag& splitter = makeSplitter({ddlb_1, cb_7, ddlb_2, st_7, st_8});
    splitter.place(st_6, {2121, 704, 1065, 112});
    splitter.place(dw_1, {1120, 52, 3351, 632});
    splitter.place(dw_2, {1111, 824, 3374, 1708});
    splitter.place(ddlb_1, {3259, 712, 343, 92});
    splitter.place(cb_7, {3666, 708, 434, 92});
    splitter.place(ddlb_2, {1614, 704, 329, 92});
    splitter.place(st_7, {1211, 716, 251, 64});
    splitter.place(st_8, {4123, 732, 457, 52});
    st_6->setWordWrap(true);
    st_6->setCursor(Qt::SplitVCursor);

    setTabOrder(sle_2, sle_4);
    setTabOrder(sle_4, sle_3);
    setTabOrder(sle_3, em_1);
}

void w_new_zjbj::connectEvents() {
    connect(cb_1, &platform::CommandButton::clicked, this, &w_new_zjbj::cb_1_clicked);
    connect(cb_2, &platform::CommandButton::clicked, this, &w_new_zjbj::cb_2_clicked);
    connect(cb_3, &platform::CommandButton::clicked, this, &w_new_zjbj::cb_3_clicked);
    connect(cb_4, &platform::CommandButton::clicked, this, &w_new_zjbj::cb_4_clicked);
    connect(cb_5, &platform::CommandButton::clicked, this, &w_new_zjbj::cb_5_clicked);
    connect(cb_6, &platform::CommandButton::clicked, this, &w_new_zjbj::cb_6_clicked);
    connect(cb_7, &platform::CommandButton::clicked, this, &w_new_zjbj::cb_7_clicked);
    connect(cb_8, &platform::CommandButton::clicked, this, &w_new_zjbj::cb_8_clicked);
    connect(pb_1, &platform::CommandButton::clicked, this, &w_new_zjbj::pb_1_clicked);
    connect(cbx_1, &platform::CheckBox::clicked, this, &w_new_zjbj::cbx_1_clicked);
    connect(cbx_2, &platform::CheckBox::clicked, this, &w_new_zjbj::cbx_2_clicked);
    connect(ddlb_1, &platform::DropDownListBox::selectionchanged, this,
            &w_new_zjbj::ddlb_1_selectionchanged);
    connect(sle_4, &platform::SingleLineEdit::modified, this, &w_new_zjbj::sle_4_modified);
    sle_2->installEventFilter(this);
    sle_3->installEventFilter(this);
}

bool w_new_zjbj::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && !returningFocus_) {
        if (watched == sle_2)
            sle_2_losefocus();
        else if (watched == sle_3)
            sle_3_losefocus();
    }
    return DocumentWindow::eventFilter(watched, event);
}

QString w_new_zjbj::pbIni() const {
    return platform::joinPath(globals().ls_dir, QStringLiteral("pb.ini"));
}

QuotationRecalculation::Fields w_new_zjbj::sheetFields() const {
    return {sle_1->text(), sle_2->text(), sle_3->text(), globals().g_operater};
}

void w_new_zjbj::open() {
    Globals& g = globals();
    const QString smsz =
        platform::profileString(pbIni(), other, QStringLiteral("smsz"), QStringLiteral("0"));
    g.r_slv =
        platform::toReal(platform::dec(platform::profileString(pbIni(), other, QStringLiteral("sl"),
                                                               QStringLiteral("6")))
                             .toString());
    dw_2->setDataObject(smsz == u"1" ? QStringLiteral("dw_new_pj_temp_1_z")
                                     : QStringLiteral("dw_new_pj_temp_1"));
    setWindowTitle(QStringLiteral("电脑配件报价"));
    us_tree();
    for (platform::DataWindowControl* list : {dw_1, dw_2})
        list->setTransObject(g.sqlca);
    for (platform::DataStore* list : {&dw_3, &dw_4, &dw_6, &dw_8})
        list->setTransObject(g.sqlca);
    dw_2->retrieve();
    sle_1->setText(platform::string(platform::host().now(), QStringLiteral("yymmddhhmmss")));
    QVariantList company;
    g.sqlca.selectInto(QStringLiteral("SELECT xx FROM xxb WHERE bm = ?"), {QStringLiteral("3003")},
                       company);
    if (g.dwmc.isEmpty())
        g.dwmc = company.value(0).toString();
    dw_2->dataWindow().setProperty(QStringLiteral("t_4.Text"), g.dwmc + QStringLiteral("配件清单"));
    dw_2->dataWindow().setProperty(
        QStringLiteral("p_1.Filename"),
        platform::profileString(pbIni(), other, QStringLiteral("dwbz"), QString()));
    cb_4->setEnabled(false);
    sle_5->setText(g.g_operater);
    uf_get_tjpz(*ddlb_1);
    st_6->setText(
        QStringLiteral("↑上面双击配件数据添加到配件清单    ↓下面双击配件数据从配件清单中删除"));
    em_2->hide();
}

void w_new_zjbj::cb_2_clicked() {
    const QuotationRecalculation::Result result =
        QuotationRecalculation::recalculate(dw_2->dataWindow(), sheetFields(), pbIni());
    d_cb = result.d_cb;
    st_10->setText(result.st_10);
    st_9->setText(result.st_9);
    em_1->setText(result.em_1);
}

int w_new_zjbj::dw_2_itemchanged(int, int, const QString&) {
    QuotationRecalculation::recomputeEdit(dw_2->dataWindow(), sheetFields());
    return 0;
}

void w_new_zjbj::cbx_1_clicked() {
    if (cbx_1->isChecked()) {
        em_1->setText(DealAmount::taxInclusive(dw_2->dataWindow(), em_1->text(), globals().r_slv));
        return;
    }
    cb_2->triggerClicked();
    DealAmount::withoutTax(dw_2->dataWindow());
}

void w_new_zjbj::cbx_2_clicked() {
    const bool prepaid = cbx_2->isChecked();
    em_2->setVisible(prepaid);
    cbx_2->setText(prepaid ? QStringLiteral("   预付款") : fullPayment);
}

void w_new_zjbj::cb_8_clicked() {
    DealAmount::typed(dw_2->dataWindow(), em_1->text());
}

void w_new_zjbj::pb_1_clicked() {
    speaker.speak(
        SpokenAmount::steps(dw_2->describe(QStringLiteral("t_5.Text")),
                            platform::joinPath(globals().ls_dir, QStringLiteral("sound"))));
}

// The lines come in the order of their line times.
void w_new_zjbj::cb_7_clicked() {
    dw_2->reset();
    ddlb_1_selectionchanged();
    dw_4.setSort(QStringLiteral("xgsj A"));
    dw_4.sort();
    for (int row = 1; row <= dw_4.rowCount(); ++row) {
        const int line = dw_2->insertRow(0);
        for (const char* column :
             {"xlh", "pjmc", "pp", "gg", "dj", "sl", "je", "pxq", "xgsj", "gys", "in_price"}) {
            const QString name = QString::fromLatin1(column);
            dw_2->setItem(line, name, dw_4.getItem(row, name));
        }
    }
    cb_2->triggerClicked();
}

void w_new_zjbj::ddlb_1_selectionchanged() {
    dw_4.retrieve({platform::trim(ddlb_1->text())});
}

void w_new_zjbj::cb_6_clicked() {
    dw_2->selectRow(0, false);
    togglePreview(*dw_2, *cb_6);
}

void w_new_zjbj::cb_3_clicked() {
    dw_2->print();
}

void w_new_zjbj::cb_5_clicked() {
    close();
}

void w_new_zjbj::cb_4_clicked() {
    cb_1->setEnabled(true);
    cb_4->setEnabled(false);
    sle_1->setText(platform::string(platform::host().now(), QStringLiteral("yymmddhhmmss")));
    for (QLineEdit* field : {static_cast<QLineEdit*>(sle_2), static_cast<QLineEdit*>(sle_3),
                             static_cast<QLineEdit*>(sle_4), static_cast<QLineEdit*>(em_1)})
        field->clear();
    platform::DataWindow& sheet = dw_2->dataWindow();
    sheet.setProperty(QStringLiteral("t_6.Text"), QStringLiteral("系列号："));
    sheet.setProperty(QStringLiteral("t_7.Text"), QStringLiteral("姓名："));
    sheet.setProperty(QStringLiteral("t_8.Text"), QStringLiteral("电话："));
    cbx_1->setChecked(false);
    cbx_2->setChecked(false);
    cbx_2->setText(fullPayment);
    em_2->clear();
    em_2->hide();
    DealAmount::withoutTax(sheet);
    dw_2->reset();
}

void w_new_zjbj::cb_1_clicked() {
    const SaleBooking::Outcome outcome =
        booking.book({sle_1->text(), sle_2->text(), sle_3->text(), sle_4->text(), sle_5->text(),
                      em_1->text(), cbx_1->isChecked(), cbx_2->isChecked(), em_2->text(), d_cb,
                      globals().r_slv, platform::host().today()});
    SaleBooking::report(outcome);
    if (outcome.status != SaleBooking::Status::Booked)
        return;
    cb_1->setEnabled(false);
    cb_4->setEnabled(true);
}

bool w_new_zjbj::tooLong(platform::SingleLineEdit* field, const QString& rule) {
    const int length = platform::len(field->text());
    if (length <= kFieldBytes)
        return false;
    platform::host().messageBox(QStringLiteral("提示"), rule + QString::number(length),
                                platform::Icon::StopSign);
    const QScopedValueRollback guard(returningFocus_, true);
    field->setFocus();
    return true;
}

void w_new_zjbj::sle_2_losefocus() {
    dw_2->dataWindow().setProperty(QStringLiteral("t_7.Text"),
                                   QStringLiteral("姓名：") + sle_2->text());
    tooLong(sle_2, QStringLiteral("姓名不能超过20个汉字！"));
}

void w_new_zjbj::sle_3_losefocus() {
    dw_2->dataWindow().setProperty(QStringLiteral("t_8.Text"),
                                   QStringLiteral("电话：") + sle_3->text());
    tooLong(sle_3, QStringLiteral("电话号码不能超过40个字符！"));
}

void w_new_zjbj::sle_4_modified() {
    tooLong(sle_4, QStringLiteral("地址不能超过20个汉字！"));
}
