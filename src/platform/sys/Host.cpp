#include "platform/sys/Host.h"

#include <QtGlobal>

#include <deque>

namespace platform {

namespace {

Host* currentHost = nullptr;

struct KeptBox {
    QString title;
    QString text;
    Icon icon;
};

int holds = 0;
std::deque<KeptBox> keptBoxes;

}  // namespace

int Host::messageBox(const QString& title, const QString& text, Icon icon, Buttons buttons,
                     int defaultButton) {
    if (buttons == Buttons::OK && holds > 0) {
        keptBoxes.push_back({title, text, icon});
        return 1;
    }
    showKeptBoxes();
    return showMessageBox(title, text, icon, buttons, defaultButton);
}

// A kept box may open a hold and end it while it shows; the boxes kept meanwhile follow it.
void Host::showKeptBoxes() {
    while (!keptBoxes.empty()) {
        const KeptBox box = keptBoxes.front();
        keptBoxes.pop_front();
        showMessageBox(box.title, box.text, box.icon, Buttons::OK, 1);
    }
}

MessageHold::~MessageHold() {
    *this = false;
}

MessageHold& MessageHold::operator=(bool held) {
    if (held == held_)
        return *this;
    held_ = held;
    holds += held ? 1 : -1;
    if (holds > 0)
        return *this;
    if (currentHost != nullptr)
        currentHost->showKeptBoxes();
    else
        keptBoxes.clear();
    return *this;
}

bool Host::print(const PrintRequest&) {
    return false;
}

QString Host::printerName() {
    return {};
}

Host& host() {
    if (currentHost == nullptr) {
        qFatal("platform::host() called before platform::setHost()");
    }
    return *currentHost;
}

void setHost(Host* host) {
    currentHost = host;
}

}  // namespace platform
