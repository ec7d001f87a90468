#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QKeySequence;
class QMenu;

namespace platform {

class MdiFrame;

// The run-time's menu object: a menu bar, one of its drop-down menus, a cascading submenu or a
// menu item. Each owns the menu objects of its Item list, in the order shown; separators (Text
// "-") are items of their own and count in the positions. A menu bar is shown on a frame by
// FrameMenu.
class Menu : public QObject {
    Q_OBJECT
  public:
    // Appends the new menu object to the Item list of `parent` when one is given.
    explicit Menu(const QString& name, Menu* parent = nullptr);
    ~Menu() override;

    // A new item at the end of this menu's Item list with its properties set in the run-time's
    // order: text, shortcut, toolbar picture, toolbar text.
    Menu* append(const QString& name, const QString& text, int shortcut = 0,
                 const QString& toolbarItemName = {}, const QString& toolbarItemText = {});

    // The caption. A top-level menu's "&" marks its access key; an item's shortcut label
    // follows a tab ("电脑配件报价\tF8").
    QString text() const;
    void setText(const QString& text);

    // The Windows virtual-key code of the key, plus 256 with Ctrl; 0 = none. The combination
    // chooses the item while the frame carrying the menu is active.
    int shortcut() const;
    void setShortcut(int shortcut);

    // The stock picture of the item's toolbar button; empty = no button.
    QString toolbarItemName() const;
    void setToolbarItemName(const QString& name);
    // The button's text, shown as its tip.
    QString toolbarItemText() const;
    void setToolbarItemText(const QString& text);

    // On when created. Switching an item off switches off its toolbar button and its shortcut;
    // a menu switched off cannot be opened.
    bool enabled() const;
    void setEnabled(bool on);

    bool isSeparator() const;

    // The Item list.
    const QList<Menu*>& items() const;
    // The menu object at 1-based positions down the Item lists: {4, 2, 4} is item 4 of the
    // submenu at 4.2. Null when a position is out of range.
    Menu* item(const QList<int>& positions) const;
    // The menu object of that name below this one, or null.
    Menu* findItem(const QString& name) const;

    // The frame whose menu bar this menu (or the bar it belongs to) is, or null.
    MdiFrame* frame() const;

    // The entry of the item in its menu and of its shortcut; triggering it chooses the item
    // (ignored while it is switched off).
    QAction* action() const;
    // The button of the item on a toolbar; it follows the item's state.
    QAction* toolbarAction() const;
    // The drop-down of a menu that has items; null for a plain item.
    QMenu* popup() const;

    // The key combination of a stored shortcut value; empty for 0 or a value that names no key.
    static QKeySequence keys(int shortcut);

  signals:
    // The item was chosen from its menu, by its shortcut or by its toolbar button.
    void clicked();

  private:
    void addItem(Menu* item);

    QString text_;
    int shortcut_ = 0;
    QString toolbarItemName_;
    QString toolbarItemText_;
    QList<Menu*> items_;
    QAction* action_;
    QAction* toolbarAction_;
    QMenu* popup_ = nullptr;
};

}  // namespace platform
