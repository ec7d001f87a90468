#include "platform/ui/Menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "platform/ui/MdiFrame.h"
#include "platform/ui/StockPicture.h"

namespace platform {

namespace {

constexpr int ctrl = 256;

// Virtual-key codes of digits and letters equal Qt's key codes; F1 to F24 are 0x70 to 0x87.
int qtKey(int virtualKey) {
    if ((virtualKey >= 0x30 && virtualKey <= 0x39) || (virtualKey >= 0x41 && virtualKey <= 0x5A))
        return virtualKey;
    if (virtualKey >= 0x70 && virtualKey <= 0x87)
        return Qt::Key_F1 + (virtualKey - 0x70);
    return 0;
}

}  // namespace

Menu::Menu(const QString& name, Menu* parent)
    : QObject(parent), action_(new QAction(this)), toolbarAction_(new QAction(this)) {
    setObjectName(name);
    action_->setObjectName(name);
    action_->setShortcutContext(Qt::WindowShortcut);
    toolbarAction_->setObjectName(name);
    connect(action_, &QAction::triggered, this, &Menu::clicked);
    connect(toolbarAction_, &QAction::triggered, action_, &QAction::trigger);
    if (parent)
        parent->addItem(this);
}

// A menu that is being destroyed is no longer a Menu when its items go, so only an item
// deleted on its own leaves its menu's Item list.
Menu::~Menu() {
    if (auto* owner = qobject_cast<Menu*>(parent()))
        owner->items_.removeOne(this);
    delete popup_;
}

Menu* Menu::append(const QString& name, const QString& text, int shortcut,
                   const QString& toolbarItemName, const QString& toolbarItemText) {
    auto* item = new Menu(name, this);
    item->setText(text);
    if (shortcut != 0)
        item->setShortcut(shortcut);
    if (!toolbarItemName.isEmpty())
        item->setToolbarItemName(toolbarItemName);
    if (!toolbarItemText.isEmpty())
        item->setToolbarItemText(toolbarItemText);
    return item;
}

QString Menu::text() const {
    return text_;
}

void Menu::setText(const QString& text) {
    text_ = text;
    // A separator with a text would be drawn as a titled section.
    action_->setText(isSeparator() ? QString() : text);
    action_->setSeparator(isSeparator());
    if (popup_)
        popup_->setTitle(text);
}

int Menu::shortcut() const {
    return shortcut_;
}

void Menu::setShortcut(int shortcut) {
    shortcut_ = shortcut;
    action_->setShortcut(keys(shortcut));
}

QString Menu::toolbarItemName() const {
    return toolbarItemName_;
}

void Menu::setToolbarItemName(const QString& name) {
    toolbarItemName_ = name;
    toolbarAction_->setIcon(name.isEmpty() ? QIcon() : stockPicture(name));
}

QString Menu::toolbarItemText() const {
    return toolbarItemText_;
}

void Menu::setToolbarItemText(const QString& text) {
    toolbarItemText_ = text;
    toolbarAction_->setText(text);
}

bool Menu::enabled() const {
    return action_->isEnabled();
}

void Menu::setEnabled(bool on) {
    action_->setEnabled(on);
    toolbarAction_->setEnabled(on);
}

bool Menu::isSeparator() const {
    return text_ == QLatin1String("-");
}

const QList<Menu*>& Menu::items() const {
    return items_;
}

Menu* Menu::item(const QList<int>& positions) const {
    const Menu* menu = this;
    for (int position : positions) {
        if (position < 1 || position > menu->items_.size())
            return nullptr;
        menu = menu->items_[position - 1];
    }
    return const_cast<Menu*>(menu);
}

Menu* Menu::findItem(const QString& name) const {
    return findChild<Menu*>(name);
}

MdiFrame* Menu::frame() const {
    for (QObject* owner = parent(); owner; owner = owner->parent()) {
        if (auto* frame = qobject_cast<MdiFrame*>(owner))
            return frame;
    }
    return nullptr;
}

QAction* Menu::action() const {
    return action_;
}

QAction* Menu::toolbarAction() const {
    return toolbarAction_;
}

QMenu* Menu::popup() const {
    return popup_;
}

QKeySequence Menu::keys(int shortcut) {
    if (shortcut <= 0 || shortcut >= 2 * ctrl)
        return {};
    const int key = qtKey(shortcut % ctrl);
    if (key == 0)
        return {};
    const Qt::KeyboardModifiers modifiers = shortcut >= ctrl ? Qt::ControlModifier : Qt::NoModifier;
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(key)));
}

void Menu::addItem(Menu* item) {
    items_.append(item);
    if (!popup_) {
        popup_ = new QMenu;
        popup_->setObjectName(objectName());
        popup_->setTitle(text_);
        // Separators standing together are each shown, as the menu lists them.
        popup_->setSeparatorsCollapsible(false);
        action_->setMenu(popup_);
    }
    popup_->addAction(item->action_);
}

}  // namespace platform
