#pragma once

#include <functional>

#include <QString>

#include "platform/ui/MdiFrame.h"
#include "platform/ui/Window.h"

// Windows whose events record what happened, for the window tests.
class RecordingWindow : public platform::Window {
  public:
    RecordingWindow(platform::WindowType type, const QString& className) : platform::Window(type) {
        setClassName(className);
    }

    void open() override {
        ++opens;
        visibleAtOpen = isVisible();
        if (onOpen)
            onOpen(this);
    }
    int closequery() override {
        ++closequeries;
        return refuseClose ? 1 : 0;
    }
    void onClose() override { ++closes; }

    int opens = 0;
    int closequeries = 0;
    int closes = 0;
    bool visibleAtOpen = false;
    bool refuseClose = false;
    std::function<void(RecordingWindow*)> onOpen;
};

class RecordingFrame : public platform::MdiFrame {
  public:
    int closequery() override {
        ++closequeries;
        return refuseClose ? 1 : 0;
    }

    int closequeries = 0;
    bool refuseClose = false;
};

// Runs the deletions that closed windows scheduled.
void processDeferredDeletes();
