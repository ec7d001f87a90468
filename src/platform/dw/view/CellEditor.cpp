#include "platform/dw/view/CellEditor.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QResizeEvent>

#include <algorithm>

#include "platform/dw/ExpressionValue.h"
#include "platform/dw/print/RadioChoices.h"
#include "platform/dw/view/GbkLimitValidator.h"
#include "platform/dw/view/MaskEditor.h"

namespace platform {

namespace {

QString textOf(const QVariant& value) {
    return value.isNull() ? QString() : ExpressionValue::toText(value);
}

// The choice whose data value is `value`; -1 when there is none.
int choiceOf(const QList<CodeTableEntry>& choices, const QVariant& value) {
    const QString text = textOf(value);
    for (int i = 0; i < choices.size(); ++i) {
        if (textOf(choices[i].data) == text)
            return i;
    }
    return -1;
}

// A check box that takes a press anywhere in its item, as the item is drawn.
class ItemCheckBox : public QCheckBox {
  public:
    using QCheckBox::QCheckBox;

  protected:
    bool hitButton(const QPoint& point) const override { return rect().contains(point); }
};

// The radio buttons of a code table, each where the column draws its choice.
class ChoiceRow : public QWidget {
  public:
    ChoiceRow(const QList<CodeTableEntry>& choices, QWidget* parent)
        : QWidget(parent), choices_(choices) {}

    // The choice drawn at `point`; -1 for none.
    int choiceAt(QPoint point) const {
        const QList<RadioChoice> placed = radioChoices(font(), choices_, rect());
        for (int i = 0; i < placed.size(); ++i) {
            if (placed[i].area().contains(QPointF(point) + QPointF(0.5, 0.5)))
                return i;
        }
        return -1;
    }

  protected:
    void resizeEvent(QResizeEvent*) override { place(); }
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange)
            place();
    }

  private:
    // A button is wider than the drawn choice by its style's indicator: it reaches into the
    // gap before the next choice.
    void place() {
        const QList<RadioChoice> placed = radioChoices(font(), choices_, rect());
        const QList<QRadioButton*> buttons = findChildren<QRadioButton*>();
        for (int i = 0; i < buttons.size() && i < placed.size(); ++i) {
            const QRect area = placed[i].area().toAlignedRect();
            buttons[i]->setGeometry(
                area.left(), 0, std::max(area.width(), buttons[i]->sizeHint().width()), height());
        }
    }

    QList<CodeTableEntry> choices_;
};

}  // namespace

struct CellEditor::Private {
    Private(CellEditor& owner, const ColumnDefinition& definition,
            const QList<CodeTableEntry>& offered)
        : q(owner), column(definition), choices(offered) {}

    CellEditor& q;
    ColumnDefinition column;
    QList<CodeTableEntry> choices;
    QPointer<QWidget> widget;
    QLineEdit* line = nullptr;
    MaskEditor* mask = nullptr;
    QComboBox* list = nullptr;
    QButtonGroup* radios = nullptr;
    QCheckBox* check = nullptr;

    void makeLine(QWidget* parent) {
        line = new QLineEdit(parent);
        line->setFrame(false);
        if (column.editLimit() > 0)
            line->setValidator(new GbkLimitValidator(column.editLimit(), line));
        if (column.edit.password)
            line->setEchoMode(QLineEdit::Password);
        connect(line, &QLineEdit::textEdited, &q, &CellEditor::edited);
        widget = line;
    }

    void makeMask(QWidget* parent) {
        mask = new MaskEditor(column.edit.mask, column.edit.spin, parent);
        connect(mask, &MaskEditor::edited, &q, &CellEditor::edited);
        widget = mask;
    }

    // The data value of a typed text that names a choice, else the text itself.
    QString dataOfTyped(const QString& text) const {
        for (const CodeTableEntry& choice : choices) {
            if (choice.display == text)
                return textOf(choice.data);
        }
        return text;
    }

    void makeList(QWidget* parent) {
        list = new QComboBox(parent);
        list->setFrame(false);
        for (const CodeTableEntry& choice : choices)
            list->addItem(choice.display);
        list->setEditable(column.edit.allowEdit);
        if (list->lineEdit()) {
            if (column.editLimit() > 0)
                list->lineEdit()->setValidator(
                    new GbkLimitValidator(column.editLimit(), list->lineEdit()));
            connect(list->lineEdit(), &QLineEdit::textEdited, &q,
                    [this](const QString& text) { emit q.edited(dataOfTyped(text)); });
        }
        connect(list, &QComboBox::activated, &q, [this](int index) {
            emit q.edited(textOf(choices.value(index).data));
            emit q.chosen();
        });
        widget = list;
    }

