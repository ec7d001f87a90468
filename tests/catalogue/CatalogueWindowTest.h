#pragma once

#include <QString>
#include <QStringList>

#include "SessionTest.h"

class QAbstractButton;
class QWidget;

namespace platform {
class DataWindowControl;
class DropDownListBox;
}  // namespace platform

namespace testsupport {

// A session on an empty shop database for driving the catalogue's windows as the operator does.
class CatalogueWindowTest : public SessionTest {
  protected:
    // A part of pjb with the columns the windows show most.
    void addPart(const QString& xlh, const QString& pjmc, const QVariant& pp = {},
                 const QVariant& dj = {}, const QVariant& gg = {}, const QVariant& sl = {});

    // Deletes every row of `table` and commits.
    void emptyTable(const QString& table);

    // The texts of the message boxes shown so far, "title: text" each.
    QStringList shownBoxes() const;
    // The text of the last box, or empty.
    QString lastBox() const;

    // Saves a picture of `window` in the folder PACKAGING_SCREENSHOTS names, when it names one.
    static void saveScreenshot(QWidget* window, const QString& name);
};

// Presses the button with the mouse, as the operator does.
void click(QAbstractButton* button);
// Picks `text` from the opened list, as the operator does; false when the list has no such entry.
bool choose(platform::DropDownListBox* list, const QString& text);
// A column of every row of the primary buffer, in row order.
QStringList columnValues(const platform::DataWindowControl& dw, const QString& column);
// Types `text` into `column` of `row` and lets the grid take it in; the grid's result.
int typeInto(platform::DataWindowControl& dw, int row, const QString& column, const QString& text);

}  // namespace testsupport
