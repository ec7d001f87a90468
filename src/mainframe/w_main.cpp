#include "mainframe/w_main.h"

#include "platform/db/Transaction.h"
#include "platform/sys/Paths.h"
#include "signon/globals.h"

namespace {

// The company name of xxb code 3003; empty when the row is missing, its text is NULL or the
// query fails.
QString companyName() {
    QVariantList row;
    platform::Transaction& sqlca = globals().sqlca;
    sqlca.selectInto(QStringLiteral("select xx from xxb where bm = ?"), {QStringLiteral("3003")},
                     row);
    if (sqlca.SQLCode != 0 || row.isEmpty() || row.first().isNull())
        return QStringLiteral("");
    return row.first().toString();
}

// Qt reads "[*]" in a title as the modified mark; doubled it is shown as written.
QString literalTitle(const QString& title) {
    QString shown = title;
    return shown.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

}  // namespace

w_main::w_main() {
    setWindowTitle(QStringLiteral("Untitled"));
    setIconFile(QStringLiteral(".\\dn1.ico"));
    resizeUnits(1979, 1100);
    setWindowState(Qt::WindowMaximized);
}

void w_main::open() {
    Globals& g = globals();
    g.ls_dir = platform::currentDirectory();
    g.dwmc = companyName();
    setWindowTitle(literalTitle(g.dwmc + QStringLiteral("云帆易达澄岚") + QStringLiteral("&晴穹")));
}

// The sheets have closed by now (the frame closes them first and stays open if one refuses).
int w_main::closequery() {
    globals().sqlca.disconnect();
    return 0;
}
