#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;

namespace platform {

class MdiFrame;
class Menu;

// A menu bar shown on an MDI frame, as the run-time shows a window's menu: the top-level menus
// on the frame's menu bar, one toolbar button per item with a toolbar picture (in menu order,
// on one bar), the items' shortcuts as accelerators of the frame that take precedence over the
// focused control, and the list of open sheets at the end of the next-to-last top-level menu.
class FrameMenu : public QObject {
    Q_OBJECT
  public:
    // Gives `frame` the menu bar `menu`, replacing the one it had; the frame owns the menu from
    // then on and destroys it when it goes.
    static FrameMenu* attach(MdiFrame* frame, Menu* menu);
    // The menu bar `frame` carries, or null.
    static FrameMenu* of(const MdiFrame* frame);

    Menu* menu() const;
    QMenuBar* menuBar() const;
    QToolBar* toolBar() const;
    // The top-level menu that lists the open sheets; null when the bar has fewer than two.
    QMenu* windowMenu() const;

    // Lists the open sheets at the end of the window menu: a separator and one entry per sheet
    // titled "&1 title", the active one checked. Runs whenever the window menu opens.
    void updateWindowList();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    FrameMenu(MdiFrame* frame, Menu* menu);
    ~FrameMenu() override;

    void buildMenuBar();
    void buildToolBar(Menu* menu);
    void addShortcuts(Menu* menu);
    void clearWindowList();

    MdiFrame* frame_;
    Menu* menu_;
    QPointer<QMenuBar> menuBar_;
    QPointer<QToolBar> toolBar_;
    QList<QAction*> shortcutActions_;
    QList<QPointer<QAction>> windowList_;
};

}  // namespace platform
