#include "platform/ui/Tab.h"

#include <QTabBar>

namespace platform {

Tab::Tab(const QString& name, QWidget* parent) : QTabWidget(parent) {
    setObjectName(name);
    connect(this, &QTabWidget::currentChanged, this, &Tab::pageShown);
}

// Qt has moved the focus into the new page before it tells of the change, and only when the
// focus was on the page left; a focus outside the pages stays where the operator put it.
void Tab::pageShown(int index) {
    const QWidget* page = widget(index);
    const QWidget* focused = window()->focusWidget();
    if (page && focused && page->isAncestorOf(focused))
        tabBar()->setFocus(Qt::TabFocusReason);
}

}  // namespace platform
