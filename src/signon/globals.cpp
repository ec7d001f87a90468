#include "signon/globals.h"

#include <memory>

Globals::Globals() {
    platform::setMessage(&message);
}

Globals::~Globals() {
    platform::setMessage(nullptr);
}

std::array<QString, 20> Globals::emptyTexts() {
    std::array<QString, 20> texts;
    texts.fill(QStringLiteral(""));
    return texts;
}

Globals& globals() {
    static Globals instance;
    return instance;
}

// Rebuilt in place, so references to globals() and its members stay valid.
void resetGlobals() {
    Globals& instance = globals();
    std::destroy_at(&instance);
    std::construct_at(&instance);
}
