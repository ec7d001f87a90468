#include "signon/MenuRights.h"

#include <QPointer>

#include "platform/ui/Menu.h"

namespace {

QPointer<platform::Menu>& instance() {
    static QPointer<platform::Menu> menu;
    return menu;
}

// Each restricted item with the codes that switch it off; "9" switches nothing off.
struct Restriction {
    MenuPosition position;
    QString offFor;
};

const QList<Restriction>& restrictions() {
    static const QList<Restriction> table{
        {{1, 1}, QStringLiteral("32")},   {{1, 3}, QStringLiteral("2")},
        {{1, 4}, QStringLiteral("12")},   {{1, 6}, QStringLiteral("32")},
        {{1, 8}, QStringLiteral("32")},   {{2, 1}, QStringLiteral("132")},
        {{2, 2}, QStringLiteral("132")},  {{2, 3}, QStringLiteral("132")},
        {{2, 4}, QStringLiteral("132")},  {{2, 5}, QStringLiteral("132")},
        {{2, 6}, QStringLiteral("1532")}, {{2, 7}, QStringLiteral("1532")},
        {{3, 1}, QStringLiteral("132")},  {{4, 1}, QStringLiteral("132")},
        {{4, 2}, QStringLiteral("132")},  {{4, 2, 4}, QStringLiteral("5")},
        {{4, 3}, QStringLiteral("132")},  {{4, 4}, QStringLiteral("1532")},
        {{4, 5}, QStringLiteral("132")},  {{4, 9}, QStringLiteral("132")},
        {{5, 1}, QStringLiteral("1532")}, {{5, 2}, QStringLiteral("132")},
        {{5, 4}, QStringLiteral("132")},  {{6, 1}, QStringLiteral("132")},
        {{6, 2}, QStringLiteral("132")},  {{6, 3}, QStringLiteral("132")},
        {{6, 4}, QStringLiteral("132")},  {{6, 6}, QStringLiteral("132")},
        {{6, 7}, QStringLiteral("132")},  {{6, 8}, QStringLiteral("132")},
        {{6, 10}, QStringLiteral("132")},
    };
    return table;
}

bool isRightsCode(const QString& qx) {
    static const QStringList codes{QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("3"),
                                   QStringLiteral("2"), QStringLiteral("9")};
    return codes.contains(qx);
}

void setEnabled(platform::Menu* menu, const MenuPosition& position, bool on) {
    if (!menu)
        return;
    if (platform::Menu* item = menu->item(position))
        item->setEnabled(on);
}

}  // namespace

platform::Menu* frameMenuInstance() {
    return instance();
}

void setFrameMenuInstance(platform::Menu* menu) {
    instance() = menu;
}

QList<MenuPosition> restrictedItems() {
    QList<MenuPosition> positions;
    for (const Restriction& restriction : restrictions())
        positions.append(restriction.position);
    return positions;
}

bool switchOffByRights(platform::Menu* menu, const QString& qx) {
    if (!isRightsCode(qx))
        return false;
    for (const Restriction& restriction : restrictions()) {
        if (restriction.offFor.contains(qx))
            setEnabled(menu, restriction.position, false);
    }
    return true;
}

bool reapplyRights(platform::Menu* menu, const QString& qx) {
    const bool known = isRightsCode(qx);
    for (const Restriction& restriction : restrictions())
        setEnabled(menu, restriction.position, known && !restriction.offFor.contains(qx));
    return known;
}
