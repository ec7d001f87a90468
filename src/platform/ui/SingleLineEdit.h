#pragma once

#include <QLineEdit>

namespace platform {

// A single-line edit with the run-time's modified event: raised once per change, when the
// operator has changed the text and then presses Enter or leaves the field. Text set or cleared
// by the program does not count as a change and drops one the operator had pending.
class SingleLineEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit SingleLineEdit(const QString& name, QWidget* parent = nullptr);

    // Password style: typed characters are masked.
    void setPassword(bool on);

    // Whether the operator changed the text since the last modified event or program change.
    bool isChanged() const;
    void setChanged(bool changed);

  signals:
    void modified();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void raiseModified();

    bool changed_ = false;
    // Between the operator's textEdited and the textChanged that follows it.
    bool editing_ = false;
};

}  // namespace platform
