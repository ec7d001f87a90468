#include "stockqueries/w_datawindow_print_dialog.h"

#include <QEvent>
#include <QFileInfo>

#include "platform/display/Fonts.h"
#include "platform/display/Units.h"
#include "platform/dw/print/Pagination.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/text/Strings.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Message.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/StaticText.h"
#include "signon/uf_centerwindows.h"

namespace {

const QString printerPrefix = QStringLiteral("当前打印机：");
const QString everyPage = QStringLiteral("所选页面");
const QString oddPages = QStringLiteral("奇数页");
const QString evenPages = QStringLiteral("偶数页");

QString printProperty(const platform::DataWindowControl& list, const char* path) {
    return list.describe(QStringLiteral("DataWindow.") + QString::fromLatin1(path));
}

void setPrintProperty(platform::DataWindowControl& list, const char* path, const QString& value) {
    list.dataWindow().setProperty(QStringLiteral("DataWindow.") + QString::fromLatin1(path), value);
}

// The save-file dialog names no extension by itself: a name without one gets "PRN".
QString withDefaultExtension(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QStringLiteral(".PRN");
}

}  // namespace

w_datawindow_print_dialog::w_datawindow_print_dialog()
    : platform::Window(platform::WindowType::Main) {
    setWindowTitle(QStringLiteral("打印窗口"));
    setIconFile(QStringLiteral(".\\dn1.ico"));
    resizeUnits(platform::pixelsToUnitsX(420), platform::pixelsToUnitsY(330));
    createControls();
    connectEvents();
}

void w_datawindow_print_dialog::createControls() {
    st_current_printer =
        new platform::StaticText(QStringLiteral("st_current_printer"), printerPrefix, this);
    st_current_printer->setGeometry(16, 12, 388, 18);
    st_1 = new platform::StaticText(QStringLiteral("st_1"), QStringLiteral("打印份数"), this);
    st_1->setGeometry(16, 42, 64, 20);
    em_copies = new platform::EditMask(QStringLiteral("em_copies"), QStringLiteral("###"), this);
    em_copies->setSpin(true);
    em_copies->setSpinRange(1, 999);
    em_copies->setGeometry(84, 40, 60, 22);
    gb_1 = new platform::GroupBox(QStringLiteral("gb_1"), QStringLiteral("页面范围"), this);
    gb_1->setGeometry(16, 72, 388, 150);
    rb_all_pages =
        new platform::RadioButton(QStringLiteral("rb_all_pages"), QStringLiteral("所有页"), gb_1);
    rb_all_pages->setGeometry(12, 22, 100, 20);
    rb_all_pages->setChecked(true);
    rb_current_page = new platform::RadioButton(QStringLiteral("rb_current_page"),
                                                QStringLiteral("当前页"), gb_1);
    rb_current_page->setGeometry(12, 46, 100, 20);
    rb_pages =
        new platform::RadioButton(QStringLiteral("rb_pages"), QStringLiteral("页码范围"), gb_1);
    rb_pages->setGeometry(12, 70, 90, 20);
    sle_page_range = new platform::SingleLineEdit(QStringLiteral("sle_page_range"), gb_1);
    sle_page_range->setGeometry(104, 69, 270, 22);
    st_2 = new platform::StaticText(QStringLiteral("st_2"),
                                    QStringLiteral("请键入页码和/或用逗号分隔的页码范围。"), gb_1);
    st_2->setGeometry(12, 98, 362, 18);
    st_3 = new platform::StaticText(QStringLiteral("st_3"), QStringLiteral("（例如：1,3,5-12）"),
                                    gb_1);
    st_3->setGeometry(12, 120, 362, 18);
    st_5 = new platform::StaticText(QStringLiteral("st_5"), QStringLiteral("打印页面："), this);
    st_5->setGeometry(16, 236, 72, 20);
    ddlb_range_include = new platform::DropDownListBox(QStringLiteral("ddlb_range_include"), this);
    ddlb_range_include->addItems({everyPage, oddPages, evenPages});
    ddlb_range_include->selectItem(1);
    ddlb_range_include->setGeometry(92, 234, 120, 22);
    cbx_collate =
        new platform::CheckBox(QStringLiteral("cbx_collate"), QStringLiteral("打印核对"), this);
    cbx_collate->setGeometry(232, 236, 80, 20);
    cbx_print_to_file = new platform::CheckBox(QStringLiteral("cbx_print_to_file"),
                                               QStringLiteral("打印到文件"), this);
    cbx_print_to_file->setGeometry(316, 236, 96, 20);
    cb_ok = new platform::CommandButton(QStringLiteral("cb_ok"), QStringLiteral("打印"), this);
    cb_ok->setGeometry(116, 284, 88, 26);
    cb_cancel =
        new platform::CommandButton(QStringLiteral("cb_cancel"), QStringLiteral("取消"), this);
    cb_cancel->setGeometry(212, 284, 88, 26);
    cb_printer_setup = new platform::CommandButton(QStringLiteral("cb_printer_setup"),
                                                   QStringLiteral("打印设置"), this);
    cb_printer_setup->setGeometry(308, 284, 96, 26);

    const QFont font = platform::runtimeFont(QStringLiteral("宋体"), 10);
    for (QWidget* control : findChildren<QWidget*>())
        control->setFont(font);
    setTabOrder(em_copies, rb_all_pages);
    setTabOrder(rb_all_pages, sle_page_range);
    setTabOrder(sle_page_range, ddlb_range_include);
    setTabOrder(ddlb_range_include, cbx_collate);
    setTabOrder(cbx_collate, cbx_print_to_file);
    setTabOrder(cbx_print_to_file, cb_ok);
    setTabOrder(cb_ok, cb_cancel);
    setTabOrder(cb_cancel, cb_printer_setup);
}

