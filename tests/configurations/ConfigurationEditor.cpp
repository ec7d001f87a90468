#include "ConfigurationEditor.h"

#include <QApplication>
#include <QMouseEvent>

#include "configurations/w_new_tjpz.h"
#include "platform/db/Transaction.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/text/Decimal.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/TreeView.h"
#include "signon/globals.h"

void ConfigurationEditor::SetUp() {
    SessionTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    globals().ls_dir = programDir.path();
    for (const QVariantList& category :
         {QVariantList{"01", 2, "CPU"}, QVariantList{"02", 2, "内存"}})
        run(QStringLiteral("INSERT INTO lxb (id, y_code, yp_name) VALUES (?, ?, ?)"), category);
    const QString part = QStringLiteral(
        "INSERT INTO pjb (xlh, pjmc, pp, gg, dj, in_price, sl, pxq, gys, dhj, lx) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, '三年', ?, ?, ?)");
    run(part, {"100001", "CPU", "英特尔", "i5-12400F", "1099.00", "900.00", 5, "英特尔代理",
               "1000.00", "CPU"});
    run(part,
        {"100002", "CPU", "AMD", "R5 5600", "899.00", "700.00", -1, "AMD代理", "800.00", "CPU"});
    run(part, {"100004", "内存", "金士顿", "DDR4 16G", "399.00", "320.00", 10, "金士顿代理",
               "350.00", "内存"});
    const QString line = QStringLiteral(
        "INSERT INTO tjpz (zjh, pjmc, pp, gg, dj, sl, je, pxq, xgsj, gys, in_price, xm, xlh) "
        "VALUES ('231201090000', ?, ?, ?, ?, ?, ?, '三年', ?, ?, ?, '办公配置', ?)");
    run(line, {"CPU", "英特尔", "i5-12400F", "1050.00", 1, "1050.00", "2023/12/01 09:00:01 00",
               "英特尔代理", "880.00", "100001"});
    run(line, {"内存", "金士顿", "DDR4 16G", "380.00", 2, "760.00", "2023/12/01 09:00:02 00",
               "金士顿代理", "300.00", "100004"});
}

w_new_tjpz* ConfigurationEditor::openEditor() {
    w = new w_new_tjpz;
    w->runOpen();
    w->show();
    QApplication::setActiveWindow(w);
    return w;
}

void ConfigurationEditor::chooseCategory(const QString& label) {
    for (int handle = 1; handle <= 1000; ++handle) {
        platform::TreeViewItem item;
        if (w->tv_1->getItem(handle, item) == 1 && item.label == label) {
            w->tv_1->selectItem(handle);
            return;
        }
    }
    ADD_FAILURE() << "no category " << label.toStdString();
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

void ConfigurationEditor::send(platform::DataWindowControl* list, QPoint point, bool twice) {
    QWidget* target = list->viewport();
    const QPointF global = target->mapToGlobal(QPointF(point));
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(point), global, Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(point), global, Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(target, &down);
    QApplication::sendEvent(target, &up);
    if (!twice)
        return;
    QMouseEvent again(QEvent::MouseButtonDblClick, QPointF(point), global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &again);
    QApplication::sendEvent(target, &up);
}

// Row 0 presses below the last row.
static QPoint pointOf(platform::DataWindowControl* list, int row, const char* column) {
    if (row == 0)
        return QPoint(20, list->viewport()->height() - 4);
    return list->itemRect(row, QString::fromLatin1(column)).center();
}

void ConfigurationEditor::click(platform::DataWindowControl* list, int row, const char* column) {
    send(list, pointOf(list, row, column), false);
}

void ConfigurationEditor::doubleClick(platform::DataWindowControl* list, int row,
                                      const char* column) {
    send(list, pointOf(list, row, column), true);
}

void ConfigurationEditor::addPart(int row) {
    doubleClick(w->dw_1, row);
    host.advanceClock(1000);
}

QString ConfigurationEditor::sheetText(const char* object) const {
    return w->dw_2->describe(QString::fromLatin1(object) + QStringLiteral(".Text"));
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
