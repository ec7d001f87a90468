#include "reports/w_lr_bb.h"

#include <QFrame>

#include <optional>

#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/text/Decimal.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Open.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/StaticText.h"
#include "reports/ReportControls.h"
#include "reports/w_sleep.h"
#include "signon/globals.h"

using platform::Decimal;

namespace {

// The values of one assembly's lines in the period that every line repeats.
struct AssemblyValues {
    QVariant xm;
    QVariant cje;
    QVariant sje;
    QVariant rq;
    QVariant jsr;
};

std::optional<Decimal> amount(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    return Decimal::fromVariant(value, 2).round(2);
}

// Closes the wait notice however the run ends.
struct NoticeGuard {
    w_sleep* notice;
    ~NoticeGuard() { notice->close(); }
};

}  // namespace

w_lr_bb::w_lr_bb() : PeriodReportWindow(platform::WindowType::Main) {
    setWindowTitle(QStringLiteral("装机利润报表"));
    setIconFile(QStringLiteral(".\\dn1.ico"));
    setResizable(false);
    setMaxBox(false);
    resizeUnits(platform::pixelsToUnitsX(860), platform::pixelsToUnitsY(560));
    createPeriod(480, 212, 404);
    gb_2 = new platform::GroupBox(QStringLiteral("gb_2"), QString(), this);
    gb_2->setGeometry(496, 4, 256, 54);
    createOutputButtons({506, 22, 74, 28});
    createList(QStringLiteral("dw_bbb_new_lr2"), {8, 64, 844, 460});
    st_3 =
        reports::label(this, "st_3", QStringLiteral("注:此金额最终成交金额。"), {10, 530, 300, 20});
    st_3->setTextColor(QColor(0, 0, 255));
    connect(cb_1, &platform::CommandButton::clicked, this, &w_lr_bb::cb_1_clicked);
}

void w_lr_bb::open() {
    showMonthFromFirst();
    setTitle();
}

void w_lr_bb::setTitle() {
    dw_1->dataWindow().setProperty(QStringLiteral("t_1.Text"),
                                   globals().dwmc + QStringLiteral("利润报表"));
}

QString w_lr_bb::progressText(int done, int total) {
    return QStringLiteral("已完成 ") + QString::number(qint64(done) * 100 / total) +
           QStringLiteral("%");
}

int w_lr_bb::barWidth(int trackWidth, int done, int total) {
    const Decimal share = (Decimal(done) / Decimal(total)).round(2);
    return int((Decimal(trackWidth) * share).truncate(0).toDouble());
}

void w_lr_bb::showProgress(w_sleep& notice, int done, int total) {
    const int track = platform::pixelsToUnitsX(notice.r_1->width());
    notice.r_2->resize(platform::unitsToPixelsX(barWidth(track, done, total)),
                       notice.r_2->height());
    notice.st_2->setText(progressText(done, total));
}

void w_lr_bb::cb_1_clicked() {
    const QString start = platform::left(em_1->text(), 10);
    const QString end = platform::left(em_2->text(), 10);
    dw_1->reset();
    setTitle();
    auto* notice = new w_sleep;
    platform::open(notice);
    NoticeGuard guard{notice};
    notice->st_1->setText(QStringLiteral("正在进行统计,请稍候. . . . . . . . . . . ."));
    platform::Pointer busy;
    platform::Transaction& sqlca = globals().sqlca;
    QVariantList counted;
    sqlca.selectInto(
        QStringLiteral("SELECT count(DISTINCT zjh) FROM khb WHERE rq >= ? AND rq <= ?"),
        {start, end}, counted);
    const qint64 n = counted.isEmpty() ? 0 : counted.first().toLongLong();
    if (n > maxAssemblies) {
        platform::host().messageBox(QStringLiteral("提示"),
                                    QStringLiteral("统计记录已经达到上限，建议以按业务员统计"));
        return;
    }
    if (n == 0) {
        platform::host().messageBox(QStringLiteral("提示"), QStringLiteral("无记录！"));
        return;
    }
    QList<QVariantList> s_ys;
    sqlca.select(QStringLiteral("SELECT DISTINCT zjh FROM khb WHERE rq >= ? AND rq <= ? "
                                "ORDER BY zjh"),
                 {start, end}, s_ys);
    const int yss = int(std::min<qint64>(n, s_ys.size()));
    for (int i = 1; i <= yss; ++i) {
        showProgress(*notice, i, yss);
        if (!appendAssembly(s_ys[i - 1].first().toString(), start, end)) {
            platform::host().messageBox(QStringLiteral("提示"),
                                        QStringLiteral("成交金额为零，请查询数据！"));
            return;
        }
    }
}

bool w_lr_bb::appendAssembly(const QString& zjh, const QString& start, const QString& end) {
    platform::Transaction& sqlca = globals().sqlca;
    const QVariantList period{zjh, start, end};
    QVariantList line;
    sqlca.selectInto(QStringLiteral("SELECT xm, cje, sje, rq, jsr FROM khb "
                                    "WHERE zjh = ? AND rq >= ? AND rq <= ? ORDER BY xgsj"),
                     period, line);
    const AssemblyValues values{line.value(0), line.value(1), line.value(2), line.value(3),
                                line.value(4)};
    const std::optional<Decimal> cje = amount(values.cje);
    if (cje && cje->isZero())
        return false;
    QVariantList costRow;
    sqlca.selectInto(QStringLiteral("SELECT sum(sl * in_price) FROM khb "
                                    "WHERE zjh = ? AND rq >= ? AND rq <= ?"),
                     period, costRow);
    const std::optional<Decimal> cb = amount(costRow.value(0));
    const std::optional<Decimal> sje = amount(values.sje);
    const int row = dw_1->insertRow(0);
    dw_1->setItem(row, QStringLiteral("zjh"), zjh);
    dw_1->setItem(row, QStringLiteral("xm"), values.xm);
    if (cje)
        dw_1->setItem(row, QStringLiteral("cje"), *cje);
    if (cb)
        dw_1->setItem(row, QStringLiteral("cb"), *cb);
    if (sje)
        dw_1->setItem(row, QStringLiteral("sje"), *sje);
    if (cje && cb && sje) {
        const Decimal lr = *cje - *cb - *sje;
        dw_1->setItem(row, QStringLiteral("lr"), lr);
        dw_1->setItem(row, QStringLiteral("lrl"), lr / *cje * Decimal(100));
    }
    dw_1->setItem(row, QStringLiteral("rq"), values.rq);
    dw_1->setItem(row, QStringLiteral("jsr"), values.jsr);
    return true;
}
