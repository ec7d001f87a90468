#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CheckBox;
class CommandButton;
class EditMask;
class Picture;
class SingleLineEdit;
class StaticText;
}  // namespace platform

// The settings of the printed sheets, kept in section "other" of pb.ini: the footer line, five
// warranty-note lines and whether they print, the tax rate and the company logo. Read when the
// dialog opens, written together by "确定".
class w_footer : public platform::Window {
    Q_OBJECT

  public:
    w_footer();
    ~w_footer() override;

    void open() override;
    void cb_1_clicked();
    void cb_2_clicked();
    void cb_3_clicked();

    platform::StaticText* st_1;
    platform::SingleLineEdit* sle_0;
    platform::StaticText* st_3;
    platform::CheckBox* cbx_1;
    platform::StaticText* st_10;
    platform::EditMask* em_1;
    platform::StaticText* st_9;
    QList<platform::StaticText*> st_4_to_8;
    platform::SingleLineEdit* sle_1;
    platform::SingleLineEdit* sle_2;
    platform::SingleLineEdit* sle_3;
    platform::SingleLineEdit* sle_4;
    platform::SingleLineEdit* sle_5;
    platform::StaticText* st_11;
    platform::SingleLineEdit* sle_6;
    platform::CommandButton* cb_3;
    platform::Picture* p_1;
    platform::StaticText* st_12;
    platform::CommandButton* cb_1;
    platform::CommandButton* cb_2;

  private:
    void createControls();
    QList<platform::SingleLineEdit*> noteLines() const;
    QString pbIni() const;
    // True when em_1 holds a number from 0 to 100; otherwise says so and keeps the focus there.
    bool taxRateAccepted();
};
