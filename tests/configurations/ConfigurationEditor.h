#pragma once

#include <QPoint>
#include <QTemporaryDir>

#include "SessionTest.h"

namespace platform {
class DataWindowControl;
}
class w_new_tjpz;

// A shop with two categories (CPU: two parts of 英特尔 and AMD; 内存: one part) and one stored
// configuration "办公配置" of two lines under number 231201090000; the program directory in a
// temporary folder.
class ConfigurationEditor : public testsupport::SessionTest {
  protected:
    void SetUp() override;

    // A new editor, opened and shown.
    w_new_tjpz* openEditor();
    void chooseCategory(const QString& label);
    // Picks `name` from the names list as the operator does.
    void chooseConfiguration(const QString& name);
    void typeName(const QString& name);
    // Presses on the item `column` of `row` as the operator does.
    void click(platform::DataWindowControl* list, int row, const char* column = "pjmc");
    void doubleClick(platform::DataWindowControl* list, int row, const char* column = "pjmc");
    // Adds the part of parts-list row `row` as a line; the clock then moves on a second.
    void addPart(int row);
    QString sheetText(const char* object) const;
    // The stored lines as "zjh xm pjmc sl je", ordered by line time.
    QStringList storedLines();

    QTemporaryDir programDir;
    w_new_tjpz* w = nullptr;

  private:
    void send(platform::DataWindowControl* list, QPoint point, bool twice);
};
