#pragma once

#include <QString>

namespace platform {

// The program builds paths the Windows way, with "\" as separator; these accept both separators
// and return paths with "/".

// `path` with every "\" turned into "/".
QString localPath(const QString& path);

// `dir` + "\" + `name` as the program writes it: exactly one separator between the two, also when
// `dir` is the root or ends in a separator. An empty `dir` leaves `name` relative.
QString joinPath(const QString& dir, const QString& name);

// The process's working directory, without a trailing separator unless it is the root.
QString currentDirectory();

// Makes `dir` the working directory; false when it does not exist or cannot be entered.
bool setCurrentDirectory(const QString& dir);

// True when `path` names an existing file (not a directory).
bool fileExists(const QString& path);

}  // namespace platform
