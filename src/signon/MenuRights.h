#pragma once

#include <QList>
#include <QString>

namespace platform {
class Menu;
}

// A menu item's place: its 1-based positions down the Item lists, {4, 2, 4} being item 4 of
// the submenu at 4.2. Separators count.
using MenuPosition = QList<int>;

// The frame's menu instance (the global m_new of the menus): the menu sets it when it is
// created, and it turns null when that menu is destroyed.
platform::Menu* frameMenuInstance();
void setFrameMenuInstance(platform::Menu* menu);

// The 31 items of the frame's menu that at least one rights code switches off.
QList<MenuPosition> restrictedItems();

// The rights pass of the frame's opening: the items the rights code `qx` does not allow are
// switched off, nothing is switched on. The codes are "1", "5", "3", "2" and "9", compared
// exactly; any other value, the empty one included, changes nothing and returns false.
bool switchOffByRights(platform::Menu* menu, const QString& qx);

// The re-login's pass: every restricted item on, then off as switchOffByRights does; for an
// unknown code every restricted item stays off and the result is false.
bool reapplyRights(platform::Menu* menu, const QString& qx);