void w_datawindow_print_dialog::connectEvents() {
    sle_page_range->installEventFilter(this);
    connect(cbx_print_to_file, &QCheckBox::clicked, this,
            &w_datawindow_print_dialog::cbx_print_to_file_clicked);
    connect(cb_printer_setup, &QPushButton::clicked, this,
            &w_datawindow_print_dialog::cb_printer_setup_clicked);
    connect(rb_pages, &QRadioButton::clicked, this, &w_datawindow_print_dialog::rb_pages_clicked);
    connect(cb_cancel, &QPushButton::clicked, this, &w_datawindow_print_dialog::cb_cancel_clicked);
    connect(cb_ok, &QPushButton::clicked, this, &w_datawindow_print_dialog::cb_ok_clicked);
}

bool w_datawindow_print_dialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sle_page_range && event->type() == QEvent::FocusIn)
        sle_page_range_getfocus();
    return platform::Window::eventFilter(watched, event);
}

void w_datawindow_print_dialog::open() {
    uf_centerwindows(this);
    ddlb_range_include->selectItem(ddlb_range_include->findItem(everyPage));
    i_dwtoacton = qobject_cast<platform::DataWindowControl*>(platform::message().powerObjectParm);
    if (!i_dwtoacton) {
        close();
        return;
    }
    // The list belongs to the calling window: when that closes, so does the dialog.
    connect(i_dwtoacton, &QObject::destroyed, this, &QWidget::close);
    showPrinter();
    const QString copies = printProperty(*i_dwtoacton, "Print.Copies");
    em_copies->setText(copies.isEmpty() || copies == u"0" ? QStringLiteral("1") : copies);
    cbx_collate->setChecked(printProperty(*i_dwtoacton, "Print.Collate").toUpper() == u"YES");
    i_szfilename = platform::trim(printProperty(*i_dwtoacton, "Print.Filename"));
    cbx_print_to_file->setChecked(!i_szfilename.isEmpty());
    em_copies->setFocus();
}

void w_datawindow_print_dialog::showPrinter() {
    st_current_printer->setText(printerPrefix +
                                i_dwtoacton->describe(QStringLiteral("DataWindow.Printer")));
}

void w_datawindow_print_dialog::cbx_print_to_file_clicked() {
    if (!cbx_print_to_file->isChecked()) {
        i_szfilename = QStringLiteral("");
        return;
    }
    i_szfilename = withDefaultExtension(
        platform::host().saveFileDialog(QStringLiteral("请选择要保存的打印文件"), i_szfilename,
                                        QStringLiteral("Print Files (*.PRN),*.PRN")));
    i_fileChosenHere = true;
}

bool w_datawindow_print_dialog::confirmKeptFile() {
    if (!cbx_print_to_file->isChecked() || i_fileChosenHere || !QFileInfo::exists(i_szfilename))
        return true;
    const QString file = withDefaultExtension(
        platform::host().saveFileDialog(QStringLiteral("请选择要保存的打印文件"), i_szfilename,
                                        QStringLiteral("Print Files (*.PRN),*.PRN")));
    if (file.isEmpty())
        return false;
    i_szfilename = file;
    i_fileChosenHere = true;
    return true;
}

void w_datawindow_print_dialog::cb_printer_setup_clicked() {
    if (!i_dwtoacton)
        return;
    platform::host().printerSetup();
    showPrinter();
}

void w_datawindow_print_dialog::sle_page_range_getfocus() {
    rb_pages->setChecked(true);
}

void w_datawindow_print_dialog::rb_pages_clicked() {
    if (rb_pages->isChecked())
        sle_page_range->setFocus();
}

void w_datawindow_print_dialog::cb_cancel_clicked() {
    close();
}

QString w_datawindow_print_dialog::pageRange() const {
    if (rb_all_pages->isChecked())
        return QStringLiteral("");
    if (rb_current_page->isChecked()) {
        platform::Pagination::of(i_dwtoacton->dataWindow());
        return i_dwtoacton->describe(QStringLiteral("Evaluate('Page()',") +
                                     QString::number(i_dwtoacton->getRow()) + QStringLiteral(")"));
    }
    return sle_page_range->text();
}

QString w_datawindow_print_dialog::rangeInclude() const {
    const QString shown = ddlb_range_include->text();
    if (shown == oddPages)
        return QStringLiteral("2");
    if (shown == evenPages)
        return QStringLiteral("1");
    return QStringLiteral("0");
}

void w_datawindow_print_dialog::cb_ok_clicked() {
    if (!i_dwtoacton || !confirmKeptFile())
        return;
    platform::DataWindowControl& list = *i_dwtoacton;
    setPrintProperty(list, "Print.Copies", em_copies->text());
    setPrintProperty(list, "Print.Collate",
                     cbx_collate->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No"));
    setPrintProperty(list, "Print.Filename",
                     cbx_print_to_file->isChecked() ? i_szfilename : QStringLiteral(""));
    setPrintProperty(list, "Print.Page.Range", pageRange());
    setPrintProperty(list, "Print.Page.RangeInclude", rangeInclude());
    hide();
    if (list.print() == 1)
        close();
    else
        show();
}
