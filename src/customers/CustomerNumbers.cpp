#include "customers/CustomerNumbers.h"

#include <QString>

#include "platform/db/Transaction.h"
#include "platform/sys/Host.h"
#include "platform/ui/DropDownListBox.h"
#include "signon/globals.h"

namespace {

// Each number goes in before the first one that sorts after it.
void addSorted(platform::DropDownListBox& list, const QString& item) {
    int at = 0;
    while (at < list.count() && list.itemText(at) <= item)
        ++at;
    list.insertItem(at, item);
}

}  // namespace

bool findCustomerNumbers(platform::DropDownListBox& numbers, bool byName, const QString& value,
                         NumberOrder order) {
    numbers.reset();
    numbers.setText(QString());
    const QString condition = byName ? QStringLiteral("xm = ?") : QStringLiteral("dh = ?");
    platform::Transaction& sqlca = globals().sqlca;
    QVariantList count;
    QList<QVariantList> found;
    if (sqlca.selectInto(QStringLiteral("SELECT COUNT(DISTINCT zjh) FROM khb WHERE ") + condition,
                         {value}, count) < 0 ||
        (count.value(0).toInt() > 0 &&
         sqlca.select(QStringLiteral("SELECT DISTINCT zjh FROM khb WHERE ") + condition, {value},
                      found) < 0)) {
        platform::host().messageBox(QStringLiteral("错误"),
                                    QStringLiteral("查找客户失败, 请稍后再试一次!"),
                                    platform::Icon::StopSign);
        return false;
    }
    const int i_count = count.value(0).toInt();
    if (i_count <= 0) {
        platform::host().messageBox(QStringLiteral("错误"), QStringLiteral("找不到客户姓名"));
        return true;
    }
    for (int i = 0; i < i_count && i < found.size(); ++i) {
        const QString s_zjh = found[i].value(0).toString();
        if (order == NumberOrder::Sorted)
            addSorted(numbers, s_zjh);
        else
            numbers.addItem(s_zjh);
        numbers.setText(s_zjh);
    }
    return true;
}
