#pragma once

#include <QIcon>
#include <QString>

namespace platform {

// The picture of our own for a stock picture name in a tree view's picture list: small item
// pictures for "Custom039!", "Tables!", "SelectTable!", "Custom053!" and "Custom052!"; any
// other name is the toolbar's stockPicture.
QIcon treePicture(const QString& name);

}  // namespace platform
