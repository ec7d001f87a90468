#include "platform/dw/view/TabNeighbour.h"

#include <QWidget>

namespace platform {

namespace {

// The window or MDI sheet whose controls Tab cycles through.
QWidget* tabScope(QWidget* control) {
    QWidget* scope = control;
    while (!scope->isWindow() && scope->windowType() != Qt::SubWindow && scope->parentWidget())
        scope = scope->parentWidget();
    return scope;
}

bool takesTab(QWidget* widget, QWidget* scope) {
    return (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() && widget->isEnabled() &&
           widget->isVisibleTo(scope);
}

}  // namespace

QWidget* tabNeighbour(QWidget* control, bool next) {
    QWidget* scope = tabScope(control);
    for (QWidget* widget = control;;) {
        widget = next ? widget->nextInFocusChain() : widget->previousInFocusChain();
        if (!widget || widget == control)
            return nullptr;
        if (!control->isAncestorOf(widget) && scope->isAncestorOf(widget) &&
            takesTab(widget, scope))
            return widget;
    }
}

}  // namespace platform
