#pragma once

#include <functional>

#include <QString>

namespace platform {

class Window;

// Window classes by name, as the run-time opened a window by its class name. Each subsystem
// registers its windows; the menus open them by name without linking to them.
class WindowRegistry {
  public:
    using Factory = std::function<Window*()>;

    static void add(const QString& className, Factory factory);
    static void remove(const QString& className);
    static bool contains(const QString& className);
    // A new window of that class named after it, or null when the name is not registered.
    static Window* create(const QString& className);
    // An open window of that class, or null.
    static Window* findOpen(const QString& className);
};

inline void registerWindow(const QString& className, WindowRegistry::Factory factory) {
    WindowRegistry::add(className, std::move(factory));
}

}  // namespace platform
