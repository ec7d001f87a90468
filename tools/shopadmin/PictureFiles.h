#pragma once

#include <QString>
#include <QStringList>

namespace shopadmin {

// The program's pictures, drawn at build time and compiled into the tool.
class PictureFiles {
  public:
    // login.BMP, key.BMP, Setup.JPG, dn1.ico, wu.jpg.
    static QStringList names();
    // Writes every picture into `dir`, replacing files of the same name; false with `error` set
    // when one cannot be written.
    static bool copyTo(const QString& dir, QString& error);
};

}  // namespace shopadmin
