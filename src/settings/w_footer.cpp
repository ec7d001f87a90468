#include "settings/w_footer.h"

#include <QDir>

#include <optional>

#include "platform/display/Fonts.h"
#include "platform/display/Units.h"
#include "platform/sys/Host.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Profile.h"
#include "platform/text/Decimal.h"
#include "platform/text/Gbk.h"
#include "platform/text/Strings.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Placement.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/StaticText.h"
#include "signon/globals.h"
#include "signon/uf_centerwindows.h"
#include "windowparts/PlacedControls.h"

namespace {

const QString other = QStringLiteral("other");
const QString defaultFooter = QStringLiteral("公司地址：                  维修电话：");

}  // namespace

w_footer::w_footer() : platform::Window(platform::WindowType::Response) {
    setWindowTitle(QStringLiteral("系统设置"));
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    resizeUnits(platform::pixelsToUnitsX(560), platform::pixelsToUnitsY(372));
    createControls();
    connect(cb_1, &platform::CommandButton::clicked, this, &w_footer::cb_1_clicked);
    connect(cb_2, &platform::CommandButton::clicked, this, &w_footer::cb_2_clicked);
    connect(cb_3, &platform::CommandButton::clicked, this, &w_footer::cb_3_clicked);
}

w_footer::~w_footer() = default;

void w_footer::createControls() {
    st_1 = controls::label(this, QStringLiteral("st_1"), QStringLiteral("配置单页脚设置"),
                           {16, 10, 528, 18});
    st_1->setAlignment(Qt::AlignCenter);
    sle_0 = controls::at(new platform::SingleLineEdit(QStringLiteral("sle_0"), this),
                         {16, 32, 528, 23});
    st_3 =
        controls::label(this, QStringLiteral("st_3"), QStringLiteral("保修说明"), {16, 70, 64, 18});
    cbx_1 = new platform::CheckBox(QStringLiteral("cbx_1"),
                                   QStringLiteral("    在配置单显示保修说明"), this);
    cbx_1->setGeometry(84, 68, 210, 22);
    st_10 = controls::label(this, QStringLiteral("st_10"), QStringLiteral("设置税率"),
                            {340, 70, 64, 18});
    em_1 = new platform::EditMask(QStringLiteral("em_1"), QStringLiteral("##.##"), this);
    em_1->setSpin(true);
    em_1->setGeometry(408, 66, 70, 23);
    st_9 = controls::label(this, QStringLiteral("st_9"), QStringLiteral("%"), {484, 70, 20, 18});
    QList<platform::SingleLineEdit*> lines;
    for (int i = 0; i < 5; ++i) {
        const int y = 98 + i * 28;
        st_4_to_8.append(controls::label(this, QStringLiteral("st_%1").arg(4 + i),
                                         QString::number(i + 1), {16, y + 3, 14, 18}));
        lines.append(
            controls::at(new platform::SingleLineEdit(QStringLiteral("sle_%1").arg(i + 1), this),
                         {34, y, 510, 23}));
    }
    sle_1 = lines[0];
    sle_2 = lines[1];
    sle_3 = lines[2];
    sle_4 = lines[3];
    sle_5 = lines[4];
    st_11 = controls::label(this, QStringLiteral("st_11"),
                            QStringLiteral("单位标志设置：    路径："), {16, 244, 240, 18});
    sle_6 = controls::at(new platform::SingleLineEdit(QStringLiteral("sle_6"), this),
                         {16, 266, 300, 23});
    cb_3 = new platform::CommandButton(QStringLiteral("cb_3"), QStringLiteral("浏览"), this);
    cb_3->setGeometry(322, 266, 56, 24);
    p_1 = new platform::Picture(QStringLiteral("p_1"), this);
    platform::placeUnits(p_1, 1874, 952, 480, 200);
    st_12 = controls::label(this, QStringLiteral("st_12"), QStringLiteral("480*200"),
                            {410, 294, 105, 18});
    st_12->setAlignment(Qt::AlignCenter);
    cb_1 = new platform::CommandButton(QStringLiteral("cb_1"), QStringLiteral("确定"), this);
    cb_1->setGeometry(190, 328, 80, 26);
    cb_2 = new platform::CommandButton(QStringLiteral("cb_2"), QStringLiteral("退出"), this);
    cb_2->setGeometry(290, 328, 80, 26);

    const QFont font = platform::runtimeFont(QStringLiteral("宋体"), 10);
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setFont(font);
}

