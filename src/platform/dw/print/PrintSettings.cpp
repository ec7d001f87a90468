#include "platform/dw/print/PrintSettings.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

#include "platform/dw/DataWindow.h"

namespace platform {

namespace {

// A property's text; empty when it has no value ("?").
QString property(const DataWindow& dataWindow, const char* path) {
    const QString value =
        dataWindow.getProperty(QStringLiteral("DataWindow.") + QLatin1String(path));
    return value == u"?" || value == u"!" ? QString() : value;
}

// "n" or "a-b" with a <= b; false for anything else.
bool readPart(const QString& part, int& first, int& last) {
    const QStringList ends = part.split(u'-');
    if (ends.size() > 2)
        return false;
    bool okFirst = false;
    bool okLast = false;
    first = ends.first().trimmed().toInt(&okFirst);
    last = ends.last().trimmed().toInt(&okLast);
    return okFirst && okLast && first <= last;
}

}  // namespace

PrintSettings PrintSettings::of(const DataWindow& dataWindow) {
    PrintSettings settings;
    settings.copies = std::max(1, property(dataWindow, "Print.Copies").trimmed().toInt());
    settings.collate =
        property(dataWindow, "Print.Collate").trimmed().compare(u"no", Qt::CaseInsensitive) != 0;
    settings.pageRange = property(dataWindow, "Print.Page.Range").trimmed();
    settings.rangeInclude = property(dataWindow, "Print.Page.RangeInclude").trimmed().toInt();
    settings.filename = property(dataWindow, "Print.Filename").trimmed();
    settings.documentName = property(dataWindow, "Print.DocumentName").trimmed();
    return settings;
}

QList<int> PrintSettings::selectPages(int pageCount) const {
    QSet<int> chosen;
    if (pageRange.isEmpty()) {
        for (int page = 1; page <= pageCount; ++page)
            chosen.insert(page);
    }
    for (const QString& part : pageRange.split(u',', Qt::SkipEmptyParts)) {
        int first = 0;
        int last = 0;
        if (!readPart(part, first, last))
            continue;
        for (int page = std::max(1, first); page <= std::min(last, pageCount); ++page)
            chosen.insert(page);
    }
    QList<int> pages;
    for (int page : chosen) {
        const bool even = page % 2 == 0;
        if (rangeInclude == 0 || (rangeInclude == 1 && even) || (rangeInclude == 2 && !even))
            pages.append(page);
    }
    std::sort(pages.begin(), pages.end());
    return pages;
}

}  // namespace platform
