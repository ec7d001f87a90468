#include "platform/ui/WindowRegistry.h"

#include <QHash>

#include "platform/ui/Window.h"

namespace platform {

namespace {

QHash<QString, WindowRegistry::Factory>& factories() {
    static QHash<QString, WindowRegistry::Factory> table;
    return table;
}

}  // namespace

void WindowRegistry::add(const QString& className, Factory factory) {
    factories().insert(className, std::move(factory));
}

void WindowRegistry::remove(const QString& className) {
    factories().remove(className);
}

bool WindowRegistry::contains(const QString& className) {
    return factories().contains(className);
}

Window* WindowRegistry::create(const QString& className) {
    const auto it = factories().constFind(className);
    if (it == factories().constEnd())
        return nullptr;
    Window* window = (*it)();
    if (window)
        window->setClassName(className);
    return window;
}

Window* WindowRegistry::findOpen(const QString& className) {
    const QList<Window*> open = Window::openWindows();
    for (Window* window : open) {
        if (window->className() == className && window->kind() != WindowType::MdiSheet)
            return window;
    }
    return nullptr;
}

}  // namespace platform
