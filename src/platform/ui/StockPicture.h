#pragma once

#include <QIcon>
#include <QString>

namespace platform {

// The picture of our own that stands for a stock picture name of the run-time ("Help!",
// "Exit!", "Custom065!", ...). Each name of the table gets a drawing of its own, so the
// toolbar buttons differ; any other name gets its first letter on a plain tile.
QIcon stockPicture(const QString& name);

}  // namespace platform
