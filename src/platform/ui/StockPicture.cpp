#include "platform/ui/StockPicture.h"

#include <cmath>
#include <functional>

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace platform {

namespace {

using Drawing = std::function<void(QPainter&)>;

// A drawing and the square grid it is made on: toolbar pictures on 24 x 24, a tree item's
// pictures on 16 x 16, its own size; both are rendered at 32 x 32 pixels.
struct StockDrawing {
    int grid;
    Drawing draw;
};

constexpr int toolbarGrid = 24;
constexpr int treeGrid = 16;
constexpr int pixels = 32;

void tile(QPainter& p, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(1, 1, 22, 22), 4, 4);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

void arrangeIcons(QPainter& p) {
    tile(p, QColor(52, 101, 164));
    p.setBrush(Qt::white);
    for (int x : {5, 13})
        for (int y : {5, 13})
            p.drawRect(QRectF(x, y, 6, 6));
}

void person(QPainter& p) {
    tile(p, QColor(78, 154, 6));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 8.5), 3.5, 3.5);
    p.drawChord(QRectF(5, 13, 14, 14), 0, 180 * 16);
}

void wrench(QPainter& p) {
    tile(p, QColor(206, 92, 0));
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 17), QPointF(14, 10));
    p.setPen(QPen(Qt::white, 2));
    p.drawArc(QRectF(12, 4, 8, 8), 200 * 16, 290 * 16);
}

void key(QPainter& p) {
    tile(p, QColor(196, 160, 0));
    p.drawEllipse(QPointF(8, 12), 3.5, 3.5);
    p.drawLine(QPointF(11.5, 12), QPointF(20, 12));
    p.drawLine(QPointF(17, 12), QPointF(17, 15.5));
    p.drawLine(QPointF(20, 12), QPointF(20, 15.5));
}

void transfer(QPainter& p) {
    tile(p, QColor(117, 80, 123));
    p.drawLine(QPointF(5, 9), QPointF(19, 9));
    p.drawPolyline(QPolygonF({QPointF(15, 5.5), QPointF(19, 9), QPointF(15, 12.5)}));
    p.drawLine(QPointF(5, 15), QPointF(19, 15));
    p.drawPolyline(QPolygonF({QPointF(9, 11.5), QPointF(5, 15), QPointF(9, 18.5)}));
}

void gear(QPainter& p) {
    tile(p, QColor(85, 87, 83));
    p.save();
    p.translate(12, 12);
    for (int i = 0; i < 8; ++i) {
        p.drawLine(QPointF(0, -6), QPointF(0, -8.5));
        p.rotate(45);
    }
    p.restore();
    p.drawEllipse(QPointF(12, 12), 5.5, 5.5);
    p.drawEllipse(QPointF(12, 12), 2, 2);
}

void tableLines(QPainter& p, const QColor& colour) {
    tile(p, colour);
    p.drawRect(QRectF(5, 5, 14, 14));
    p.drawLine(QPointF(5, 9.5), QPointF(19, 9.5));
    p.drawLine(QPointF(5, 14.5), QPointF(19, 14.5));
    p.drawLine(QPointF(10, 5), QPointF(10, 19));
}

void printer(QPainter& p) {
    tile(p, QColor(32, 74, 135));
    p.drawRect(QRectF(8, 4.5, 8, 5));
    p.drawRoundedRect(QRectF(4.5, 9.5, 15, 7), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 14, 8, 5.5));
}

void star(QPainter& p) {
    tile(p, QColor(204, 0, 0));
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 8.5 : 3.6;
        const double angle = (i * 36 - 90) * 3.14159265358979 / 180;
        points << QPointF(12 + radius * std::cos(angle), 12.5 + radius * std::sin(angle));
    }
    p.setBrush(Qt::white);
    p.drawPolygon(points);
}

void dataWindow(QPainter& p) {
    tile(p, QColor(52, 101, 164));
    p.drawRect(QRectF(4.5, 5, 15, 14));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 5, 15, 3));
    p.drawLine(QPointF(7, 12), QPointF(17, 12));
    p.drawLine(QPointF(7, 15.5), QPointF(17, 15.5));
}

void pipeline(QPainter& p) {
    tile(p, QColor(6, 152, 154));
    p.drawEllipse(QRectF(3.5, 6, 6, 12));
    p.drawEllipse(QRectF(14.5, 6, 6, 12));
    p.drawLine(QPointF(9.5, 12), QPointF(14.5, 12));
    p.drawPolyline(QPolygonF({QPointF(12, 9.5), QPointF(14.5, 12), QPointF(12, 14.5)}));
}

