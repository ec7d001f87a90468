#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QVariant>

#include <memory>

#include "platform/dw/ColumnDefinition.h"

class QWidget;

namespace platform {

// The in-place editor of one item, made for the column's edit style: a line edit that refuses
// typing past the column's limit in GBK bytes (masked for a password column), an edit mask with
// or without spin buttons, a drop-down list over the choices (typing allowed when the column
// allows it), radio buttons over the code table, or a check box with the column's two values.
// It reports what the operator types or chooses as the text the DataWindow takes.
class CellEditor : public QObject {
    Q_OBJECT

  public:
    // `choices` are what a drop-down offers: the code table of a drop-down list, the rows of a
    // drop-down DataWindow.
    CellEditor(const ColumnDefinition& column, const QList<CodeTableEntry>& choices,
               QWidget* parent);
    ~CellEditor() override;

    QWidget* widget() const;
    // Shows the item's value, without raising edited.
    void show(const QVariant& value);
    // The press at `point` (editor pixels) that made the item current, for the editors a press
    // acts on: a check box toggles, a radio button choice under the point is picked. False
    // when the press changes nothing.
    bool pressAt(QPoint point);
    // Typed text stands as the column's text is drawn (numbers to the right).
    void setAlignment(Qt::Alignment alignment);

  signals:
    // The operator changed the text: the data value of a choice, else the typed text.
    void edited(const QString& text);
    // The operator picked a choice (list entry, radio button, check box): it takes effect now.
    void chosen();

  private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace platform
