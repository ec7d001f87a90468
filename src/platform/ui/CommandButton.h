#pragma once

#include <QPushButton>

namespace platform {

// A command button. It is never a default button, but Enter presses it while it has the focus,
// as Space does. triggerClicked() runs its clicked handlers as the run-time's
// TriggerEvent(clicked!) does, whether or not the button is enabled.
class CommandButton : public QPushButton {
    Q_OBJECT
  public:
    CommandButton(const QString& name, const QString& text, QWidget* parent = nullptr);

    void triggerClicked();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Disabled or hidden while it has the focus, the button hands the focus to its window rather
    // than to the next control: a button there would take the next Enter the operator meant for
    // this one.
    bool focusNextPrevChild(bool next) override;
    void hideEvent(QHideEvent* event) override;

  private:
    bool letFocusGo();
};

}  // namespace platform
