#include "DemoCatalogue.h"

#include <QFile>
#include <QStringList>
#include <stdexcept>

#include "DemoRandom.h"

namespace shopadmin {

namespace {

// The first code the parts window would give in an empty table is one above this.
constexpr int kFirstPartCode = 100000;

QList<QStringList> readTable(const QString& name) {
    QFile file(QStringLiteral(":/shopadmin/demo/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::logic_error("demo table not compiled in: " + name.toStdString());
    }
    QList<QStringList> rows;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (!line.isEmpty() && !line.startsWith('#')) {
            rows.append(line.split('\t'));
        }
    }
    return rows;
}

// "2-8" -> 2 and 8.
void readRange(const QString& text, int& low, int& high) {
    const QStringList bounds = text.split('-');
    low = bounds.value(0).toInt();
    high = bounds.value(1).toInt();
}

qint64 fenOf(const QString& yuan) {
    const QStringList parts = yuan.split('.');
    const qint64 whole = parts[0].toLongLong() * 100;
    return parts.size() > 1 ? whole + parts[1].leftJustified(2, '0').toLongLong() : whole;
}

// Shops price in round figures: from 100 yuan up to a price ending in 9 yuan, below it up to
// the next half yuan.
qint64 roundedPrice(qint64 fen) {
    if (fen >= 10000) {
        return (fen + 999) / 1000 * 1000 - 100;
    }
    return (fen + 49) / 50 * 50;
}

}  // namespace

DemoCatalogue::DemoCatalogue(DemoRandom& random) {
    for (const QStringList& f : readTable("suppliers.tsv")) {
        suppliers_.append({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]});
    }
    for (const QStringList& f : readTable("categories.tsv")) {
        DemoCategory category;
        category.id = f[0];
        category.name = f[1];
        if (!category.isProductType()) {
            category.supplierKey = f[2];
            readRange(f[3], category.stockMin, category.stockMax);
            readRange(f[4], category.markupMin, category.markupMax);
            category.warranty = f[5];
        }
        categories_.append(category);
    }
    int code = kFirstPartCode;
    for (const QStringList& f : readTable("parts.tsv")) {
        const DemoCategory& kind = category(f[0]);
        DemoPart part;
        part.xlh = QString::number(++code);
        part.categoryId = kind.id;
        part.lx = kind.name;
        part.pjmc = kind.name;
        part.pp = f[1];
        part.gg = f[2];
        part.cs1 = f[4];
        part.pxq = kind.warranty;
        part.supplierKey = kind.supplierKey;
        part.markup = random.between(kind.markupMin, kind.markupMax);
        setCost(part, fenOf(f[3]));
        part.openingStock = random.chance(8) ? 0 : random.between(kind.stockMin, kind.stockMax);
        parts_.append(part);
    }
}

const DemoSupplier& DemoCatalogue::supplier(const QString& key) const {
    for (const DemoSupplier& s : suppliers_) {
        if (s.key == key) {
            return s;
        }
    }
    throw std::logic_error("unknown demo supplier " + key.toStdString());
}

const DemoCategory& DemoCatalogue::category(const QString& id) const {
    for (const DemoCategory& c : categories_) {
        if (c.id == id) {
            return c;
        }
    }
    throw std::logic_error("unknown demo category " + id.toStdString());
}

QList<int> DemoCatalogue::partsOf(const QString& name) const {
    QList<int> indexes;
    for (int i = 0; i < parts_.size(); ++i) {
        if (parts_[i].lx == name) {
            indexes.append(i);
        }
    }
    return indexes;
}

void DemoCatalogue::setCost(DemoPart& part, qint64 cost) {
    part.cost = cost;
    part.price = qMax(roundedPrice(cost * (100 + part.markup) / 100), cost + 50);
    part.transfer = cost + (part.price - cost) / 3 / 10 * 10;
}

}  // namespace shopadmin
