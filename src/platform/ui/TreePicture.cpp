#include "platform/ui/TreePicture.h"

#include <functional>

#include <QHash>
#include <QPainter>
#include <QPixmap>

#include "platform/ui/StockPicture.h"

namespace platform {

namespace {

using Drawing = std::function<void(QPainter&)>;

// Drawn on a 16 x 16 grid, the size of a tree item's picture, at twice the resolution.
constexpr int grid = 16;
constexpr int pixels = 32;

const QColor outline(60, 60, 60);

void pen(QPainter& p, const QColor& colour, double width = 1) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// The root: a computer, the shop's whole stock.
void computer(QPainter& p) {
    pen(p, outline);
    p.setBrush(QColor(220, 228, 240));
    p.drawRoundedRect(QRectF(1.5, 2.5, 13, 9), 1, 1);
    p.setBrush(QColor(52, 101, 164));
    p.drawRect(QRectF(3, 4, 10, 6));
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(QRectF(6, 11.5, 4, 1.5));
    p.drawRoundedRect(QRectF(3.5, 13, 9, 1.5), 0.5, 0.5);
}

void table(QPainter& p, const QColor& head) {
    pen(p, outline);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setBrush(head);
    p.drawRect(QRectF(1.5, 2.5, 13, 3));
    p.drawLine(QPointF(1.5, 9.5), QPointF(14.5, 9.5));
    p.drawLine(QPointF(6, 5.5), QPointF(6, 13.5));
}

// A product type.
void tables(QPainter& p) {
    table(p, QColor(114, 159, 207));
}

// A product type in the category window: the table with a pointer on it.
void selectTable(QPainter& p) {
    table(p, QColor(138, 226, 52));
    pen(p, outline);
    p.setBrush(QColor(252, 233, 79));
    p.drawPolygon(
        QPolygonF({QPointF(8.5, 7), QPointF(8.5, 15), QPointF(10.5, 13), QPointF(12, 15.5),
                   QPointF(13.2, 14.8), QPointF(11.8, 12.4), QPointF(14.5, 12)}));
}

// A part category: a folder.
void folder(QPainter& p) {
    pen(p, QColor(143, 89, 2));
    p.setBrush(QColor(252, 175, 62));
    p.drawPolygon(QPolygonF({QPointF(1.5, 4), QPointF(6, 4), QPointF(7.5, 5.5), QPointF(14.5, 5.5),
                             QPointF(14.5, 13.5), QPointF(1.5, 13.5)}));
    p.setBrush(QColor(253, 210, 130));
    p.drawRect(QRectF(1.5, 7, 13, 6.5));
}

// A third-level category: a part on a board.
void part(QPainter& p) {
    pen(p, QColor(46, 52, 54));
    for (double x : {5.0, 8.0, 11.0}) {
        p.drawLine(QPointF(x, 1.5), QPointF(x, 3.5));
        p.drawLine(QPointF(x, 12.5), QPointF(x, 14.5));
    }
    for (double y : {5.0, 8.0, 11.0}) {
        p.drawLine(QPointF(1.5, y), QPointF(3.5, y));
        p.drawLine(QPointF(12.5, y), QPointF(14.5, y));
    }
    p.setBrush(QColor(78, 154, 6));
    p.drawRoundedRect(QRectF(3.5, 3.5, 9, 9), 1, 1);
    p.setBrush(QColor(186, 189, 182));
    p.drawRect(QRectF(6, 6, 4, 4));
}

const QHash<QString, Drawing>& drawings() {
    static const QHash<QString, Drawing> table{
        {QStringLiteral("Custom039!"), computer},      {QStringLiteral("Tables!"), tables},
        {QStringLiteral("SelectTable!"), selectTable}, {QStringLiteral("Custom053!"), folder},
        {QStringLiteral("Custom052!"), part},
    };
    return table;
}

}  // namespace

QIcon treePicture(const QString& name) {
    const auto drawing = drawings().constFind(name);
    if (drawing == drawings().constEnd())
        return stockPicture(name);
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(double(pixels) / grid, double(pixels) / grid);
    (*drawing)(painter);
    painter.end();
    return QIcon(pixmap);
}

}  // namespace platform