    void makeRadios(QWidget* parent) {
        auto* box = new ChoiceRow(column.edit.codeTable, parent);
        radios = new QButtonGroup(box);
        for (int i = 0; i < column.edit.codeTable.size(); ++i) {
            auto* button = new QRadioButton(column.edit.codeTable[i].display, box);
            radios->addButton(button, i);
            if (i == 0)
                box->setFocusProxy(button);
        }
        connect(radios, &QButtonGroup::idClicked, &q, [this](int id) {
            emit q.edited(textOf(column.edit.codeTable.value(id).data));
            emit q.chosen();
        });
        widget = box;
    }

    void makeCheck(QWidget* parent) {
        check = new ItemCheckBox(parent);
        connect(check, &QCheckBox::clicked, &q, [this](bool on) {
            emit q.edited(textOf(on ? column.edit.checkedValue : column.edit.uncheckedValue));
            emit q.chosen();
        });
        widget = check;
    }
};

CellEditor::CellEditor(const ColumnDefinition& column, const QList<CodeTableEntry>& choices,
                       QWidget* parent)
    : QObject(parent), d(std::make_unique<Private>(*this, column, choices)) {
    switch (column.edit.kind) {
        case EditStyle::Kind::Edit:
            d->makeLine(parent);
            break;
        case EditStyle::Kind::EditMask:
            d->makeMask(parent);
            break;
        case EditStyle::Kind::DropDownList:
        case EditStyle::Kind::DropDownDataWindow:
            d->makeList(parent);
            break;
        case EditStyle::Kind::RadioButtons:
            d->makeRadios(parent);
            break;
        case EditStyle::Kind::CheckBox:
            d->makeCheck(parent);
            break;
    }
    d->widget->setAutoFillBackground(true);
    d->widget->setObjectName(column.name);
    d->widget->setAccessibleDescription(column.name);
}

// The widget may be inside one of its own event handlers: it goes once that has returned. A
// list's window gives up its focus now: destroyed later, it would tell the input method that
// nothing has the focus while the next item's editor has it, and that item's first key would
// skip the input method.
CellEditor::~CellEditor() {
    if (d->list)
        d->list->view()->clearFocus();
    if (d->widget) {
        d->widget->hide();
        d->widget->deleteLater();
    }
}

QWidget* CellEditor::widget() const {
    return d->widget;
}

void CellEditor::setAlignment(Qt::Alignment alignment) {
    if (d->line)
        d->line->setAlignment(alignment);
    else if (d->mask)
        d->mask->setAlignment(alignment);
}

bool CellEditor::pressAt(QPoint point) {
    if (d->check) {
        d->check->click();
        return true;
    }
    if (!d->radios)
        return false;
    QAbstractButton* button =
        d->radios->button(static_cast<ChoiceRow*>(d->widget.data())->choiceAt(point));
    if (button)
        button->click();
    return button != nullptr;
}

void CellEditor::show(const QVariant& value) {
    if (d->line) {
        const std::optional<QString> shown = d->column.edit.displayOf(value);
        d->line->setText(shown && !d->column.edit.codeTable.isEmpty() ? *shown : textOf(value));
    } else if (d->mask) {
        d->mask->setText(textOf(value));
    } else if (d->list) {
        const int index = choiceOf(d->choices, value);
        d->list->setCurrentIndex(index);
        if (index < 0 && d->list->isEditable())
            d->list->setEditText(textOf(value));
    } else if (d->radios) {
        const int index = choiceOf(d->column.edit.codeTable, value);
        if (QAbstractButton* button = d->radios->button(index)) {
            button->setChecked(true);
        } else if (QAbstractButton* checked = d->radios->checkedButton()) {
            d->radios->setExclusive(false);
            checked->setChecked(false);
            d->radios->setExclusive(true);
        }
    } else if (d->check) {
        d->check->setChecked(!value.isNull() &&
                             textOf(value) == textOf(d->column.edit.checkedValue));
    }
}

}  // namespace platform
