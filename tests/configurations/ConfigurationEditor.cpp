#include "ConfigurationEditor.h"

#include "configurations/w_new_tjpz.h"
#include "platform/db/Transaction.h"
#include "platform/text/Decimal.h"
#include "platform/ui/DropDownListBox.h"
#include "signon/globals.h"

void ConfigurationEditor::SetUp() {
    ShopSession::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    insertCategories();
    QList<Part> parts = twoCategoryParts();
    parts.removeIf([](const Part& part) { return part.xlh == QStringLiteral("100003"); });
    insertParts(parts);
    insertConfiguration(QStringLiteral("办公配置"), QStringLiteral("三年"),
                        {
                            {"CPU", "英特尔", "i5-12400F", "1050.00", 1, "1050.00",
                             "2023/12/01 09:00:01 00", "英特尔代理", "880.00", "100001"},
                            {"内存", "金士顿", "DDR4 16G", "380.00", 2, "760.00",
                             "2023/12/01 09:00:02 00", "金士顿代理", "300.00", "100004"},
                        });
}

void ConfigurationEditor::chooseConfiguration(const QString& name) {
    const int index = w->ddlb_1->findItem(name);
    ASSERT_GT(index, 0) << name.toStdString() << " is not listed";
    w->ddlb_1->selectItem(index);
    emit w->ddlb_1->activated(index - 1);
}

void ConfigurationEditor::typeName(const QString& name) {
    w->ddlb_1->setEditText(name);
}

QStringList ConfigurationEditor::storedLines() {
    QList<QVariantList> rows;
    EXPECT_EQ(globals().sqlca.select(
                  QStringLiteral("SELECT zjh, xm, pjmc, sl, je FROM tjpz ORDER BY xgsj"), {}, rows),
              0)
        << globals().sqlca.SQLErrText.toStdString();
    QStringList lines;
    for (const QVariantList& row : rows) {
        QStringList cells;
        for (const QVariant& cell : row)
            cells.append(cell.userType() == qMetaTypeId<platform::Decimal>()
                             ? platform::Decimal::fromVariant(cell).toString()
                             : cell.toString());
        lines.append(cells.join(u' '));
    }
    return lines;
}
