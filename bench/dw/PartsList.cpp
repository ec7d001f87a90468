#include "PartsList.h"

#include "platform/dw/DefinitionLoader.h"

namespace benchshop {

const QString partsSelect =
    QStringLiteral("SELECT xlh, lx, pjmc, pp, gg, dj, in_price, sl, pxq, gys FROM pjb");

platform::DataWindowDefinition partsDefinition() {
    return platform::DefinitionLoader::parse(QStringLiteral(R"json({
        "name": "dw_bench_parts", "style": "grid", "select": "%1",
        "update": {"table": "pjb"},
        "columns": [
            {"name": "xlh", "type": "char(12)", "key": true, "updatable": true},
            {"name": "lx", "type": "char(16)", "updatable": true},
            {"name": "pjmc", "type": "char(16)", "updatable": true},
            {"name": "pp", "type": "char(16)", "updatable": true},
            {"name": "gg", "type": "char(40)", "updatable": true},
            {"name": "dj", "type": "decimal(2)", "updatable": true},
            {"name": "in_price", "type": "decimal(2)", "updatable": true},
            {"name": "sl", "type": "long", "updatable": true},
            {"name": "pxq", "type": "char(16)", "updatable": true},
            {"name": "gys", "type": "char(40)", "updatable": true}
        ]})json")
                                                 .arg(partsSelect)
                                                 .toUtf8(),
                                             "dw_bench_parts.json");
}

}  // namespace benchshop
