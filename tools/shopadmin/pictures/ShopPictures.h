#pragma once

#include <QImage>
#include <QString>

namespace shopadmin {

// The program's own pictures, drawn with QPainter. The sizes are those at which the windows show
// them: a picture control "at its own size" of 146 x 128 units is 32 x 32 pixels.
class ShopPictures {
  public:
    static QImage login();      // login.BMP: an operator, 32 x 32
    static QImage key();        // key.BMP: a key, 32 x 32
    static QImage setup();      // Setup.JPG: a computer with monitor and tower, 59 x 52
    static QImage computer();   // dn1.ico: the window icon, 32 x 32 with transparency
    static QImage noPicture();  // wu.jpg: the part picture placeholder "无图片", 400 x 300
    static QImage speaker();    // sound.JPG: the speak-the-amount button's loudspeaker, 16 x 16

    // Writes the six files into `dir` under their names; false with `error` set on failure.
    static bool writeAll(const QString& dir, QString* error);
};

}  // namespace shopadmin
