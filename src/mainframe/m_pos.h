#pragma once

#include "platform/ui/Menu.h"

// A reduced menu bar: the quotation, password, transfer, printer, re-login, help, About and
// exit items of the frame's menu, with Ctrl+X for exit. No rights code switches its items.
class m_pos : public platform::Menu {
    Q_OBJECT
  public:
    m_pos();

  private:
    void create_m_1();
    void create_m_2();
    void create_m_7();
};
