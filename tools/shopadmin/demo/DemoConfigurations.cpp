/*
 * Writes three sample computers as rows of the table tjpz, one row per part. The assembler picks
 * the parts of each tier, the catalogue gives their prices and supplier, and a running clock
 * starting at 10:00 on 5 January 2026 gives each configuration its number and each row its time. A
 * failed insert does not stop the loops; the writer's failure state is read once at the end.
 */
#include "DemoConfigurations.h"

#include <QDateTime>
#include <QStringList>

#include "DemoAssembler.h"
#include "DemoCatalogue.h"
#include "DemoMoney.h"
#include "DemoRandom.h"
#include "DemoTime.h"
#include "RowWriter.h"

namespace shopadmin {

bool DemoConfigurations::write(RowWriter& writer, const DemoCatalogue& catalogue,
                               DemoRandom& random) {
    const QList<QPair<QString, DemoAssembler::Tier>> configurations = {
        {"办公经济型", DemoAssembler::Tier::Office},
        {"家用娱乐型", DemoAssembler::Tier::Home},
        {"游戏发烧型", DemoAssembler::Tier::Gaming}};
    DemoAssembler assembler(catalogue, random);
    QDateTime t(QDate(2026, 1, 5), QTime(10, 0));
    for (const auto& [name, tier] : configurations) {
        const QString number = DemoTime::number(t);
        for (const DemoLine& line : assembler.computer(tier)) {
            const DemoPart& p = catalogue.parts()[line.part];
            t = t.addSecs(random.between(20, 60)).addMSecs(random.between(1, 99) * 10);
            writer.insert("tjpz",
                          {"zjh", "pjmc", "pp", "gg", "dj", "sl", "je", "pxq", "xgsj", "gys",
                           "in_price", "xm", "xlh"},
                          {number, p.pjmc, p.pp, p.gg, money(p.price), line.quantity,
                           money(p.price * line.quantity), p.pxq, DemoTime::lineTime(t),
                           catalogue.supplier(p.supplierKey).gsmc, money(p.cost), name, p.xlh});
        }
        // The extra hour gives the next configuration a number of its own, since the number is the
        // clock to the second.
        t = QDateTime(t.date(), t.time().addSecs(3600));
    }
    return !writer.failed();
}

}  // namespace shopadmin
