#include "platform/ui/ControlName.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>

#include <algorithm>

namespace platform {

namespace {

// Farthest a label stands from its field: to its left, and above it.
constexpr int kLeftGap = 120;
constexpr int kAboveGap = 40;
// Farthest a list's caption stands above it and from its left edge.
constexpr int kCaptionGap = 8;
// Farthest a button stands from the field it is for.
constexpr int kButtonGap = 8;

enum class Field { None, Input, List };

Field fieldKind(const QWidget* control) {
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QComboBox*>(control) ||
        qobject_cast<const QAbstractSpinBox*>(control) ||
        qobject_cast<const QPlainTextEdit*>(control))
        return Field::Input;
    if (qobject_cast<const QMdiArea*>(control))
        return Field::None;
    if (qobject_cast<const QAbstractScrollArea*>(control))
        return Field::List;
    return Field::None;
}

// A popup of a control (a drop-down list's list) is a window of its own, not a field.
bool inPopup(const QWidget* control, const QWidget* window) {
    for (const QWidget* up = control; up && up != window; up = up->parentWidget())
        if (up->isWindow())
            return true;
    return false;
}

QString labelText(QString text) {
    text.remove(QLatin1Char('&'));
    static const QRegularExpression trailing(QStringLiteral("[\\s:：]+$"));
    return text.remove(trailing).simplified();
}

QRect placeIn(const QWidget* window, const QWidget* control) {
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

bool sameLine(const QRect& a, const QRect& b) {
    return a.top() < b.bottom() && b.top() < a.bottom();
}

// What stands around the fields of one window.
struct Surroundings {
    QList<const QLabel*> labels;
    QList<const QAbstractButton*> buttons;
    QList<const QGroupBox*> groups;
};

// The nearest label to the left on the field's line, else the nearest just above it (for a
// list only a caption standing right over its left edge); nullptr when there is none.
const QLabel* besideLabel(const QWidget* window, const QRect& f, bool list,
                          const Surroundings& around) {
    const QLabel *left = nullptr, *above = nullptr;
    int leftGap = kLeftGap + 1, aboveGap = (list ? kCaptionGap : kAboveGap) + 1;
    for (const QLabel* label : around.labels) {
        const QRect l = placeIn(window, label);
        const int toLeft = f.left() - l.right();
        const int toTop = f.top() - l.bottom();
        const bool over = list ? std::abs(l.left() - f.left()) <= kCaptionGap
                               : l.left() < f.right() && f.left() < l.right();
        if (!list && sameLine(l, f) && toLeft >= -4 && toLeft < leftGap) {
            leftGap = toLeft;
            left = label;
        } else if (over && toTop >= -4 && toTop < aboveGap) {
            aboveGap = toTop;
            above = label;
        }
    }
    return left ? left : above;
}

// Radio buttons to the field's left, which choose what it holds, said together.
QString radioChoices(const QWidget* window, const QRect& f, const Surroundings& around) {
    QStringList choices;
    for (const QAbstractButton* button : around.buttons) {
        const QRect b = placeIn(window, button);
        if (qobject_cast<const QRadioButton*>(button) && sameLine(b, f) && b.right() < f.left() &&
            f.left() - b.right() < kLeftGap)
            choices.append(labelText(button->text()));
    }
    return choices.join(QLatin1Char('/'));
}

// A button right beside the field on its line, whose text tells what the field is for.
QString besideButton(const QWidget* window, const QRect& f, const Surroundings& around) {
    for (const QAbstractButton* button : around.buttons) {
        const QRect b = placeIn(window, button);
        const int gap = std::max(f.left() - b.right(), b.left() - f.right());
        if (!qobject_cast<const QRadioButton*>(button) && sameLine(b, f) && gap >= 0 &&
            gap <= kButtonGap && !button->text().isEmpty())
            return labelText(button->text());
    }
    return {};
}

// The titled group box the field stands in, as its child or drawn around it.
QString groupTitle(const QWidget* window, const QRect& f, const Surroundings& around) {
    for (const QGroupBox* group : around.groups)
        if (!group->title().isEmpty() && placeIn(window, group).contains(f))
            return labelText(group->title());
    return {};
}

// Names `field`; a label that names it becomes its buddy, which the accessibility bus reports
// as the field's label (on Linux the name of a drop-down list is its text, its label that).
void nameField(const QWidget* window, QWidget* field, const Surroundings& around) {
    const QRect f = placeIn(window, field);
    const bool list = fieldKind(field) == Field::List;
    const QString choices = list ? QString() : radioChoices(window, f, around);
    if (!choices.isEmpty()) {
        field->setAccessibleName(choices);
        return;
    }
    if (QLabel* label = const_cast<QLabel*>(besideLabel(window, f, list, around))) {
        field->setAccessibleName(labelText(label->text()));
        if (label->parentWidget() == field->parentWidget() && !label->buddy())
            label->setBuddy(field);
        return;
    }
    for (const QString& name : {list ? QString() : besideButton(window, f, around),
                                groupTitle(window, f, around), field->toolTip()}) {
        if (!name.isEmpty()) {
            field->setAccessibleName(name);
            return;
        }
    }
    // A DataWindow says its own title where it shows one.
    if (list && !field->inherits("platform::DataWindowControl"))
        field->setAccessibleName(window->windowTitle());
}

}  // namespace

void nameControl(QWidget* control, const QString& name) {
    control->setObjectName(name);
    control->setAccessibleDescription(name);
}

void nameFieldsByLabels(QWidget* window) {
    Surroundings around;
    // A static text the pointer drags (a splitter bar) labels nothing.
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (!label->isHidden() && !label->text().trimmed().isEmpty() &&
            !label->testAttribute(Qt::WA_SetCursor))
            around.labels.append(label);
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (!button->isHidden())
            around.buttons.append(button);
    around.groups = window->findChildren<const QGroupBox*>();
    // Shown controls first, so that a hidden one standing in the same place takes no label.
    QList<QWidget*> controls = window->findChildren<QWidget*>();
    std::stable_partition(controls.begin(), controls.end(),
                          [](const QWidget* control) { return !control->isHidden(); });
    for (QWidget* control : controls) {
        if (!control->accessibleName().isEmpty() || inPopup(control, window))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            if (button->text().isEmpty())
                button->setAccessibleName(button->toolTip());
        } else if (fieldKind(control) != Field::None &&
                   !qobject_cast<const QAbstractSpinBox*>(control->parentWidget()) &&
                   !qobject_cast<const QComboBox*>(control->parentWidget())) {
            nameField(window, control, around);
        }
    }
}

}  // namespace platform
