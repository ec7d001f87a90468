#pragma once

#include <QPoint>
#include <QString>

class QWidget;

namespace testsupport {

// Types `text` into `field` key by key as the operator would; unlike QTest::keyClicks it also
// types Chinese characters.
void typeText(QWidget* field, const QString& text);
// Clicks `point` of `surface` as the windowing system delivers it: to the visible child widget
// under the point (an editor standing there, say), else to `surface` itself.
void clickAt(QWidget* surface, QPoint point);

}  // namespace testsupport
