#pragma once

#include <QString>

namespace platform {

// The path of a file the layouts name relative to the working directory (".\Setup.JPG"):
// backslashes become slashes, and when no file has exactly that name a file whose name differs
// only in letter case is taken, since the names were written for a case-blind file system.
// Empty when no such file exists.
QString findProgramFile(const QString& name);

}  // namespace platform
