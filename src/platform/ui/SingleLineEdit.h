#pragma once

#include <QLineEdit>

namespace platform {

// A single-line edit with the run-time's modified event: raised once per change, when the
// operator has changed the text and then presses Enter or leaves the field. Text set by the
// program does not count as a change.
class SingleLineEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit SingleLineEdit(const QString& name, QWidget* parent = nullptr);

    // Password style: typed characters are masked.
    void setPassword(bool on);

  signals:
    void modified();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void raiseModified();
};

}  // namespace platform
