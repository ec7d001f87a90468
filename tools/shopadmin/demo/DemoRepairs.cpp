/*
 * Fills the pick lists in csb and then up to eleven repair orders in wxpgb for computers sold
 * earlier in the demo. Sold computers with enough time left before the last closed report become
 * candidates; nine of them get closed orders and two get open ones on fixed days. The orders are
 * planned first, then given distinct numbers and written one by one. The sold list must stay alive
 * and unchanged during the call, because candidates and orders point into it.
 */
#include "DemoRepairs.h"

#include <QSet>
#include <QStringList>

#include "DemoMoney.h"
#include "DemoRandom.h"
#include "DemoTime.h"
#include "RowWriter.h"

namespace shopadmin {

namespace {

constexpr int kClosedOrders = 9;
const QDate kLastClosedReport(2026, 12, 12);
const QList<QDate> kOpenReports = {QDate(2026, 12, 19), QDate(2026, 12, 22)};

const QStringList kFaultTypes = {"无法开机", "蓝屏死机", "黑屏无显示", "自动重启",
                                 "噪音过大", "系统故障", "网络故障",   "外设故障"};
const QStringList kRepairTypes = {"上门维修", "送修", "电话指导", "远程协助"};
const QStringList kProofs = {"保修卡", "购机发票", "装机单", "无凭证"};

struct Fault {
    QString type;
    QString description;
    QString plan;
    bool service;  // software work, charged; hardware faults are under warranty
};

// A fault is picked as a whole row, so type, description and plan match. The types repeat entries
// of kFaultTypes, which keeps the orders in line with the pick list.
const QList<Fault> kFaults = {
    {"无法开机", "按电源键无反应，指示灯不亮", "检测电源损坏，保修更换同型号电源后开机正常", false},
    {"蓝屏死机", "运行游戏时频繁蓝屏", "内存接触不良，清理金手指重新插好，拷机两小时正常", false},
    {"黑屏无显示", "开机风扇转，显示器无信号", "显卡松动，重新安装并固定，显示正常", false},
    {"自动重启", "使用半小时左右自动重启", "CPU散热器积灰，清灰并更换硅脂，温度正常", false},
    {"噪音过大", "机箱内有异响", "机箱风扇轴承磨损，更换风扇", false},
    {"系统故障", "系统启动慢，经常卡死", "备份资料后重装系统及驱动", true},
    {"网络故障", "无法连接网络", "网卡驱动异常，重装驱动并设置路由器", true},
    {"外设故障", "键盘部分按键失灵", "键盘进水损坏，保修期内更换新键盘", false},
};

const QStringList kRepairers = {"李强", "赵磊"};
const QStringList kRecorders = {"王芳", "陈静", "周建国"};
// Repeated entries act as weights: "3" comes up in half of the draws, "4" in a third and "2" in a
// sixth.
const QStringList kRatings = {"4", "4", "3", "3", "3", "2"};

const QStringList kWxpgbColumns = {"wxh",  "xm",   "dh",   "zjh",  "gmrq", "pxq",  "wxzm", "wxlx",
                                   "xxdz", "lxdh", "gzlx", "gzms", "wxfn", "smsj", "bxsj", "ddsj",
                                   "fwf",  "pjf",  "dyf",  "jdsj", "yhpj", "wxr",  "jlr",  "jbz"};

// The number runs on across the three lists instead of restarting, so no two rows share a bh:
// fault types get 0001 to 0008, repair types 0009 to 0012 and proofs 0013 to 0016.
bool writePickLists(RowWriter& writer) {
    int number = 0;
    const QList<QPair<QString, QStringList>> lists = {
        {"gzlx", kFaultTypes}, {"wxlx", kRepairTypes}, {"wxzm", kProofs}};
    for (const auto& [code, entries] : lists) {
        for (const QString& entry : entries) {
            const QString bh = QStringLiteral("%1").arg(++number, 4, 10, QChar('0'));
            writer.insert("csb", {"bh", "mc", "cs"}, {bh, entry, code});
        }
    }
    return !writer.failed();
}

struct Order {
    const DemoSoldComputer* computer;
    QDateTime reported;
    bool closed;
};

class OrderWriter {
  public:
    OrderWriter(RowWriter& writer, DemoRandom& random) : writer_(writer), random_(random) {}