QList<platform::SingleLineEdit*> w_footer::noteLines() const {
    return {sle_1, sle_2, sle_3, sle_4, sle_5};
}

QString w_footer::pbIni() const {
    return platform::joinPath(globals().ls_dir, QStringLiteral("pb.ini"));
}

void w_footer::open() {
    uf_centerwindows(this);
    sle_0->setText(
        platform::profileString(pbIni(), other, QStringLiteral("footer"), defaultFooter));
    for (int i = 0; i < 5; ++i)
        noteLines()[i]->setText(
            platform::profileString(pbIni(), other, QStringLiteral("footer%1").arg(i + 1), {}));
    const QString f_sm =
        platform::profileString(pbIni(), other, QStringLiteral("smsz"), QStringLiteral("0"));
    em_1->setText(
        platform::profileString(pbIni(), other, QStringLiteral("sl"), QStringLiteral("6")));
    sle_6->setText(platform::profileString(pbIni(), other, QStringLiteral("dwbz"), {}));
    p_1->setPictureName(platform::profileString(pbIni(), other, QStringLiteral("dwbz"), {}));
    cbx_1->setChecked(f_sm == u"1");
}

// Whatever the file dialog did to the current directory, the program directory is current
// again afterwards.
void w_footer::cb_3_clicked() {
    const QString old_dir = globals().ls_dir;
    const QString docname = platform::host().openFileDialog(
        QStringLiteral("请选择单位标志图片文件"), old_dir,
        QStringLiteral("Bmp Files (*.bmp);;Jpg Files (*.jpg);;Gif Files (*.gif)"));
    if (!docname.isEmpty()) {
        sle_6->setText(docname);
        p_1->setPictureName(docname);
    }
    QDir::setCurrent(old_dir);
}

// The rate reckons the tax of every tax-inclusive sale: one that cannot be right is not kept.
bool w_footer::taxRateAccepted() {
    const QString rate = platform::trim(em_1->text());
    const std::optional<platform::Decimal> percent = platform::Decimal::fromString(rate);
    if (percent && *percent >= platform::Decimal() && *percent <= platform::Decimal(100))
        return true;
    platform::host().messageBox(QStringLiteral("提示"),
                                QStringLiteral("税率必须是0到100之间的数字！"),
                                platform::Icon::Exclamation);
    em_1->setFocus();
    return false;
}

// The values are GBK text in pb.ini; one that GBK cannot hold is refused before anything is
// written, so the file never holds half a setting.
void w_footer::cb_1_clicked() {
    if (!taxRateAccepted())
        return;
    struct Setting {
        QString key;
        QString value;
        QString label;
    };
    const QList<Setting> values = {
        {QStringLiteral("footer"), platform::trim(sle_0->text()), QStringLiteral("配置单页脚")},
        {QStringLiteral("footer1"), platform::trim(sle_1->text()), QStringLiteral("保修说明第1行")},
        {QStringLiteral("footer2"), platform::trim(sle_2->text()), QStringLiteral("保修说明第2行")},
        {QStringLiteral("footer3"), platform::trim(sle_3->text()), QStringLiteral("保修说明第3行")},
        {QStringLiteral("footer4"), platform::trim(sle_4->text()), QStringLiteral("保修说明第4行")},
        {QStringLiteral("footer5"), platform::trim(sle_5->text()), QStringLiteral("保修说明第5行")},
        {QStringLiteral("smsz"),
         cbx_1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
         {}},
        {QStringLiteral("sl"), platform::trim(em_1->text()), QStringLiteral("税率")},
        {QStringLiteral("dwbz"), platform::trim(sle_6->text()), QStringLiteral("单位标志路径")},
    };
    for (const Setting& setting : values)
        if (!platform::gbkHolds(setting.value)) {
            platform::host().messageBox(QStringLiteral("错误"),
                                        QStringLiteral("设置失败！") + setting.label +
                                            QStringLiteral("中有不能保存的字符，设置未改动。"));
            return;
        }
    bool written = true;
    for (const Setting& setting : values)
        written =
            platform::setProfileString(pbIni(), other, setting.key, setting.value) == 1 && written;
    if (written)
        platform::host().messageBox(QStringLiteral("恭喜"), QStringLiteral("设置成功！"));
    else
        platform::host().messageBox(QStringLiteral("错误"), QStringLiteral("设置失败！"));
}

void w_footer::cb_2_clicked() {
    close();
}
