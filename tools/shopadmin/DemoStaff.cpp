#include "DemoStaff.h"

#include <QStringList>

namespace shopadmin {

const QList<DemoOperator>& DemoStaff::operators() {
    static const QList<DemoOperator> staff = {
        {"1001", "周建国", "zjg1001", "9", "管理员"}, {"2001", "王芳", "wf2001", "5", "维护员"},
        {"3001", "李强", "lq3001", "3", "维修员"},    {"3002", "赵磊", "zl3002", "3", "维修员"},
        {"4001", "刘洋", "ly4001", "2", "装机员"},    {"5001", "陈静", "cj5001", "1", "业务员"},
        {"5002", "杨帆", "yf5002", "1", "业务员"},    {"5003", "孙丽", "sl5003", "1", "业务员"},
    };
    return staff;
}

QStringList DemoStaff::namesWithRights(const QString& qx) {
    QStringList names;
    for (const DemoOperator& op : operators()) {
        if (op.qx == qx) {
            names << op.name;
        }
    }
    return names;
}

}  // namespace shopadmin
