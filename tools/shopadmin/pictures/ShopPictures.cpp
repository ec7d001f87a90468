#include "ShopPictures.h"

#include <QDir>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace shopadmin {

namespace {

// The windows' button-face grey, so the opaque pictures sit on the window without a frame.
const QColor kFace(240, 240, 240);
const QColor kScreenTop(70, 150, 230);
const QColor kScreenBottom(25, 75, 160);
const QColor kBezel(70, 78, 88);

QImage opaqueCanvas(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kFace);
    return image;
}

void prepare(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

void drawMonitor(QPainter& painter, const QRectF& bezel, qreal neckWidth, qreal baseWidth,
                 qreal standHeight) {
    const qreal border = bezel.width() / 12.0;
    painter.setPen(QPen(QColor(40, 44, 50), 1.0));
    painter.setBrush(kBezel);
    painter.drawRoundedRect(bezel, border, border);

    const QRectF screen = bezel.adjusted(border, border, -border, -border * 1.6);
    QLinearGradient glass(screen.topLeft(), screen.bottomRight());
    glass.setColorAt(0.0, kScreenTop);
    glass.setColorAt(1.0, kScreenBottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glass);
    painter.drawRect(screen);

    QPainterPath shine;
    shine.moveTo(screen.topLeft());
    shine.lineTo(screen.left() + screen.width() * 0.55, screen.top());
    shine.lineTo(screen.left(), screen.top() + screen.height() * 0.7);
    shine.closeSubpath();
    painter.setBrush(QColor(255, 255, 255, 60));
    painter.drawPath(shine);

    const qreal cx = bezel.center().x();
    const QRectF neck(cx - neckWidth / 2, bezel.bottom(), neckWidth, standHeight * 0.7);
    const QRectF base(cx - baseWidth / 2, neck.bottom(), baseWidth, standHeight * 0.3);
    painter.setBrush(QColor(110, 118, 128));
    painter.drawRect(neck);
    painter.setBrush(kBezel);
    painter.drawRoundedRect(base, 1.0, 1.0);
}

void drawTower(QPainter& painter, const QRectF& box) {
    QLinearGradient side(box.topLeft(), box.topRight());
    side.setColorAt(0.0, QColor(235, 238, 242));
    side.setColorAt(1.0, QColor(190, 196, 204));
    painter.setPen(QPen(QColor(100, 108, 118), 1.0));
    painter.setBrush(side);
    painter.drawRoundedRect(box, 1.5, 1.5);

    painter.setPen(QPen(QColor(120, 128, 138), 1.0));
    for (int slot = 0; slot < 2; ++slot) {
        const qreal y = box.top() + 4 + slot * 4;
        painter.drawLine(QPointF(box.left() + 2.5, y), QPointF(box.right() - 2.5, y));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 190, 80));
    painter.drawEllipse(QPointF(box.center().x(), box.bottom() - 5), 1.6, 1.6);
}

void drawKeyboard(QPainter& painter, const QRectF& area) {
    QPainterPath body;
    body.moveTo(area.left() + 3, area.top());
    body.lineTo(area.right() - 3, area.top());
    body.lineTo(area.right(), area.bottom());
    body.lineTo(area.left(), area.bottom());
    body.closeSubpath();
    painter.setPen(QPen(QColor(90, 96, 106), 1.0));
    painter.setBrush(QColor(214, 218, 224));
    painter.drawPath(body);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(120, 126, 136));
    for (int row = 0; row < 2; ++row) {
        const qreal y = area.top() + 2 + row * 2.5;
        for (qreal x = area.left() + 4 + row; x < area.right() - 4; x += 3) {
            painter.drawRect(QRectF(x, y, 1.8, 1.3));
        }
    }
}

bool save(const QImage& image, const QString& dir, const QString& name, const char* format,
          QString* error) {
    const QString path = QDir(dir).filePath(name);
    if (image.save(path, format, 92)) {
        return true;
    }
    if (error) {
        *error = QStringLiteral("cannot write %1").arg(path);
    }
    return false;
}

}  // namespace

QImage ShopPictures::login() {
    QImage image = opaqueCanvas(32, 32);
    QPainter painter(&image);
    prepare(painter);

    QPainterPath shoulders;
    shoulders.moveTo(3, 32);
    shoulders.cubicTo(3, 22, 9, 18.5, 16, 18.5);
    shoulders.cubicTo(23, 18.5, 29, 22, 29, 32);
    shoulders.closeSubpath();
    QLinearGradient suit(QPointF(0, 18), QPointF(0, 32));
    suit.setColorAt(0.0, QColor(60, 120, 210));
    suit.setColorAt(1.0, QColor(25, 70, 150));
    painter.setPen(QPen(QColor(20, 50, 110), 1.0));
    painter.setBrush(suit);
    painter.drawPath(shoulders);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygonF({{12.5, 19}, {16, 25}, {19.5, 19}}));
    painter.setBrush(QColor(200, 40, 40));
    painter.drawPolygon(QPolygonF({{15.2, 20.5}, {16.8, 20.5}, {16.4, 24}, {15.6, 24}}));

    QRadialGradient skin(QPointF(14.5, 9.5), 7.5);
    skin.setColorAt(0.0, QColor(255, 222, 190));
    skin.setColorAt(1.0, QColor(232, 180, 140));
    painter.setPen(QPen(QColor(140, 95, 60), 0.8));
    painter.setBrush(skin);
    painter.drawEllipse(QPointF(16, 11), 6.2, 6.8);

    QPainterPath hair;
    hair.moveTo(9.6, 11);
    hair.cubicTo(8.5, 1.5, 23.5, 1.5, 22.4, 11);
    hair.cubicTo(20.5, 7.8, 11.5, 7.8, 9.6, 11);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(50, 40, 35));
    painter.drawPath(hair);
    return image;
}

