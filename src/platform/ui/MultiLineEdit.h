#pragma once

#include <QPlainTextEdit>

namespace platform {

// A multi-line edit whose modified event is raised once per change, when the operator has
// changed the text and leaves the field. Text set by the program does not count as a change.
class MultiLineEdit : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit MultiLineEdit(const QString& name, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

  signals:
    void modified();

  protected:
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace platform
