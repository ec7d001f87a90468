#include "platform/ui/Open.h"

#include "platform/sys/Host.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/Message.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRegistry.h"

namespace platform {

namespace {

void activate(Window* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

void open(Window* window) {
    window->runOpen();
    if (window->isClosed())
        return;
    if (window->kind() == WindowType::Response)
        host().runModal(window);
    else
        activate(window);
}

bool open(const QString& className) {
    if (Window* existing = WindowRegistry::findOpen(className)) {
        activate(existing);
        return true;
    }
    Window* window = WindowRegistry::create(className);
    if (!window)
        return false;
    open(window);
    return true;
}

Window* openSheet(Window* sheet, MdiFrame* frame) {
    if (!frame)
        frame = MdiFrame::current();
    if (!frame) {
        delete sheet;
        return nullptr;
    }
    if (Window* existing = frame->findSheet(sheet->className()); existing && existing != sheet) {
        delete sheet;
        frame->activateSheet(existing);
        return existing;
    }
    frame->addSheet(sheet);
    sheet->runOpen();
    if (sheet->isClosed())
        return nullptr;
    frame->activateSheet(sheet);
    return sheet;
}

Window* openSheet(const QString& className, MdiFrame* frame) {
    if (!frame)
        frame = MdiFrame::current();
    if (!frame || !WindowRegistry::contains(className))
        return nullptr;
    if (Window* existing = frame->findSheet(className)) {
        frame->activateSheet(existing);
        return existing;
    }
    Window* sheet = WindowRegistry::create(className);
    return sheet ? openSheet(sheet, frame) : nullptr;
}

void openWithParm(Window* window, const QString& parm) {
    message().stringParm = parm;
    open(window);
}

void openWithParm(Window* window, double parm) {
    message().doubleParm = parm;
    open(window);
}

void openWithParm(Window* window, QObject* parm) {
    message().powerObjectParm = parm;
    open(window);
}

bool closeWithReturn(Window* window, const QString& value) {
    message().stringParm = value;
    return window->close();
}

bool closeWithReturn(Window* window, double value) {
    message().doubleParm = value;
    return window->close();
}

bool closeWithReturn(Window* window, QObject* value) {
    message().powerObjectParm = value;
    return window->close();
}

}  // namespace platform
