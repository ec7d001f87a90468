#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace shopadmin {

class DemoRandom;

struct DemoSupplier {
    QString key;
    QString gsmc, gsdz, gsdh, gsfax, email, gswz, lxr, souji;
};

// A node of the category tree: a product type (2-digit code) or a part category below one.
struct DemoCategory {
    QString id;
    QString name;
    QString supplierKey;  // part categories only
    int stockMin = 0, stockMax = 0;
    int markupMin = 0, markupMax = 0;  // percent over the purchase price
    QString warranty;

    bool isProductType() const { return id.size() == 2; }
};

// One article of pjb with its state as the demo year goes by. Money in fen.
struct DemoPart {
    QString xlh;
    QString categoryId;
    QString lx;    // the category's name
    QString pjmc;  // the kind of part
    QString pp, gg, pxq, cs1;
    QString supplierKey;
    qint64 cost = 0;      // in_price
    qint64 price = 0;     // dj
    qint64 transfer = 0;  // dhj
    int markup = 0;
    int openingStock = 0;
    int stock = 0;
    bool delivered = false;
};

// The sample shop's master data, read from the compiled-in tables and priced with the dice.
class DemoCatalogue {
  public:
    explicit DemoCatalogue(DemoRandom& random);

    const QList<DemoSupplier>& suppliers() const { return suppliers_; }
    const QList<DemoCategory>& categories() const { return categories_; }
    QList<DemoPart>& parts() { return parts_; }
    const QList<DemoPart>& parts() const { return parts_; }

    const DemoSupplier& supplier(const QString& key) const;
    const DemoCategory& category(const QString& id) const;
    // Indexes of the parts of category `name`.
    QList<int> partsOf(const QString& name) const;

    // A new purchase price: the part's sale and transfer prices follow at its markup.
    static void setCost(DemoPart& part, qint64 cost);

  private:
    QList<DemoSupplier> suppliers_;
    QList<DemoCategory> categories_;
    QList<DemoPart> parts_;
};

}  // namespace shopadmin
