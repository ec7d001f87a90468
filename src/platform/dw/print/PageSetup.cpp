#include "platform/dw/print/PageSetup.h"

#include "platform/dw/DataWindow.h"
#include "platform/dw/print/ReportUnits.h"

namespace platform {

namespace {

constexpr qreal defaultMargin = 24;

// The run-time's paper numbers (those of the Windows printer drivers).
QPageSize paperOf(const QString& code) {
    switch (code.trimmed().toInt()) {
        case 1:
            return QPageSize(QPageSize::Letter);
        case 5:
            return QPageSize(QPageSize::Legal);
        case 8:
            return QPageSize(QPageSize::A3);
        case 11:
            return QPageSize(QPageSize::A5);
        case 13:
            return QPageSize(QPageSize::JisB5);
        default:
            return QPageSize(QPageSize::A4);
    }
}

}  // namespace

PageSetup PageSetup::of(const DataWindow& dataWindow) {
    const DataWindowDefinition& definition = dataWindow.definition();
    const PropertyMap& properties = definition.properties;
    const ReportUnits units(definition);
    PageSetup setup;
    setup.paper = paperOf(properties.value(QStringLiteral("Print.Paper.Size"), {}));
    if (properties.value(QStringLiteral("Print.Orientation"), {}).trimmed() == u"1")
        setup.orientation = QPageLayout::Landscape;
    const auto margin = [&](const QString& side, bool horizontal) {
        const QString path = QStringLiteral("Print.Margin.") + side;
        if (!properties.contains(path))
            return defaultMargin;
        return horizontal ? units.x(properties, path, 0) : units.y(properties, path, 0);
    };
    setup.margins =
        QMarginsF(margin(QStringLiteral("Left"), true), margin(QStringLiteral("Top"), false),
                  margin(QStringLiteral("Right"), true), margin(QStringLiteral("Bottom"), false));
    return setup;
}

QSizeF PageSetup::pageSize() const {
    const QSizeF portrait = paper.sizePixels(96);
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

QRectF PageSetup::printable() const {
    return QRectF(QPointF(0, 0), pageSize()).marginsRemoved(margins);
}

QPageLayout PageSetup::pageLayout() const {
    return QPageLayout(paper, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace platform
