#pragma once

#include <QString>

class QWidget;

namespace testsupport {

// Types `text` into `field` key by key as the operator would; unlike QTest::keyClicks it also
// types Chinese characters.
void typeText(QWidget* field, const QString& text);

}  // namespace testsupport
