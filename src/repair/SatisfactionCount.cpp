#include "repair/SatisfactionCount.h"

#include <array>

#include "platform/db/Cursor.h"
#include "platform/dw/DataWindow.h"

namespace {

const QString closedIn =
    QStringLiteral("FROM wxpgb WHERE jbz = '1' AND jdsj BETWEEN ? AND ? AND wxr = ?");

qint32 count(platform::Transaction& sqlca, const QString& condition, const QVariantList& params) {
    QVariantList row;
    if (sqlca.selectInto(QStringLiteral("SELECT COUNT(*) ") + closedIn + condition, params, row) !=
        0)
        return 0;
    return static_cast<qint32>(row.value(0).toLongLong());
}

}  // namespace

void SatisfactionCount::fill(platform::Transaction& sqlca, platform::DataWindow& dw_2,
                             const QString& sd1, const QString& sd2) {
    dw_2.reset();
    platform::Transaction::Cursor get_wxr(
        sqlca,
        QStringLiteral("SELECT DISTINCT wxr FROM wxpgb WHERE jbz = '1' AND jdsj BETWEEN ? AND ? "
                       "AND wxr IS NOT NULL"),
        {sd1, sd2});
    get_wxr.open();
    QVariantList fetched;
    while (get_wxr.fetch(fetched) == 0) {
        const QString sw = fetched.value(0).toString();
        const QVariantList params{sd1, sd2, sw};
        const qint32 tz = count(sqlca, QString(), params);
        if (tz == 0)
            continue;
        std::array<qint32, 5> rated{};
        for (int rating = 0; rating < 5; ++rating)
            rated[rating] = count(sqlca, QStringLiteral(" AND yhpj = ?"),
                                  {sd1, sd2, sw, QString::number(rating)});
        const double tb = static_cast<double>(rated[3] + rated[4]) / tz * 100.0;
        const int l_r = dw_2.insertRow(0);
        dw_2.setItem(l_r, QStringLiteral("sw"), sw);
        for (int rating = 0; rating < 5; ++rating)
            dw_2.setItem(l_r, QStringLiteral("s") + QString::number(rating + 1), rated[rating]);
        dw_2.setItem(l_r, QStringLiteral("sz"), tz);
        dw_2.setItem(l_r, QStringLiteral("sb"), tb);
    }
    get_wxr.close();
}
