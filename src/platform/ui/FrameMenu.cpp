#include "platform/ui/FrameMenu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "platform/ui/ControlName.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/Menu.h"

namespace platform {

FrameMenu* FrameMenu::attach(MdiFrame* frame, Menu* menu) {
    delete of(frame);
    return new FrameMenu(frame, menu);
}

FrameMenu* FrameMenu::of(const MdiFrame* frame) {
    return frame->findChild<FrameMenu*>(QString(), Qt::FindDirectChildrenOnly);
}

FrameMenu::FrameMenu(MdiFrame* frame, Menu* menu)
    : QObject(frame), frame_(frame), menu_(menu), menuBar_(new QMenuBar), toolBar_(new QToolBar) {
    menu->setParent(this);
    menuBar_->setObjectName(QStringLiteral("menubar"));
    toolBar_->setObjectName(QStringLiteral("toolbar"));
    frame->mainWindow()->setMenuBar(menuBar_);
    frame->mainWindow()->addToolBar(Qt::TopToolBarArea, toolBar_);
    buildMenuBar();
    buildToolBar(menu);
    // The button that shows the toolbar's buttons beyond its end, when the frame is narrow.
    if (auto* more = toolBar_->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(QStringLiteral("更多工具按钮"));
    addShortcuts(menu);
    if (QMenu* list = windowMenu())
        connect(list, &QMenu::aboutToShow, this, &FrameMenu::updateWindowList);
    qApp->installEventFilter(this);
}

// When the frame itself goes, its main window (and with it the bar and the toolbar) is gone
// already; only a menu replaced on a living frame takes them down here.
FrameMenu::~FrameMenu() {
    clearWindowList();
    delete menuBar_.data();
    delete toolBar_.data();
}

Menu* FrameMenu::menu() const {
    return menu_;
}

QMenuBar* FrameMenu::menuBar() const {
    return menuBar_;
}

QToolBar* FrameMenu::toolBar() const {
    return toolBar_;
}

QMenu* FrameMenu::windowMenu() const {
    const QList<Menu*>& menus = menu_->items();
    return menus.size() < 2 ? nullptr : menus[menus.size() - 2]->popup();
}

void FrameMenu::buildMenuBar() {
    for (Menu* top : menu_->items())
        menuBar_->addAction(top->action());
}

void FrameMenu::buildToolBar(Menu* menu) {
    for (Menu* item : menu->items()) {
        if (!item->toolbarItemName().isEmpty()) {
            toolBar_->addAction(item->toolbarAction());
            auto* button =
                qobject_cast<QToolButton*>(toolBar_->widgetForAction(item->toolbarAction()));
            nameControl(button, item->objectName());
            // A button with only a picture is said as its menu item reads.
            if (item->toolbarItemText().isEmpty())
                button->setAccessibleName(
                    item->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')));
            // A submenu's button opens the submenu.
            if (item->popup()) {
                button->setMenu(item->popup());
                button->setPopupMode(QToolButton::InstantPopup);
            }
        }
        buildToolBar(item);
    }
}

void FrameMenu::addShortcuts(Menu* menu) {
    for (Menu* item : menu->items()) {
        if (item->shortcut() != 0) {
            frame_->addAction(item->action());
            shortcutActions_.append(item->action());
        }
        addShortcuts(item);
    }
}

void FrameMenu::updateWindowList() {
    clearWindowList();
    QMenu* list = windowMenu();
    const QList<Window*> sheets = frame_->sheets();
    if (!list || sheets.isEmpty())
        return;
    QMdiSubWindow* active = frame_->mdiArea()->activeSubWindow();
    windowList_.append(list->addSeparator());
    int number = 1;
    for (Window* sheet : sheets) {
        QString title = sheet->windowTitle();
        title.replace(QLatin1Char('&'), QLatin1String("&&"));
        auto* entry = new QAction(QStringLiteral("&%1 %2").arg(number++).arg(title), this);
        entry->setCheckable(true);
        entry->setChecked(active && active->widget() == sheet);
        connect(entry, &QAction::triggered, this,
                [frame = frame_, sheet = QPointer<Window>(sheet)] {
                    if (sheet)
                        frame->activateSheet(sheet);
                });
        list->addAction(entry);
        windowList_.append(entry);
    }
}

void FrameMenu::clearWindowList() {
    for (const QPointer<QAction>& entry : windowList_)
        delete entry.data();
    windowList_.clear();
}

// The frame's accelerators come before the focused control, as they did on Windows: a sheet's
// edit field does not keep Ctrl+K to itself while an enabled item has that shortcut.
bool FrameMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != frame_)
        return false;
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    for (QAction* action : shortcutActions_) {
        if (action->isEnabled() && action->shortcut() == pressed) {
            event->ignore();
            return true;
        }
    }
    return false;
}

}  // namespace platform
