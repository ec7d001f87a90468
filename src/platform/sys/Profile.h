#pragma once

#include <QString>

namespace platform {

// The run-time's profile (INI) functions. `file` may use "\" or "/" as separator; a name without
// a directory is taken relative to the working directory at the moment of the call. Section and
// key names match without regard to letter case and surrounding blanks.

// The value of `key` in `section` of `file`, without surrounding blanks; `defaultValue` (without
// trailing blanks) when the file, the section or the key is missing.
QString profileString(const QString& file, const QString& section, const QString& key,
                      const QString& defaultValue);

// Writes `value` to `key` in `section` of `file` in GBK, creating the key, section or file when
// missing and keeping every other line of the file and its line ends (see ProfileFile). Returns
// 1, or -1 when the file cannot be written or the value holds a line break or a character GBK
// cannot hold; the file is then unchanged.
int setProfileString(const QString& file, const QString& section, const QString& key,
                     const QString& value);

}  // namespace platform
