#include "platform/sys/Host.h"

#include <QtGlobal>

namespace platform {

namespace {
Host* currentHost = nullptr;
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
