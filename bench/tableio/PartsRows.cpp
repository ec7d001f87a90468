#include "PartsRows.h"

#include "platform/dw/DataWindow.h"
#include "platform/text/Decimal.h"
#include "platform/text/Gbk.h"

namespace {

const char* const names[] = {"CPU", "主板", "内存", "硬盘", "显示卡"};
const char* const brands[] = {"Intel", "华硕", "金士顿", "西部数据", "AMD"};

QVariant amount(qint64 units) {
    return platform::Decimal::fromUnits(units, 2).toVariant();
}

}  // namespace

QVariant PartsRows::value(int r, int c) {
    switch (c) {
        case 0:
            return {};
        case 1:
            return QString::number(100000 + r);
        case 2:
        case 16:
            return QString::fromUtf8(names[r % 5]);
        case 3:
            return QString::fromUtf8(brands[r % 5]);
        case 4:
            return QStringLiteral("规格 %1 型").arg(r);
        case 5:
            return amount(109900 + r % 5000);
        case 6:
            return amount(90050 + r % 3000);
        case 7:
            return qint64(r % 40);
        case 8:
            return qint64(r % 17 - 3);
        case 9:
            return QStringLiteral("2024/01/02");
        case 10:
            return QStringLiteral("三年");
        case 12:
            return QStringLiteral("参数 %1").arg(r % 100);
        case 15:
            return QStringLiteral("英特尔代理");
        case 17:
            return r % 4 == 0 ? QVariant() : amount(95000 + r % 700);
        default:
            return {};
    }
}

void PartsRows::fill(platform::DataWindow& dw, int count) {
    for (int r = 0; r < count; ++r) {
        const int row = dw.insertRow(0);
        for (int c = 0; c < columns; ++c) {
            const QVariant v = value(r, c);
            if (!v.isNull())
                dw.setItem(row, c + 1, v);
        }
    }
}

std::vector<std::vector<std::string>> PartsRows::gbkText(int count) {
    std::vector<std::vector<std::string>> text(count);
    for (int r = 0; r < count; ++r) {
        for (int c = 0; c < columns; ++c) {
            const QVariant v = value(r, c);
            const QString s = v.metaType() == QMetaType::fromType<platform::Decimal>()
                                  ? v.value<platform::Decimal>().toString()
                                  : v.toString();
            text[r].push_back(platform::gbkBytes(s).toStdString());
        }
    }
    return text;
}
