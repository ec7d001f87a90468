#include "platform/sys/Host.h"

#include <QtGlobal>

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>

namespace platform {

namespace {

Host* currentHost = nullptr;

struct KeptBox {
    QString title;
    QString text;
    Icon icon;
};

// Terminals simulated on threads hold and release at the same time.
std::atomic<int> holds = 0;
std::mutex keptBoxesMutex;
std::deque<KeptBox> keptBoxes;

std::optional<KeptBox> takeKeptBox() {
    const std::lock_guard lock(keptBoxesMutex);
    if (keptBoxes.empty())
        return std::nullopt;
    KeptBox box = keptBoxes.front();
    keptBoxes.pop_front();
    return box;
}

}  // namespace

int Host::messageBox(const QString& title, const QString& text, Icon icon, Buttons buttons,
                     int defaultButton) {
    if (buttons == Buttons::OK && holds > 0) {
        const std::lock_guard lock(keptBoxesMutex);
        keptBoxes.push_back({title, text, icon});
        return 1;
    }
    showKeptBoxes();
    return showMessageBox(title, text, icon, buttons, defaultButton);
}

// A kept box may open a hold and end it while it shows; the boxes kept meanwhile follow it.
void Host::showKeptBoxes() {
    while (const std::optional<KeptBox> box = takeKeptBox())
        showMessageBox(box->title, box->text, box->icon, Buttons::OK, 1);
}

MessageHold::~MessageHold() {
    *this = false;
}

MessageHold& MessageHold::operator=(bool held) {
    if (held == held_)
        return *this;
    held_ = held;
    if ((holds += held ? 1 : -1) > 0)
        return *this;
    if (currentHost != nullptr) {
        currentHost->showKeptBoxes();
    } else {
        const std::lock_guard lock(keptBoxesMutex);
        keptBoxes.clear();
    }
    return *this;
}

void Host::databaseWaiting(int) {}

void Host::databaseWaitEnded() {}

void Host::refuseStart() {
    exitStatus_ = 1;
}

int Host::exitStatus() const {
    return exitStatus_;
}

QString printToFilePrinterName() {
    return QStringLiteral("打印到PDF文件");
}

PrintResult Host::print(const PrintRequest&) {
    return {false, QStringLiteral("没有打印系统")};
}

QString Host::printerName() {
    return {};
}

PrintTarget Host::printTarget() {
    return printerName().isEmpty() ? PrintTarget::None : PrintTarget::Printer;
}

QString Host::noPrinterReason() {
    return QStringLiteral("本机没有设置打印机");
}

QString Host::printFolder() {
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

bool hasHost() {
    return currentHost != nullptr;
}

}  // namespace platform
