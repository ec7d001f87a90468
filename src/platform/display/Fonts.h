#pragma once

#include <QFont>
#include <QString>

namespace platform {

// The installed family that stands in for a face name of the layouts ("宋体", "隶书", "黑体",
// "楷体_GB2312", "Arial"); an unknown face is returned unchanged.
QString fontFamily(const QString& face);

// A font as the layouts give it: face name and size in points, drawn at 96 dpi.
QFont runtimeFont(const QString& face, int points, bool bold = false);

// Points to pixels at 96 dpi, rounded.
int pointsToPixels(int points);

}  // namespace platform
