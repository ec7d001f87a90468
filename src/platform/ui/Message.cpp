#include "platform/ui/Message.h"

namespace platform {

namespace {

Message* installed = nullptr;

}  // namespace

Message& message() {
    static Message builtIn;
    return installed ? *installed : builtIn;
}

void setMessage(Message* message) {
    installed = message;
}

}  // namespace platform
