#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/dw/view/DataWindowControl.h"
#include "support/db/TestDatabase.h"
#include "support/host/ScopedTestHost.h"

// A shown and active window holding the DataWindow control dw_1 (1000 x 300 pixels) with a
// DataWindow object of the test definitions. Presses are sent to the control as the windowing
// system sends them.
class QLineEdit;

class ControlWindow {
  public:
    // Shows `dataObject` with no rows.
    void open(const QString& dataObject);
    // Three parts of dw_view_parts: A1 显卡/七彩虹, A2 内存/金士顿, A3 硬盘/希捷.
    void addParts();
    // Two stock-in lines of dw_view_lines, 显卡 and 内存: 进货价 0, 数量 1, 单价 3499.
    void addLines();

    // The centre of the item `column` of `row`, and of the object `name` of the header.
    QPoint itemPoint(int row, const QString& column) const;
    QPoint headingPoint(const QString& name) const;
    void press(QPoint point, Qt::MouseButton button = Qt::LeftButton);
    // Clicks the item and types `text` over what its line editor shows; the editor, nullptr
    // when the item has no line editor.
    QLineEdit* typeOver(int row, const QString& column, const QString& text);
    void click(QPoint point);
    // Press and release, then the second press as a double-click, then its release.
    void doubleClick(QPoint point);
    void key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    QWidget window;
    platform::DataWindowControl* dw_1 = nullptr;
};

struct TestHostHolder {
    testsupport::ScopedTestHost host;
};

// A control window with the test Host, which outlives the window.
class ControlFixture : public ::testing::Test, protected TestHostHolder, public ControlWindow {};

// A control window over a fresh database on each engine, with the test Host.
class DatabaseControlFixture : public TestHostHolder,
                               public testsupport::DatabaseTest,
                               public ControlWindow {
  protected:
    // Runs `sql`; a failure fails the test with the database's error.
    void execute(const QString& sql, const QVariantList& values = {});
};
