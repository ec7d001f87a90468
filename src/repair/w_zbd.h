#pragma once

#include <QPointer>

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class DataWindowControl;
class GbkTextEditor;
}  // namespace platform

// The warranty card: the company name and the shop's warranty terms from zbd.txt in the
// program directory, with the date of printing; the terms are edited in the program's own GBK
// text editor and reloaded by "刷新".
class w_zbd : public platform::Window {
    Q_OBJECT
  public:
    // At most this many bytes of the card file are shown.
    static constexpr qint64 maxBytes = 32765;

    w_zbd();

    void open() override;
    void cb_5_clicked();
    void cb_4_clicked();
    void cb_1_clicked();
    void cb_2_clicked();
    void cb_3_clicked();

    platform::CommandButton* cb_5;
    platform::CommandButton* cb_4;
    platform::CommandButton* cb_1;
    platform::CommandButton* cb_2;
    platform::CommandButton* cb_3;
    platform::DataWindowControl* dw_1;

  private:
    void loadCard();
    QString cardFile() const;

    QPointer<platform::GbkTextEditor> editor_;
};
