/*
 * Builds the whole sample shop from one seeded random source. The catalogue is held in memory and
 * changed by the simulated trade, while most tables are written directly from it; parts and brands
 * come last. The steps form a chain that stops at the first failure, and the summary's totals are
 * filled in after the chain has succeeded. The steps share the random source, so changing their
 * order or the number of draws in one changes the data of those that follow.
 */
#include "DemoShop.h"

#include <QMap>
#include <QSet>
#include <QStringList>

#include "DemoCatalogue.h"
#include "DemoConfigurations.h"
#include "DemoMoney.h"
#include "DemoRandom.h"
#include "DemoRepairs.h"
#include "DemoTrade.h"
#include "RowWriter.h"
#include "ShopBaseRows.h"

namespace shopadmin {

namespace {

constexpr quint32 kSeed = 20260101;

const QStringList kWarranties = {"三个月", "一年", "两年", "三年", "五年", "终身质保"};

// The brand table has one flag per kind of component.
const QStringList kBrandFlags = {"cpu", "zhu",   "nei", "yp",    "xk",  "xsq", "sk",  "rq", "gq",
                                 "kkk", "mouse", "jx",  "modem", "net", "yx",  "dyj", "qta"};
// The three kinds of disk share one flag. A kind not listed here counts as "qta", through the
// default in writeBrands. No kind maps to "rq" or "modem", so those flags are "0" for each brand.
const QMap<QString, QString> kFlagOfKind = {
    {"CPU", "cpu"},     {"主板", "zhu"},    {"内存", "nei"},  {"硬盘", "yp"},
    {"固态硬盘", "yp"}, {"移动硬盘", "yp"}, {"显示卡", "xk"}, {"显示器", "xsq"},
    {"声卡", "sk"},     {"光驱", "gq"},     {"键盘", "kkk"},  {"鼠标", "mouse"},
    {"机箱", "jx"},     {"网卡", "net"},    {"音箱", "yx"},   {"打印机", "dyj"}};

// Stores a missing text as null instead of an empty string.
QVariant textOrNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

bool writeSuppliers(RowWriter& writer, const DemoCatalogue& catalogue) {
    for (const DemoSupplier& s : catalogue.suppliers()) {
        writer.insert(
            "gys", {"gsmc", "gsdz", "gsdh", "gsfax", "email", "gswz", "lxr", "souji"},
            {s.gsmc, s.gsdz, s.gsdh, s.gsfax, s.email, textOrNull(s.gswz), s.lxr, s.souji});
    }
    return !writer.failed();
}

// Product types carry flag "1", the part categories below them "0"; the level code is the
// length of the code.
bool writeCategories(RowWriter& writer, const DemoCatalogue& catalogue) {
    for (const DemoCategory& c : catalogue.categories()) {
        writer.insert("lxb", {"id", "y_code", "yp_name", "bz"},
                      {c.id, int(c.id.size()), c.name, c.isProductType() ? "1" : "0"});
    }
    return !writer.failed();
}

// Stock, cost and supplier are read as they stand in the catalogue at this moment, so this has to
// run after the trade and its deliveries to agree with the movements written there.
bool writeParts(RowWriter& writer, const DemoCatalogue& catalogue) {
    for (const DemoPart& p : catalogue.parts()) {
        writer.insert(
            "pjb",
            {"xlh", "pjmc", "pp", "gg", "dj", "in_price", "sl", "pxq", "cs1", "gys", "lx", "dhj"},
            {p.xlh, p.pjmc, p.pp, p.gg, money(p.price), money(p.cost), p.stock, p.pxq, p.cs1,
             catalogue.supplier(p.supplierKey).gsmc, p.lx, money(p.transfer)});
    }
    return !writer.failed();
}

bool writeBrands(RowWriter& writer, const DemoCatalogue& catalogue) {
    // Collects the flags over the parts first, because a brand may make several kinds of component
    // but gets a single row. The sets absorb repeated kinds.
    QMap<QString, QSet<QString>> flagsOfBrand;
    for (const DemoPart& p : catalogue.parts()) {
        flagsOfBrand[p.pp].insert(kFlagOfKind.value(p.pjmc, "qta"));
    }
    for (auto brand = flagsOfBrand.cbegin(); brand != flagsOfBrand.cend(); ++brand) {
        QVariantList values = {brand.key()};
        // Walking kBrandFlags, and not the set, keeps the values in the order of the columns named
        // in the insert below.
        for (const QString& flag : kBrandFlags) {
            values.append(brand.value().contains(flag) ? "1" : "0");
        }
        writer.insert("ppp", QStringList{"pp"} + kBrandFlags, values);
    }
    return !writer.failed();
}

bool writeWarranties(RowWriter& writer) {
    for (const QString& period : kWarranties) {
        writer.insert("pxq", {"pxq"}, {period});
    }
    return !writer.failed();
}

// The staff, leaving out an operator whose code the first administrator already has.
bool writeStaff(RowWriter& writer, const AdminOptions& options, DemoSummary& summary) {
    for (const DemoOperator& op : DemoStaff::operators()) {
        if (op.code == options.adminCode) {
            continue;
        }
        if (!ShopBaseRows::insertOperator(writer, op.code, op.name, op.password, op.qx)) {
            return false;
        }
        // An operator enters the summary after the row has been written, so the skipped one is not
        // listed there.
        summary.operators.append(op);
    }
    return true;
}

// Reads the figures once the tables are written. Rows of khb include the lines of transfers to
// peers, so salesLines covers more than the deals counted in sales. The two stock figures are
// added to what the summary already holds, so it should start at zero.
void count(const DemoCatalogue& catalogue, const DemoTrade& trade, const RowWriter& writer,
           DemoSummary& summary) {
    summary.categories = writer.count("lxb");
    summary.suppliers = writer.count("gys");
    summary.parts = writer.count("pjb");
    for (const DemoPart& p : catalogue.parts()) {
        summary.partsWithoutStock += p.stock == 0 ? 1 : 0;
        summary.partsBelowZero += p.stock < 0 ? 1 : 0;
    }
    summary.sales = trade.sales();
    summary.salesLines = writer.count("khb");
    summary.outstandingSales = trade.outstandingSales();
    summary.transfers = trade.transfers();
    summary.deliveries = trade.deliveries();
    summary.supplierReturns = trade.supplierReturns();
    summary.movements = writer.count("pjllb");
    summary.repairs = writer.count("wxpgb");
    summary.configurations = DemoConfigurations::kCount;
}

}  // namespace

bool DemoShop::load(RowWriter& writer, const AdminOptions& options, DemoSummary& summary) {
    DemoRandom random(kSeed);
    DemoCatalogue catalogue(random);
    DemoTrade trade(catalogue, random, writer);
    // The order carries dependencies. Configurations come before the trade and so show costs
    // before deliveries shift them; repairs need the computers the trade has sold; parts need the
    // final stock. Staff already listed stay in the summary if a later step fails.
    const bool loaded =
        writeStaff(writer, options, summary) && writeSuppliers(writer, catalogue) &&
        writeCategories(writer, catalogue) && writeWarranties(writer) &&
        DemoConfigurations::write(writer, catalogue, random) && trade.run() &&
        DemoRepairs::write(writer, random, trade.computers(), summary.openRepairs) &&
        writeParts(writer, catalogue) && writeBrands(writer, catalogue);
    if (loaded) {
        count(catalogue, trade, writer, summary);
    }
    return loaded;
}

}  // namespace shopadmin
