#include "tableio/TableTransferWindows.h"

#include "platform/ui/WindowRegistry.h"
#include "tableio/w_drdc.h"

namespace {

struct Instance {
    const char* name;
    const char* title;
    const char* exportObject;
    const char* importObject;
    const char* passwordColumn = "";
};

// The windows of the tables; w_drdc_wxb is bound to no table.
const Instance instances[] = {
    {"w_drdc", "配件数据导入导出", "dw_sjdr", "dw_sjdr"},
    {"w_drdc_khpz", "客户数据导入导出", "dw_khdrdc_new", "dw_khdrdc_new"},
    {"w_drdc_gys", "供应商数据导入导出", "dw_drdc_gys", "dw_drdc_gys"},
    {"w_drdc_czr", "数据导入导出", "dw_drdc_czr", "dw_drdc_czr", "password"},
    {"w_drdc_jksj", "进库数据导入导出", "dw_new_drdc_jk", "dw_new_drdc_jk"},
    {"w_drdc_xx", "配件明细表导入导出", "dw_drdc_pjmx", "dw_drdc_pjmx"},
    {"w_drdc_tree", "树型结构表导入导出", "dw_drdc_tree", "dw_drdc_tree"},
    {"w_drdc_tjpz", "推荐配置表导入导出", "dw_drdc_tjpz", "dw_drdc_tjpz"},
    {"w_drdc_fyzb", "费用总表数据导入导出", "dw_drdc_fyzb", "dw_drdc_fyzb"},
    {"w_drdc_pgb", "维修派工表导入导出", "dw_drdc_pgb", "dw_drdc_pgb"},
    {"w_drdc_csb", "维修参数导入导出", "dw_csb", "dw_csb"},
    {"w_drdc_pp", "数据导入导出", "dw_drdc_pp_dc", "dw_drdc_pp_dr"},
    {"w_drdc_wx", "维修数据导入导出", "dw_drdc_wx_dc", "dw_drdc_wx_dr"},
    {"w_drdc_wxb", "维修参数导入导出", "", ""},
};

}  // namespace

void registerTableTransferWindows() {
    for (const Instance& instance : instances) {
        const QString title = QString::fromUtf8(instance.title);
        const QString exportObject = QString::fromLatin1(instance.exportObject);
        const QString importObject = QString::fromLatin1(instance.importObject);
        const QString passwordColumn = QString::fromLatin1(instance.passwordColumn);
        platform::registerWindow(QString::fromLatin1(instance.name), [=] {
            return new w_drdc(title, exportObject, importObject, passwordColumn);
        });
    }
}
