#include "platform/sys/Host.h"

#include <QtGlobal>

namespace platform {

namespace {
Host* currentHost = nullptr;
}

bool Host::print(const PrintRequest&) {
    return false;
}

QString Host::printerName() {
    return {};
}

bool Host::hasPrinter() {
    return !printerName().isEmpty();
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
