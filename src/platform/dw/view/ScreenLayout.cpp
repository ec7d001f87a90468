#include "platform/dw/view/ScreenLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/dw/DataWindow.h"
#include "platform/dw/print/ObjectPainter.h"

namespace platform {

namespace {

int pixels(qreal value) {
    return static_cast<int>(std::lround(value));
}

}  // namespace

ScreenLayout::ScreenLayout(const DataWindow& dataWindow, const ObjectPainter& painter)
    : dataWindow_(dataWindow), painter_(painter) {}

void ScreenLayout::rebuild() {
    header_ = pixels(painter_.bandHeight(QStringLiteral("header")));
    footer_ = pixels(painter_.bandHeight(QStringLiteral("footer")));
    detail_ = pixels(painter_.bandHeight(QStringLiteral("detail")));
    summary_ = pixels(painter_.bandHeight(QStringLiteral("summary")));
    rows_ = dataWindow_.rowCount();
    width_ = 0;
    for (const DrawObject& object : dataWindow_.definition().objects)
        width_ = std::max(width_, pixels(painter_.rect(object).right()));
    bands_.clear();
    detailTop_.clear();
    rowBottom_.clear();
    line_ = std::max(1, detail_);
    if (!dataWindow_.definition().groups.isEmpty())
        listGroupedBands();
}

int ScreenLayout::bodyHeight() const {
    if (!bands_.empty())
        return bands_.back().y + bands_.back().height;
    return rows_ * detail_ + summary_;
}

void ScreenLayout::listGroupedBands() {
    const int levels = static_cast<int>(dataWindow_.definition().groups.size());
    std::vector<Band> headers(static_cast<size_t>(levels + 1));
    std::vector<Band> trailers(static_cast<size_t>(levels + 1));
    for (int level = 1; level <= levels; ++level) {
        const QString header = QStringLiteral("header.%1").arg(level);
        const QString trailer = QStringLiteral("trailer.%1").arg(level);
        headers[level] = {header, 0, 0, pixels(painter_.bandHeight(header))};
        trailers[level] = {trailer, 0, 0, pixels(painter_.bandHeight(trailer))};
        if (detail_ == 0)
            line_ = std::max({line_, headers[level].height, trailers[level].height});
    }
    int y = 0;
    auto add = [&](const Band& band, int row) {
        if (band.height > 0)
            bands_.push_back({band.band, row, y, band.height});
        y += band.height;
    };
    // A detail band without height (a report that shows only its groups) is never listed.
    const Band detail{QStringLiteral("detail"), 0, 0, detail_};
    detailTop_.assign(static_cast<size_t>(rows_ + 1), -1);
    rowBottom_.assign(static_cast<size_t>(rows_ + 1), -1);
    int starts = rows_ > 0 ? dataWindow_.groupBreak(1) : 0;
    for (int row = 1; row <= rows_; ++row) {
        for (int level = starts; starts > 0 && level <= levels; ++level)
            add(headers[level], row);
        detailTop_[row] = y;
        add(detail, row);
        starts = row < rows_ ? dataWindow_.groupBreak(row + 1) : 1;
        for (int level = levels; starts > 0 && level >= starts; --level)
            add(trailers[level], row);
        rowBottom_[row] = y;
    }
    add({QStringLiteral("summary"), 0, 0, summary_}, rows_);
}

QList<ScreenLayout::Band> ScreenLayout::bandsBetween(int top, int bottom) const {
    QList<Band> found;
    if (!bands_.empty()) {
        auto it = std::upper_bound(bands_.begin(), bands_.end(), top,
                                   [](int y, const Band& band) { return y < band.y; });
        if (it != bands_.begin())
            --it;
        for (; it != bands_.end() && it->y < bottom; ++it) {
            if (it->y + it->height > top)
                found.append(*it);
        }
        return found;
    }
    if (detail_ > 0) {
        const int first = std::max(1, top / detail_ + 1);
        for (int row = first; row <= rows_ && (row - 1) * detail_ < bottom; ++row)
            found.append({QStringLiteral("detail"), row, (row - 1) * detail_, detail_});
    }
    const int summaryTop = rows_ * detail_;
    if (summary_ > 0 && summaryTop < bottom && summaryTop + summary_ > top)
        found.append({QStringLiteral("summary"), rows_, summaryTop, summary_});
    return found;
}

ScreenLayout::Band ScreenLayout::bandAt(int y) const {
    const QList<Band> found = bandsBetween(y, y + 1);
    return found.isEmpty() ? Band{} : found.first();
}

int ScreenLayout::rowTop(int row) const {
    if (row < 1 || row > rows_)
        return -1;
    if (!detailTop_.empty())
        return detailTop_[static_cast<size_t>(row)];
    return (row - 1) * detail_;
}

int ScreenLayout::rowBottom(int row) const {
    if (row < 1 || row > rows_)
        return -1;
    if (!rowBottom_.empty())
        return rowBottom_[static_cast<size_t>(row)];
    return row * detail_;
}

ScreenLayout::Hit ScreenLayout::hitAt(QPoint point, QPoint scroll, int viewHeight) const {
    Hit hit;
    const int x = point.x() + scroll.x();
    const int footerTop = viewHeight - footer_;
    QPoint inBand;
    if (point.y() < header_) {
        hit.band = QStringLiteral("header");
        inBand = QPoint(x, point.y());
    } else if (point.y() >= footerTop) {
        hit.band = QStringLiteral("footer");
        inBand = QPoint(x, point.y() - footerTop);
    } else {
        const int y = point.y() - header_ + scroll.y();
        const Band band = bandAt(y);
        if (band.band.isEmpty())
            return hit;
        hit.band = band.band;
        hit.row = band.band == u"summary" ? 0 : band.row;
        inBand = QPoint(x, y - band.y);
    }
    hit.object = objectAt(hit.band, std::max(hit.row, 1), inBand);
    const DataWindowDefinition& definition = dataWindow_.definition();
    if (hit.object >= 0 && definition.objects[hit.object].kind == DrawObject::Kind::Column) {
        const DrawObject& object = definition.objects[hit.object];
        hit.column =
            definition.columnIndex(object.properties.value(QStringLiteral("column"), object.name));
    }
    return hit;
}

QString ScreenLayout::objectName(const Hit& hit) const {
    const DataWindowDefinition& definition = dataWindow_.definition();
    if (hit.object >= 0 && !definition.objects[hit.object].name.isEmpty())
        return definition.objects[hit.object].name;
    if (hit.column > 0)
        return definition.columns[hit.column - 1].name;
    return QStringLiteral("datawindow");
}

// Drawn objects (texts, rectangles, pictures) are decoration: a column or a button anywhere
// under the point takes the press from them, whichever is drawn on top. Lines take none.
int ScreenLayout::objectAt(const QString& band, int row, QPoint point) const {
    const QList<DrawObject>& objects = dataWindow_.definition().objects;
    int drawn = -1;
    for (int i = static_cast<int>(objects.size()) - 1; i >= 0; --i) {
        const DrawObject& object = objects[i];
        if (object.band != band || object.kind == DrawObject::Kind::Line ||
            !painter_.rect(object).contains(QPointF(point) + QPointF(0.5, 0.5)) ||
            !painter_.isVisible(object, row))
            continue;
        if (object.kind == DrawObject::Kind::Column || object.kind == DrawObject::Kind::Button)
            return i;
        if (drawn < 0)
            drawn = i;
    }
    return drawn;
}

int ScreenLayout::columnObject(int column) const {
    const DataWindowDefinition& definition = dataWindow_.definition();
    for (int i = 0; i < definition.objects.size(); ++i) {
        const DrawObject& object = definition.objects[i];
        if (object.kind == DrawObject::Kind::Column && object.band == u"detail" &&
            definition.columnIndex(
                object.properties.value(QStringLiteral("column"), object.name)) == column)
            return i;
    }
    return -1;
}

}  // namespace platform
