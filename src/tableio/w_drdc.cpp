#include "tableio/w_drdc.h"

#include <QFileInfo>

#include "platform/display/Fonts.h"
#include "platform/display/Units.h"
#include "platform/dw/DataWindow.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/sys/Password.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/Tab.h"
#include "signon/globals.h"
#include "tableio/TableExport.h"
#include "tableio/TableImport.h"
#include "windowparts/MasterDataSave.h"

using platform::host;
using platform::Icon;

namespace {

const QString saveFailure = QStringLiteral("数据保存出错,请查明是否主键重复!");
const QString exportFilter = QStringLiteral("Dbase Files (*.dbf), *.dbf,") +
                             QStringLiteral("Text Files (*.txt),*.txt,") +
                             QStringLiteral("Excle Files (*.xls),*.xls");
const QString importFilter =
    QStringLiteral("Dbase Files (*.dbf), *.dbf,") + QStringLiteral("Text Files (*.txt),*.txt");

// The file dialogs add their default extension to a name typed without one.
QString withDefaultExtension(const QString& path) {
    if (path.isEmpty() || QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    return path + QStringLiteral(".dbf");
}

QString importReason(int r) {
    switch (r) {
        case 0:
            return QStringLiteral(" 行太多！");
        case -1:
            return QStringLiteral(" 没有行！");
        case -2:
        case -7:
            return QStringLiteral(" 空文件！");
        case -3:
            return QStringLiteral(" 非法参数！");
        case -4:
            return QStringLiteral(" 无效输入！");
        case -5:
            return QStringLiteral(" 不能打开文件！");
        case -6:
            return QStringLiteral(" 不能关闭文件！");
        case -8:
            return QStringLiteral(" 非TXT文件！");
        case -9:
            return QStringLiteral(" 用户取消导入！");
        case -10:
            return QStringLiteral(" 不是标准的DBF3文件！");
        default:
            return QStringLiteral(" 请与管理员联系！");
    }
}

// Why an export wrote nothing, where the plain failure does not say it.
QString exportReason(int written) {
    if (written != tableio::TableExport::tooManyRows)
        return {};
    return QStringLiteral(" 行太多！Excel 5 工作簿最多存 %1 行数据，请另存为DBF或TXT文件！")
        .arg(tableio::TableExport::excelRowLimit(true));
}

template <typename Control>
Control* place(Control* control, const QRect& where) {
    control->setGeometry(where);
    control->setFont(platform::runtimeFont(QStringLiteral("宋体"), 10));
    return control;
}

platform::CommandButton* button(QWidget* parent, const char* name, const QString& text,
                                const QRect& where) {
    return place(new platform::CommandButton(QString::fromLatin1(name), text, parent), where);
}

platform::DataWindowControl* list(QWidget* parent, const char* name, const QString& object) {
    auto* dw =
        place(new platform::DataWindowControl(QString::fromLatin1(name), parent), {6, 6, 748, 400});
    if (!object.isEmpty())
        dw->setDataObject(object);
    return dw;
}

}  // namespace

w_drdc::w_drdc()
    : w_drdc(QStringLiteral("配件数据导入导出"), QStringLiteral("dw_sjdr"),
             QStringLiteral("dw_sjdr")) {}

w_drdc::w_drdc(const QString& title, const QString& exportObject, const QString& importObject,
               const QString& passwordColumn)
    : platform::Window(platform::WindowType::MdiSheet), passwordColumn(passwordColumn) {
    setWindowTitle(title);
    setIconFile(QStringLiteral(".\\dn1.ico"));
    resizeUnits(platform::pixelsToUnitsX(784), platform::pixelsToUnitsY(520));
    createControls();
    dw_1 = list(tabpage_1, "dw_1", exportObject);
    dw_2 = list(tabpage_2, "dw_2", importObject);
    dw_1->retrieveEnd = [this](int) { showCount(st_2, dw_1); };
    dw_2->retrieveEnd = [this](int) { showCount(st_1, dw_2); };
}

void w_drdc::createControls() {
    tab_1 = place(new platform::Tab(QStringLiteral("tab_1"), this), {6, 6, 772, 470});
    tabpage_1 = new QWidget;
    tabpage_1->setObjectName(QStringLiteral("tabpage_1"));
    tab_1->addTab(tabpage_1, QStringLiteral("导出数据"));
    tabpage_2 = new QWidget;
    tabpage_2->setObjectName(QStringLiteral("tabpage_2"));
    tab_1->addTab(tabpage_2, QStringLiteral("导入数据"));
    cb_1 = button(tabpage_1, "cb_1", QStringLiteral("数据导出"), {660, 412, 90, 28});
    st_2 =
        place(new platform::StaticText(QStringLiteral("st_2"), QStringLiteral("none"), tabpage_1),
              {10, 416, 300, 20});
    cb_5 = button(tabpage_2, "cb_5", QStringLiteral("删除旧记录"), {468, 412, 90, 28});
    cb_4 = button(tabpage_2, "cb_4", QStringLiteral("存盘"), {564, 412, 90, 28});
    cb_3 = button(tabpage_2, "cb_3", QStringLiteral("导入"), {660, 412, 90, 28});
    st_1 =
        place(new platform::StaticText(QStringLiteral("st_1"), QStringLiteral("none"), tabpage_2),
              {10, 416, 300, 20});
    cb_2 = button(this, "cb_2", QStringLiteral("退出"), {688, 482, 90, 28});
    connect(cb_1, &platform::CommandButton::clicked, this, &w_drdc::cb_1_clicked);
    connect(cb_5, &platform::CommandButton::clicked, this, &w_drdc::cb_5_clicked);
    connect(cb_4, &platform::CommandButton::clicked, this, &w_drdc::cb_4_clicked);
    connect(cb_3, &platform::CommandButton::clicked, this, &w_drdc::cb_3_clicked);
    connect(cb_2, &platform::CommandButton::clicked, this, &w_drdc::cb_2_clicked);
}

// A window bound to no table retrieves nothing, so its labels keep "none".
void w_drdc::open() {
    for (platform::DataWindowControl* dw : {dw_1, dw_2}) {
        dw->setTransObject(globals().sqlca);
        if (!dw->dataObject().isEmpty())
            dw->retrieve();
    }
}

void w_drdc::showCount(platform::StaticText* label, platform::DataWindowControl* list) {
    label->setText(QStringLiteral("共") + QString::number(list->rowCount()) +
                   QStringLiteral("条数据"));
}

void w_drdc::cb_1_clicked() {
    const QString docname = withDefaultExtension(
        host().saveFileDialog(QStringLiteral("请选择要另存的文件"), QString(), exportFilter));
    const int result = docname.isEmpty() ? 0 : 1;
    const QString named = QFileInfo(docname).fileName();
    int written = 0;
    if (named.contains(QStringLiteral(".dbf")))
        written = tableio::TableExport::saveAs(dw_1->dataWindow(), docname,
                                               tableio::TableExport::Format::Dbase3, true);
    else if (named.contains(QStringLiteral(".txt")))
        written = tableio::TableExport::saveAs(dw_1->dataWindow(), docname,
                                               tableio::TableExport::Format::Text, true);
    else if (named.contains(QStringLiteral(".xls")))
        written = tableio::TableExport::saveAs(dw_1->dataWindow(), docname,
                                               tableio::TableExport::Format::Excel, true);
    if (result != 1)
        return;
    if (written == 1)
        host().messageBox(QStringLiteral("提示"), QStringLiteral("文件保存成功!"));
    else if (written == 0)
        host().messageBox(QStringLiteral("提示"), QStringLiteral("取消文件保存!"));
    else
        host().messageBox(QStringLiteral("提示"),
                          QStringLiteral("文件保存失败!") + exportReason(written));
}

void w_drdc::cb_5_clicked() {
    const int n = dw_2->rowCount();
    for (int i = 1; i <= n; ++i) {
        dw_2->scrollToRow(1);
        dw_2->deleteRow(1);
    }
    showCount(st_1, dw_2);
}

void w_drdc::cb_3_clicked() {
    const QString docname =
        host().openFileDialog(QStringLiteral("请选择需要导入的文件"), QString(), importFilter);
    if (docname.isEmpty()) {
        host().messageBox(QStringLiteral("提示"), QStringLiteral("用户取消导入!"));
    } else {
        QString why;
        const int r = tableio::TableImport::importFile(dw_2->dataWindow(), docname, &why);
        if (r > 0)
            host().messageBox(QStringLiteral("提示"),
                              QStringLiteral("用户导入成功!") + QStringLiteral("共") +
                                  QString::number(r) + QStringLiteral("条数据。"));
        else
            host().messageBox(QStringLiteral("提示"),
                              QStringLiteral("用户导入出错!") + importReason(r) + why,
                              Icon::StopSign);
    }
    showCount(st_1, dw_2);
}

void w_drdc::cb_4_clicked() {
    dw_2->acceptText();
    if (hashPasswords())
        saveRows(*dw_2, saveFailure);
}

void w_drdc::cb_2_clicked() {
    dw_2->acceptText();
    if (hashPasswords() && refusesClose(askToSave(*dw_2, saveFailure)) == 0)
        close();
}

// Sign-on compares against a hash, so a password typed into an import file is stored as its
// hash; a hash (from an export) is kept as it is. False when a hash could not be made.
bool w_drdc::hashPasswords() {
    if (passwordColumn.isEmpty())
        return true;
    platform::DataWindow& rows = dw_2->dataWindow();
    for (int row = 1; row <= rows.rowCount(); ++row) {
        if (rows.getItemStatus(row, 0) == platform::RowStatus::NotModified)
            continue;
        const QString password = rows.getItemString(row, passwordColumn);
        if (password.isEmpty() || platform::isPasswordHash(password))
            continue;
        const QString hash = platform::hashPassword(password);
        if (hash.isEmpty()) {
            host().messageBox(QStringLiteral("错误"), QStringLiteral("密码设置失败!"),
                              Icon::StopSign);
            return false;
        }
        rows.setItem(row, passwordColumn, hash);
    }
    return true;
}
