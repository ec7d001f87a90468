#pragma once

#include <QIcon>
#include <QString>

namespace platform {

// The picture of our own that stands for a stock picture name of the run-time, for the toolbar
// ("Help!", "Exit!", "Custom065!", ...) and for a tree view's picture list ("Custom039!",
// "Tables!", "SelectTable!", "Custom053!", "Custom052!", small item pictures). Each name of the
// table gets a drawing of its own, so buttons and tree levels differ; any other name gets its
// first letter on a plain tile.
QIcon stockPicture(const QString& name);

}  // namespace platform
