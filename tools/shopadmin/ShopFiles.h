#pragma once

#include <QString>
#include <QStringList>

namespace shopadmin {

// The files the program reads from its shop folder: its pictures (drawn at build time), its
// help and the recordings of the spoken amount (resources/sound), compiled into the tool and
// written into each shop it makes.
class ShopFiles {
  public:
    // Names relative to the shop folder: login.BMP, key.BMP, Setup.JPG, dn1.ico, wu.jpg,
    // sound.JPG, pc.html, and sound/rmb.wav with one sound/<character>.wav per character of an
    // amount in capitals.
    static QStringList names();
    // Writes every file into `dir` (making its sound folder), replacing files of the same name;
    // false with `error` set when one cannot be written.
    static bool copyTo(const QString& dir, QString& error);
};

}  // namespace shopadmin