QImage ShopPictures::key() {
    QImage image = opaqueCanvas(32, 32);
    QPainter painter(&image);
    prepare(painter);
    painter.translate(16, 16);
    painter.rotate(45);

    QPainterPath bow;
    bow.addEllipse(QPointF(-8.5, 0), 6.5, 6.5);
    QPainterPath blade;
    blade.addRect(QRectF(-2.5, -1.7, 16.5, 3.4));
    blade.addRect(QRectF(8.5, 1.5, 2.2, 4.0));
    blade.addRect(QRectF(11.8, 1.5, 2.2, 3.0));
    QPainterPath shape = bow.united(blade);
    shape.addEllipse(QPointF(-10, 0), 2.4, 2.4);
    shape.setFillRule(Qt::OddEvenFill);

    QLinearGradient gold(QPointF(0, -6), QPointF(0, 6));
    gold.setColorAt(0.0, QColor(255, 226, 120));
    gold.setColorAt(0.5, QColor(228, 172, 40));
    gold.setColorAt(1.0, QColor(170, 118, 20));
    painter.setPen(QPen(QColor(110, 75, 10), 0.9));
    painter.setBrush(gold);
    painter.drawPath(shape);
    return image;
}

QImage ShopPictures::setup() {
    QImage image = opaqueCanvas(59, 52);
    QPainter painter(&image);
    prepare(painter);
    drawTower(painter, QRectF(44.5, 8.5, 12, 36));
    drawMonitor(painter, QRectF(2.5, 3.5, 38, 28), 6, 18, 6);
    drawKeyboard(painter, QRectF(3.5, 42.5, 37, 7));
    return image;
}

QImage ShopPictures::computer() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    prepare(painter);
    drawMonitor(painter, QRectF(1.5, 2.5, 29, 21), 5, 16, 6);
    return image;
}

QImage ShopPictures::noPicture() {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(QColor(246, 246, 246));
    QPainter painter(&image);
    prepare(painter);

    painter.setPen(QPen(QColor(200, 200, 200), 2.0, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(8, 8, 384, 284));

    const QRectF frame(140, 60, 120, 90);
    const QColor mark(176, 176, 176);
    painter.setPen(QPen(mark, 4.0));
    painter.drawRoundedRect(frame, 8, 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mark);
    painter.drawEllipse(QPointF(225, 88), 10, 10);
    painter.drawPolygon(QPolygonF({{150, 140}, {185, 95}, {210, 125}, {225, 110}, {250, 140}}));

    painter.setPen(QPen(QColor(220, 70, 70), 6.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(128, 160), QPointF(272, 50));

    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(34);
    painter.setFont(font);
    painter.setPen(QColor(128, 128, 128));
    painter.drawText(QRectF(0, 175, 400, 60), Qt::AlignCenter, QStringLiteral("无图片"));
    return image;
}

QImage ShopPictures::speaker() {
    QImage image = opaqueCanvas(16, 16);
    QPainter painter(&image);
    prepare(painter);

    painter.setPen(QPen(QColor(40, 44, 50), 0.8));
    painter.setBrush(QColor(70, 78, 88));
    painter.drawPolygon(
        QPolygonF({{1.5, 5.5}, {4.5, 5.5}, {8.5, 2}, {8.5, 14}, {4.5, 10.5}, {1.5, 10.5}}));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(25, 75, 160), 1.3, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(6.5, 5, 5, 6), -60 * 16, 120 * 16);
    painter.drawArc(QRectF(5.5, 2.5, 9, 11), -60 * 16, 120 * 16);
    return image;
}

bool ShopPictures::writeAll(const QString& dir, QString* error) {
    return save(login(), dir, QStringLiteral("login.BMP"), "BMP", error) &&
           save(key(), dir, QStringLiteral("key.BMP"), "BMP", error) &&
           save(setup(), dir, QStringLiteral("Setup.JPG"), "JPG", error) &&
           save(computer(), dir, QStringLiteral("dn1.ico"), "ICO", error) &&
           save(noPicture(), dir, QStringLiteral("wu.jpg"), "JPG", error) &&
           save(speaker(), dir, QStringLiteral("sound.JPG"), "JPG", error);
}

}  // namespace shopadmin
