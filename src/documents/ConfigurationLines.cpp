#include "documents/ConfigurationLines.h"

#include "platform/dw/DataStore.h"
#include "platform/dw/view/DataWindowControl.h"

void appendConfigurationLines(platform::DataWindowControl& lines,
                              platform::DataStore& configuration) {
    configuration.setSort(QStringLiteral("xgsj A"));
    configuration.sort();
    for (int row = 1; row <= configuration.rowCount(); ++row) {
        const int line = lines.insertRow(0);
        for (const char* column :
             {"xlh", "pjmc", "pp", "gg", "dj", "sl", "je", "pxq", "xgsj", "gys", "in_price"}) {
            const QString name = QString::fromLatin1(column);
            lines.setItem(line, name, configuration.getItem(row, name));
        }
    }
}
