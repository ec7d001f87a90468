#include "DemoAssembler.h"

#include <QRegularExpression>
#include <QStringList>
#include <limits>

#include "DemoCatalogue.h"
#include "DemoRandom.h"

namespace shopadmin {

namespace {

constexpr qint64 kYuan = 100;
constexpr qint64 kAnyCost = std::numeric_limits<qint64>::max();
// Purchase price bands of processor and graphics card per tier (office, home, gaming).
constexpr qint64 kCpuCost[] = {0, 800 * kYuan, 2000 * kYuan, kAnyCost};
constexpr qint64 kGpuCost[] = {0, 1500 * kYuan, 3500 * kYuan, kAnyCost};

// An "F" model (12400F, 7500F, 14600KF) has no graphics of its own.
bool needsGraphicsCard(const DemoPart& cpu) {
    static const QRegularExpression model(QStringLiteral("\\d+K?F\\b"));
    return model.match(cpu.gg).hasMatch();
}

bool overclocks(const DemoPart& cpu) {
    static const QRegularExpression model(QStringLiteral("\\d+(K|KF|X|X3D)\\b"));
    return model.match(cpu.gg).hasMatch();
}

// "LGA1700 DDR5" -> "DDR5".
QString memoryKind(const DemoPart& board) {
    return board.cs1.section(' ', 1, 1);
}

QString socket(const DemoPart& board) {
    return board.cs1.section(' ', 0, 0);
}

// What sells over the counter, the more often the more it is named.
const QStringList kCounterCategories = {
    "鼠标", "鼠标",   "鼠标",   "键盘",   "键盘", "USB盘",  "USB盘",    "存储卡", "移动硬盘",
    "网线", "网线",   "路由器", "耗材",   "耗材", "显示器", "固态硬盘", "内存",   "音箱",
    "耳机", "摄像头", "打印机", "交换机", "网卡", "电源",   "显示卡",   "散热器", "UPS电源"};

// A choice from an empty set leaves no line.
QList<DemoLine> withoutGaps(QList<DemoLine> lines) {
    lines.removeIf([](const DemoLine& line) { return line.part < 0; });
    return lines;
}

// Articles bought by the piece in numbers.
const QStringList kBulkCategories = {"网线", "耗材", "USB盘", "存储卡"};

}  // namespace

template <typename Accept>
int DemoAssembler::choose(const QString& category, qint64 minFen, qint64 maxFen, Accept accept) {
    QList<int> candidates;
    for (int index : catalogue_.partsOf(category)) {
        const DemoPart& part = catalogue_.parts()[index];
        if (part.cost >= minFen && part.cost <= maxFen && accept(part)) {
            candidates.append(index);
        }
    }
    return candidates.isEmpty() ? -1 : random_.pick(candidates);
}

int DemoAssembler::choose(const QString& category, qint64 minFen, qint64 maxFen) {
    return choose(category, minFen, maxFen, [](const DemoPart&) { return true; });
}

void DemoAssembler::addOptional(QList<DemoLine>& lines, const QString& category, int percent) {
    if (random_.chance(percent)) {
        lines.append(DemoLine{choose(category)});
    }
}

DemoAssembler::Tier DemoAssembler::randomTier() {
    const int roll = random_.between(1, 100);
    return roll <= 35 ? Tier::Office : (roll <= 75 ? Tier::Home : Tier::Gaming);
}

QList<DemoLine> DemoAssembler::computer(Tier tier) {
    const int cpu = choose("CPU", kCpuCost[int(tier)], kCpuCost[int(tier) + 1]);
    const DemoPart& cpuPart = catalogue_.parts()[cpu];
    const int board =
        choose("主板", 0, kAnyCost, [&](const DemoPart& p) { return socket(p) == cpuPart.cs1; });
    const QString memory = memoryKind(catalogue_.parts()[board]);
    QList<DemoLine> lines = {DemoLine{cpu}, DemoLine{board}};
    lines.append(
        DemoLine{choose("内存", 0, kAnyCost, [&](const DemoPart& p) { return p.cs1 == memory; })});
    lines.append(DemoLine{choose("固态硬盘")});
    addOptional(lines, "硬盘", 25);
    if (tier != Tier::Office || needsGraphicsCard(cpuPart)) {
        lines.append(DemoLine{choose("显示卡", kGpuCost[int(tier)], kGpuCost[int(tier) + 1])});
    }
    lines.append(DemoLine{choose("机箱")});
    lines.append(DemoLine{choose("电源")});
    addOptional(lines, "散热器", overclocks(cpuPart) ? 90 : 30);
    addOptional(lines, "显示器", 65);
    addOptional(lines, "键盘", 70);
    addOptional(lines, "鼠标", 70);
    addOptional(lines, "音箱", 15);
    addOptional(lines, "耳机", 10);
    return withoutGaps(lines);
}

QList<DemoLine> DemoAssembler::counterSale() {
    QList<DemoLine> lines;
    const int count = random_.between(1, 100) <= 60 ? 1 : random_.between(2, 3);
    while (lines.size() < count) {
        const QString category = random_.pick(kCounterCategories);
        const int part = choose(category);
        bool already = part < 0;
        for (const DemoLine& line : lines) {
            already = already || line.part == part;
        }
        if (!already) {
            const int quantity = kBulkCategories.contains(category) ? random_.between(1, 5) : 1;
            lines.append(DemoLine{part, quantity});
        }
    }
    return lines;
}

QList<DemoLine> DemoAssembler::transfer() {
    QList<DemoLine> lines;
    for (const QString& category :
         {QStringLiteral("内存"), QStringLiteral("固态硬盘"), QStringLiteral("CPU")}) {
        if (random_.chance(70) || lines.isEmpty()) {
            lines.append(DemoLine{choose(category), random_.between(2, 4)});
        }
    }
    return withoutGaps(lines);
}

}  // namespace shopadmin
