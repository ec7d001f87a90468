#include <QAccessible>
#include <QAction>
#include <QRegularExpression>
#include <QWidget>

#include <gtest/gtest.h>

#include "DemoShopFrame.h"
#include "mainframe/w_main.h"
#include "platform/dw/print/ObjectPainter.h"
#include "platform/dw/view/DataWindowAccessible.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Window.h"

namespace {

using AccessibleNames = testsupport::DemoShopFrame;

// A control's own name in the program (sle_1, dw_2, m_1_5, cb_13), or a column's.
bool isInternalName(const QString& name, const QString& objectName) {
    static const QRegularExpression internal(QStringLiteral("^[a-z]+(_[a-z0-9]+)*_\\d+$"));
    QString plain = name;
    plain.remove(QLatin1Char(' ')).remove(QLatin1Char('_'));
    QString object = objectName;
    object.remove(QLatin1Char('_'));
    return internal.match(name).hasMatch() ||
           (!object.isEmpty() && plain.compare(object, Qt::CaseInsensitive) == 0);
}

// The texts a DataWindow shows besides its columns' values: headings and labels.
QStringList shownTexts(const platform::DataWindow& dataWindow) {
    const platform::ObjectPainter painter(dataWindow);
    QStringList texts;
    for (const platform::DrawObject& object : dataWindow.definition().objects)
        if (object.kind == platform::DrawObject::Kind::Text && painter.isVisible(object, 1))
            texts.append(painter.displayText(object, 1).simplified());
    return texts;
}

// What a screen reader finds wrong in `table`: a column said by its own name where the screen
// shows no such text, a check box said as its stored value.
void checkTable(QAccessibleInterface* table, const QString& where, QStringList& faults) {
    auto* dataWindow = dynamic_cast<platform::DataWindowAccessible*>(table);
    if (!dataWindow)
        return;
    const platform::DataWindow& data = dataWindow->control()->dataWindow();
    const platform::DataWindowDefinition& definition = data.definition();
    const QStringList texts = shownTexts(data);
    const QList<int> columns = dataWindow->shownColumns();
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const platform::ColumnDefinition& column = definition.columns[columns[c] - 1];
        const QString heading = dataWindow->columnDescription(int(c));
        if (heading.isEmpty() || (!texts.contains(heading) && isInternalName(heading, column.name)))
            faults.append(where + QStringLiteral(" column ") + column.name + ": \"" + heading +
                          "\"");
        if (QAccessibleInterface* cell = dataWindow->cellAt(0, int(c));
            cell && column.edit.kind == platform::EditStyle::Kind::CheckBox) {
            const QString value = cell->text(QAccessible::Value);
            if (value == u"0" || value == u"1" || !cell->state().checkable)
                faults.append(where + QStringLiteral(" check box ") + column.name + ": \"" + value +
                              "\"");
        }
    }
}

bool isControl(QAccessible::Role role) {
    switch (role) {
        case QAccessible::EditableText:
        case QAccessible::ComboBox:
        case QAccessible::SpinBox:
        case QAccessible::Table:
        case QAccessible::Tree:
        case QAccessible::List:
        case QAccessible::PushButton:
        case QAccessible::ButtonMenu:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
            return true;
        default:
            return false;
    }
}

// A drop-down list is said by its text and its label (Qt's accessibility on Linux), or where no
// label stands beside it by its name; every other control by its name.
QString saidName(QAccessibleInterface* control) {
    if (control->role() != QAccessible::ComboBox)
        return control->text(QAccessible::Name);
    const auto labels = control->relations(QAccessible::Label);
    if (!labels.isEmpty())
        return labels.first().first->text(QAccessible::Name);
    return static_cast<QWidget*>(control->object())->accessibleName();
}

// Every shown control of the tree under `node` has a name a sighted user reads, not its own.
void checkNames(QAccessibleInterface* node, const QString& window, QStringList& faults) {
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child || child->state().invisible || !child->object())
            continue;
        const QAccessible::Role role = child->role();
        const QString objectName = child->object()->objectName();
        const QString where =
            window + " " + objectName + " (" + child->object()->metaObject()->className() + ")";
        if (isControl(role)) {
            const QString name = saidName(child);
            if (name.trimmed().isEmpty() || isInternalName(name, objectName))
                faults.append(where + QStringLiteral(" is said as \"") + name + "\"");
        }
        if (role == QAccessible::Table)
            checkTable(child, where, faults);
        else if (role != QAccessible::ComboBox)
            checkNames(child, window, faults);
    }
}

void checkWindow(QWidget* window, QStringList& faults) {
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    ASSERT_NE(root, nullptr);
    checkNames(root, window->windowTitle() + "/" + window->metaObject()->className(), faults);
}

// Every window the menu reaches, on a shop full of data, as the accessibility bus shows it.
TEST_P(AccessibleNames, EveryControlIsSaidAsTheTextBesideIt) {
    QStringList faults;
    for (platform::Menu* item : windowItems()) {
        SCOPED_TRACE(item->objectName().toStdString());
        host.onModal([&faults](QWidget* window) { checkWindow(window, faults); });
        item->action()->trigger();
        for (platform::Window* window : platform::Window::openWindows())
            if (window != frame)
                checkWindow(window, faults);
        closeWindows();
    }
    checkWindow(frame, faults);
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, AccessibleNames, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