    bool write(const Order& order) {
        const Fault& fault = random_.pick(kFaults);
        // Software faults are handled remotely. For the others the doubled entry makes a home
        // visit twice as likely as bringing the computer in.
        const QString type = fault.service
                                 ? QStringLiteral("远程协助")
                                 : random_.pick(QStringList{"上门维修", "上门维修", "送修"});
        const bool visit = type == "上门维修";
        // The visit is set for 10:00, so a report at 09:40 is served the same day and one at 11:15
        // the next day.
        const QDate visitDay = order.reported.time().hour() < 10 ? order.reported.date()
                                                                 : order.reported.date().addDays(1);
        const QDateTime visitAt(visitDay, QTime(10, 0));
        const QDateTime arrived =
            visit ? visitAt.addSecs(random_.between(10, 50) * 60) : order.reported;
        // A visit ends one to three hours after arrival. Other work ends at 17:00, up to three
        // days after the report.
        const QDateTime finished =
            visit ? arrived.addSecs(random_.between(1, 3) * 3600)
                  : QDateTime(order.reported.date().addDays(random_.between(0, 3)), QTime(17, 0));
        const DemoCustomer& customer = order.computer->customer;
        // Turns a value into null while the order is open. Its argument is evaluated either way,
        // so the rating is drawn for open orders too and the random sequence does not depend on
        // the state.
        const auto closed = [&](const QVariant& value) {
            return order.closed ? value : QVariant();
        };
        // The values follow the order of kWxpgbColumns. Charges are in fen and stay zero while the
        // order is open: 5000 is 50.00 for software work, 2000 is 20.00 for a visit. mid(0, 3)
        // leaves out the last proof, the one meaning no document.
        return writer_.insert("wxpgb", kWxpgbColumns,
                              {DemoTime::number(order.reported),
                               customer.name,
                               customer.phone,
                               order.computer->zjh,
                               DemoTime::date(order.computer->date),
                               order.computer->warranty,
                               random_.pick(kProofs.mid(0, 3)),
                               type,
                               customer.address,
                               customer.phone,
                               fault.type,
                               fault.description,
                               closed(fault.plan),
                               DemoTime::time(visitAt),
                               DemoTime::time(order.reported),
                               closed(DemoTime::time(arrived)),
                               money(order.closed && fault.service ? 5000 : 0),
                               money(0),
                               money(order.closed && visit ? 2000 : 0),
                               closed(DemoTime::time(finished)),
                               closed(random_.pick(kRatings)),
                               random_.pick(kRepairers),
                               random_.pick(kRecorders),
                               order.closed ? "1" : "0"});
    }

  private:
    RowWriter& writer_;
    DemoRandom& random_;
};

// Hours run from 9 to 16, so the latest report is at 16:59:59, ahead of a 17:00 finish on the same
// day.
QDateTime reportTime(DemoRandom& random, const QDate& day) {
    return QDateTime(day,
                     QTime(random.between(9, 16), random.between(0, 59), random.between(0, 59)));
}

}  // namespace

bool DemoRepairs::write(RowWriter& writer, DemoRandom& random,
                        const QList<DemoSoldComputer>& computers, int& open) {
    if (!writePickLists(writer)) {
        return false;
    }
    QList<const DemoSoldComputer*> candidates;
    for (const DemoSoldComputer& computer : computers) {
        // Sales must lie before 5 December. That leaves at least eight days up to the last closed
        // report, so the range drawn below, which starts at 7, is never empty.
        if (computer.date < kLastClosedReport.addDays(-7)) {
            candidates.append(&computer);
        }
    }
    QList<Order> orders;
    while (orders.size() < kClosedOrders + kOpenReports.size() && !candidates.isEmpty()) {
        // Taking the computer out of the candidates gives it one order at most. If candidates run
        // out, the loop ends early and the open orders, which come last, are the ones that fall
        // away.
        const DemoSoldComputer* computer =
            candidates.takeAt(random.between(0, candidates.size() - 1));
        const qsizetype n = orders.size();
        if (n < kClosedOrders) {
            // A sale of 1 March is reported by 29 July at the latest, 150 days on; one of 4
            // December by the 12th, which leaves 7 or 8 days to draw.
            const QDate latest = qMin(computer->date.addDays(150), kLastClosedReport);
            const QDate day =
                computer->date.addDays(random.between(7, computer->date.daysTo(latest)));
            orders.append({computer, reportTime(random, day), true});
        } else {
            orders.append({computer, reportTime(random, kOpenReports[n - kClosedOrders]), false});
        }
    }
    OrderWriter orderWriter(writer, random);
    QSet<QString> numbers;
    open = 0;
    for (Order& order : orders) {
        // The order number is the report time to the second, so a clash is settled by moving the
        // report on one second at a time until its number is free.
        while (numbers.contains(DemoTime::number(order.reported))) {
            order.reported = order.reported.addSecs(1);
        }
        numbers.insert(DemoTime::number(order.reported));
        if (!orderWriter.write(order)) {
            return false;
        }
        open += order.closed ? 0 : 1;
    }
    return true;
}

}  // namespace shopadmin