void barChart(QPainter& p) {
    tile(p, QColor(143, 89, 2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5, 13, 3.5, 6));
    p.drawRect(QRectF(10.5, 8, 3.5, 11));
    p.drawRect(QRectF(16, 5, 3.5, 14));
}

void eraser(QPainter& p) {
    tile(p, QColor(173, 127, 168));
    p.save();
    p.translate(12, 12);
    p.rotate(-45);
    p.drawRect(QRectF(-8, -3.5, 16, 7));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(-8, -3.5, 5, 7));
    p.restore();
}

void help(QPainter& p) {
    tile(p, QColor(52, 101, 164));
    p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
    QPainterPath hook;
    hook.moveTo(9, 9.5);
    hook.cubicTo(9, 5.5, 15.5, 5.5, 15, 9.5);
    hook.cubicTo(14.7, 12, 12, 11.5, 12, 14.5);
    p.drawPath(hook);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 17.3), 0.9, 0.9);
}

void picture(QPainter& p) {
    tile(p, QColor(78, 154, 6));
    p.drawRect(QRectF(4.5, 5.5, 15, 13));
    p.drawPolyline(QPolygonF(
        {QPointF(5, 17), QPointF(10, 11), QPointF(13, 14.5), QPointF(15.5, 12), QPointF(19, 16)}));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(15.5, 8.8), 1.4, 1.4);
}

void exitDoor(QPainter& p) {
    tile(p, QColor(164, 0, 0));
    p.drawPolyline(QPolygonF({QPointF(13, 7), QPointF(13, 4.5), QPointF(5, 4.5), QPointF(5, 19.5),
                              QPointF(13, 19.5), QPointF(13, 17)}));
    p.drawLine(QPointF(9, 12), QPointF(20, 12));
    p.drawPolyline(QPolygonF({QPointF(16.5, 8.5), QPointF(20, 12), QPointF(16.5, 15.5)}));
}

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

void itemTable(QPainter& p, const QColor& head) {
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
    itemTable(p, QColor(114, 159, 207));
}

// A product type in the category window: the table with a pointer on it.
void selectTable(QPainter& p) {
    itemTable(p, QColor(138, 226, 52));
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

const QHash<QString, StockDrawing>& drawings() {
    static const QHash<QString, StockDrawing> table{
        {QStringLiteral("ArrangeIcons!"), {toolbarGrid, arrangeIcons}},
        {QStringLiteral("Custom065!"), {toolbarGrid, person}},
        {QStringLiteral("Custom014!"), {toolbarGrid, wrench}},
        {QStringLiteral("CreateIndex!"), {toolbarGrid, key}},
        {QStringLiteral("Custom048!"), {toolbarGrid, transfer}},
        {QStringLiteral("Custom026!"), {toolbarGrid, gear}},
        {QStringLiteral("ArrangeTables5!"),
         {toolbarGrid, [](QPainter& p) { tableLines(p, QColor(78, 154, 6)); }}},
        {QStringLiteral("Custom074!"), {toolbarGrid, printer}},
        {QStringLiteral("Custom093!"), {toolbarGrid, star}},
        {QStringLiteral("DataWindow!"), {toolbarGrid, dataWindow}},
        {QStringLiteral("DataPipeline!"), {toolbarGrid, pipeline}},
        {QStringLiteral("ArrangeTables!"), {toolbarGrid, barChart}},
        {QStringLiteral("Clear!"), {toolbarGrid, eraser}},
        {QStringLiteral("Help!"), {toolbarGrid, help}},
        {QStringLiteral("Picture5!"), {toolbarGrid, picture}},
        {QStringLiteral("Exit!"), {toolbarGrid, exitDoor}},
        {QStringLiteral("Custom039!"), {treeGrid, computer}},
        {QStringLiteral("Tables!"), {treeGrid, tables}},
        {QStringLiteral("SelectTable!"), {treeGrid, selectTable}},
        {QStringLiteral("Custom053!"), {treeGrid, folder}},
        {QStringLiteral("Custom052!"), {treeGrid, part}},
    };
    return table;
}

void letterTile(QPainter& p, const QString& name) {
    tile(p, QColor(136, 138, 133));
    QFont font = p.font();
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(0, 0, toolbarGrid, toolbarGrid), Qt::AlignCenter, name.left(1).toUpper());
}

}  // namespace

QIcon stockPicture(const QString& name) {
    const auto drawing = drawings().constFind(name);
    const int grid = drawing != drawings().constEnd() ? drawing->grid : toolbarGrid;
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(double(pixels) / grid, double(pixels) / grid);
    if (drawing != drawings().constEnd())
        drawing->draw(painter);
    else
        letterTile(painter, name);
    painter.end();
    return QIcon(pixmap);
}

}  // namespace platform
