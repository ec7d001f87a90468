#pragma once

#include "platform/ui/Menu.h"

// The frame's menu bar: seven menus through which every working window is reached, and the
// toolbar made of their items. Creating it makes it the frame's menu instance (m_new), which
// the rights passes switch by position.
class m_new : public platform::Menu {
    Q_OBJECT
  public:
    m_new();

  private:
    void create_m_1();
    void create_m_2();
    void create_m_3();
    void create_m_4();
    void create_m_4_2(platform::Menu* m_4);
    void create_m_5();
    void create_m_6();
    void create_m_7();
};
