#include "ControlFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

#include "platform/db/Transaction.h"
#include "platform/dw/print/ObjectPainter.h"
#include "support/host/UserInput.h"

using platform::DataWindowControl;

void ControlWindow::open(const QString& dataObject) {
    window.resize(1000, 300);
    dw_1 = new DataWindowControl(QStringLiteral("dw_1"), &window);
    dw_1->setGeometry(0, 0, 1000, 300);
    ASSERT_EQ(dw_1->setDataObject(dataObject), 1) << dataObject.toStdString();
    window.show();
    QApplication::setActiveWindow(&window);
    dw_1->setFocus();
}

void ControlWindow::addParts() {
    const QList<QStringList> parts = {
        {"A1", "显卡", "七彩虹", "100", "5"},
        {"A2", "内存", "金士顿", "200.5", "3"},
        {"A3", "硬盘", "希捷", "300", "0"},
    };
    for (const QStringList& part : parts) {
        const int row = dw_1->insertRow(0);
        dw_1->setItem(row, "xlh", part[0]);
        dw_1->setItem(row, "pjmc", part[1]);
        dw_1->setItem(row, "pp", part[2]);
        dw_1->setItem(row, "dj", part[3]);
        dw_1->setItem(row, "sl", part[4]);
        dw_1->setItem(row, "bz", "0");
        dw_1->setItem(row, "qx", "1");
        dw_1->setItem(row, "password", "secret");
    }
    dw_1->dataWindow().resetUpdate();
}

void ControlWindow::addLines() {
    for (const char* part : {"显卡", "内存"}) {
        const int row = dw_1->insertRow(0);
        dw_1->setItem(row, "pjmc", part);
        dw_1->setItem(row, "in_price", "0");
        dw_1->setItem(row, "sl", "1");
        dw_1->setItem(row, "dj", "3499");
    }
}

void DatabaseControlFixture::execute(const QString& sql, const QVariantList& values) {
    ASSERT_EQ(sqlca().execute(sql, values), 0) << testsupport::describe(sqlca());
}

QPoint ControlWindow::itemPoint(int row, const QString& column) const {
    return dw_1->itemRect(row, column).center();
}

QPoint ControlWindow::headingPoint(const QString& name) const {
    const platform::DataWindowDefinition& definition = dw_1->dataWindow().definition();
    const platform::ObjectPainter painter(dw_1->dataWindow());
    const QRectF r = painter.rect(definition.objects[definition.objectIndex(name)]);
    return r.center().toPoint() - QPoint(dw_1->horizontalScrollBar()->value(), 0);
}

void ControlWindow::press(QPoint point, Qt::MouseButton button) {
    QWidget* target = dw_1->viewport();
    const QPointF global = target->mapToGlobal(QPointF(point));
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(point), global, button, button,
                     Qt::NoModifier);
    QApplication::sendEvent(target, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(point), global, button, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(target, &up);
}

QLineEdit* ControlWindow::typeOver(int row, const QString& column, const QString& text) {
    click(itemPoint(row, column));
    auto* edit = qobject_cast<QLineEdit*>(dw_1->editor());
    if (!edit)
        return nullptr;
    edit->selectAll();
    testsupport::typeText(edit, text);
    return edit;
}

void ControlWindow::click(QPoint point) {
    press(point, Qt::LeftButton);
}

void ControlWindow::doubleClick(QPoint point) {
    QWidget* target = dw_1->viewport();
    const QPointF global = target->mapToGlobal(QPointF(point));
    click(point);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(point), global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &twice);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(point), global, Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(target, &up);
}

void ControlWindow::key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &up);
}
