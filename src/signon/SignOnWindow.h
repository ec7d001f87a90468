#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class Picture;
class SingleLineEdit;
class StaticText;
}  // namespace platform

// What the sign-on window and the re-login dialog have in common: the code and password
// fields with their labels and pictures, OK and Cancel, at the same places; the operator
// lookup; the messages both show. Each window keeps its own event scripts.
class SignOnWindow : public platform::Window {
    Q_OBJECT
  public:
    // The window's key event, raised for every key pressed in it.
    virtual void key(int key) = 0;
    // The password entered: triggers cb_1's clicked event, one attempt like a press of OK.
    void sle_2_modified();

    platform::Picture* p_3;
    platform::CommandButton* cb_2;
    platform::CommandButton* cb_1;
    platform::StaticText* st_2;
    platform::StaticText* st_1;
    platform::SingleLineEdit* sle_2;
    platform::SingleLineEdit* sle_1;
    platform::Picture* p_2;
    platform::Picture* p_1;

  protected:
    // The operator's row; a column is empty when there is no row, the value is NULL or the
    // query fails, as signing on treats all three alike.
    struct OperatorRow {
        QString name;
        QString password;
        QString qx;
    };

    enum class CodeEntry { Empty, Unknown, Known };
    enum class Attempt { Accepted, Refused, GaveUp };

    SignOnWindow();

    // A blue label in the window's font, for the texts a window adds to the shared ones.
    platform::StaticText* blueLabel(const QString& name, const QString& text);
    // sle_1 modified, for both windows: `code` (trimmed) is looked up into `row`. An empty code
    // shows the code message; an unknown one also counts an attempt and empties the field; a
    // known one puts the operator's name into the field and moves on to the password.
    CodeEntry enterCode(const QString& code, OperatorRow& row);
    // cb_1 clicked, for both windows: counts the attempt, compares the typed password with
    // `storedPassword` and refuses a wrong one. Above three attempts it compares nothing and
    // closes the window with the password message.
    Attempt attempt(const QString& storedPassword);

    void keyPressEvent(QKeyEvent* event) override;

  private:
    void createControls();
    static OperatorRow readOperator(const QString& code);
    static void showCodeMessage();
    static void showPasswordMessage();
    // A wrong password: two beeps, the field emptied, the message, the field focused again.
    void refusePassword();
};
