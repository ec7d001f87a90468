#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace shopadmin {

// The files the program reads from its shop folder: its pictures (drawn at build time), its
// help, the recordings of the spoken amount (resources/sound) and the warranty terms, compiled
// into the tool and written into each shop it makes.
class ShopFiles {
  public:
    // Names relative to the shop folder: login.BMP, key.BMP, Setup.JPG, dn1.ico, wu.jpg,
    // sound.JPG, pc.html, sound/rmb.wav with one sound/<character>.wav per character of an
    // amount in capitals, and zbd.txt.
    static QStringList names();
    // The shop edits these (the warranty terms): they are written only where missing.
    static bool isShopsOwn(const QString& name);
    // Writes every file into `dir` (making its sound folder), replacing files of the same name
    // except the shop's own; false with `error` set when one cannot be written.
    static bool copyTo(const QString& dir, QString& error);
    // `shopadmin files DIR`: makes DIR if need be, writes the files and says what it did;
    // returns the exit status.
    static int write(const QString& dir, QTextStream& out, QTextStream& err);
};

}  // namespace shopadmin
