#include "CatalogueWindowTest.h"

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QWidget>
#include <QtTest/QTest>

#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/DropDownListBox.h"
#include "signon/globals.h"

namespace testsupport {

void CatalogueWindowTest::addPart(const QString& xlh, const QString& pjmc, const QVariant& pp,
                                  const QVariant& dj, const QVariant& gg, const QVariant& sl) {
    run(QStringLiteral("insert into pjb (xlh, pjmc, pp, dj, gg, sl) values (?, ?, ?, ?, ?, ?)"),
        {xlh, pjmc, pp, dj, gg, sl});
}

void CatalogueWindowTest::emptyTable(const QString& table) {
    platform::Transaction& sqlca = globals().sqlca;
    ASSERT_GE(sqlca.execute(QStringLiteral("delete from ") + table), 0) << describe(sqlca);
    ASSERT_EQ(sqlca.commit(), 0) << describe(sqlca);
}

QStringList CatalogueWindowTest::shownBoxes() const {
    QStringList boxes;
    for (const MessageBoxCall& box : host.messageBoxes())
        boxes.append(box.title + QStringLiteral(": ") + box.text);
    return boxes;
}

QString CatalogueWindowTest::lastBox() const {
    const QStringList boxes = shownBoxes();
    return boxes.isEmpty() ? QString() : boxes.last();
}

void CatalogueWindowTest::saveScreenshot(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("PACKAGING_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grab().toImage().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

void click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

bool choose(platform::DropDownListBox* list, const QString& text) {
    const int index = list->findText(text);
    if (index < 0)
        return false;
    list->setCurrentIndex(index);
    emit list->activated(index);
    return true;
}

QStringList columnValues(const platform::DataWindowControl& dw, const QString& column) {
    QStringList values;
    for (int row = 1; row <= dw.rowCount(); ++row)
        values.append(dw.getItemString(row, column));
    return values;
}

int typeInto(platform::DataWindowControl& dw, int row, const QString& column, const QString& text) {
    dw.setRow(row);
    dw.setColumn(column);
    dw.setText(text);
    return dw.acceptText();
}

}  // namespace testsupport
