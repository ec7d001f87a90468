#include "platform/text/NumberFormat.h"

#include <QList>

#include "platform/text/MaskSections.h"
#include "platform/text/NumberText.h"

namespace platform {

namespace {

struct Item {
    enum Kind { Literal, Digit, Point };
    Kind kind;
    QString text;           // Literal
    bool required = false;  // Digit: '0' rather than '#'
};

struct Section {
    bool general = false;
    bool grouping = false;
    int percent = 0;
    QList<Item> items;

    int decimals() const {
        int count = 0;
        bool afterPoint = false;
        for (const Item& item : items) {
            afterPoint = afterPoint || item.kind == Item::Point;
            count += afterPoint && item.kind == Item::Digit ? 1 : 0;
        }
        return count;
    }
};

void appendLiteral(Section& section, const QString& text) {
    if (!section.items.isEmpty() && section.items.last().kind == Item::Literal)
        section.items.last().text += text;
    else
        section.items.append(Item{Item::Literal, text});
}

Section parseSection(const QString& text) {
    Section section;
    bool seenDigit = false;
    bool seenPoint = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"' || c == u'\'' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            qsizetype end = text.indexOf(close, i + 1);
            if (end < 0)
                end = text.size();
            const QString inner = text.mid(i + 1, end - i - 1);
            if (c != u'[')
                appendLiteral(section, inner);
            else if (inner.compare(u"general", Qt::CaseInsensitive) == 0)
                section.general = true;
            i = end;
        } else if (c == u'\\' && i + 1 < text.size()) {
            appendLiteral(section, text.at(++i));
        } else if (c == u'#' || c == u'0') {
            section.items.append(Item{Item::Digit, {}, c == u'0'});
            seenDigit = true;
        } else if (c == u'.' && !seenPoint) {
            section.items.append(Item{Item::Point, {}});
            seenPoint = true;
        } else if (c == u',' && seenDigit && !seenPoint) {
            section.grouping = true;
        } else {
            section.percent += c == u'%' ? 1 : 0;
            appendLiteral(section, c);
        }
    }
    return section;
}

QString grouped(const QByteArray& digits) {
    QString text;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += u',';
        text += QChar(digits.at(i));
    }
    return text;
}

// The whole part laid into the placeholders before the point, indexed like `items`; the
// leftmost placeholder takes the digits that have no placeholder of their own.
QList<QString> wholeTexts(const Section& section, const QByteArray& whole) {
    QList<QString> texts(section.items.size());
    QList<qsizetype> placeholders;
    for (qsizetype i = 0; i < section.items.size(); ++i) {
        if (section.items.at(i).kind == Item::Point)
            break;
        if (section.items.at(i).kind == Item::Digit)
            placeholders.append(i);
    }
    if (placeholders.isEmpty())
        return texts;
    if (section.grouping) {
        qsizetype minimum = 0;
        for (qsizetype k = 0; k < placeholders.size(); ++k) {
            if (section.items.at(placeholders.at(k)).required) {
                minimum = placeholders.size() - k;
                break;
            }
        }
        const QByteArray padded =
            QByteArray(qMax<qsizetype>(0, minimum - whole.size()), '0') + whole;
        texts[placeholders.first()] = grouped(padded);
        return texts;
    }
    const qsizetype count = placeholders.size();
    for (qsizetype k = 0; k < count; ++k) {
        const qsizetype digit = whole.size() - count + k;
        const Item& item = section.items.at(placeholders.at(k));
        if (digit >= 0)
            texts[placeholders.at(k)] = QChar(whole.at(digit));
        else if (item.required)
            texts[placeholders.at(k)] = u'0';
    }
    if (whole.size() > count)
        texts[placeholders.first()].prepend(QString::fromLatin1(whole.left(whole.size() - count)));
    return texts;
}

// How many decimals to write: '#' decimals at the end are dropped while their digit is 0.
qsizetype writtenDecimals(const Section& section, const QByteArray& fraction) {
    QList<bool> required;
    bool afterPoint = false;
    for (const Item& item : section.items) {
        afterPoint = afterPoint || item.kind == Item::Point;
        if (afterPoint && item.kind == Item::Digit)
            required.append(item.required);
    }
    qsizetype written = required.size();
    while (written > 0 && !required.at(written - 1) && fraction.at(written - 1) == '0')
        --written;
    return written;
}

bool hasWholePlaceholder(const Section& section) {
    for (const Item& item : section.items) {
        if (item.kind == Item::Point)
            return false;
        if (item.kind == Item::Digit)
            return true;
    }
    return false;
}

QString render(const Section& section, const NumberText& magnitude) {
    const NumberText value = magnitude.shifted(2 * section.percent).rounded(section.decimals());
    const QByteArray whole = value.wholeDigits();
    const QByteArray fraction = value.fractionDigits();
    const QList<QString> wholes = wholeTexts(section, whole);
    const qsizetype decimals = writtenDecimals(section, fraction);
    const bool wholeBeforePoint = !hasWholePlaceholder(section);  // ".00" still shows 12.50
    QString text("");
    qsizetype decimal = 0;
    bool afterPoint = false;
    for (qsizetype i = 0; i < section.items.size(); ++i) {
        const Item& item = section.items.at(i);
        if (item.kind == Item::Literal) {
            text += item.text;
        } else if (item.kind == Item::Point) {
            text += wholeBeforePoint ? QString::fromLatin1(whole) + u'.' : QString(u'.');
            afterPoint = true;
        } else if (!afterPoint) {
            text += wholes.at(i);
        } else {
            if (decimal < decimals)
                text += QChar(fraction.at(decimal));
            ++decimal;
        }
    }
    return text;
}

QString literals(const Section& section) {
    QString text("");
    for (const Item& item : section.items)
        text += item.kind == Item::Literal ? item.text : QString();
    return text;
}

}  // namespace

struct NumberFormat::Private {
    QList<Section> sections;

    // `exact` is the value to round; `general` the value as the run-time prints it unformatted.
    QString format(const NumberText& exact, const NumberText& general) const {
        const Section& positive = sections.first();
        if (exact.isNegative()) {
            const Section& negative = sections.size() > 1 ? sections.at(1) : positive;
            if (negative.general)
                return general.plain();
            const NumberText magnitude = exact.abs();
            if (magnitude.shifted(2 * negative.percent).rounded(negative.decimals()).isZero())
                return render(positive, magnitude);
            return sections.size() > 1 ? render(negative, magnitude)
                                       : QStringLiteral("-") + render(positive, magnitude);
        }
        const Section& chosen = exact.isZero() && sections.size() > 2 ? sections.at(2) : positive;
        return chosen.general ? general.plain() : render(chosen, exact);
    }
};

NumberFormat::NumberFormat(const QString& mask) : d(std::make_unique<Private>()) {
    for (const QString& section : maskSections(mask))
        d->sections.append(parseSection(section));
    Section& first = d->sections.first();
    first.general = first.general || first.items.isEmpty();
}

NumberFormat::~NumberFormat() = default;

NumberFormat::NumberFormat(const NumberFormat& other) : d(std::make_unique<Private>(*other.d)) {}

NumberFormat& NumberFormat::operator=(const NumberFormat& other) {
    *d = *other.d;
    return *this;
}

QString NumberFormat::format(const Decimal& value) const {
    const NumberText text = NumberText::ofUnits(value.units(), value.scale());
    return d->format(text, text);
}

QString NumberFormat::format(double value) const {
    const std::optional<NumberText> exact = NumberText::ofDouble(value);
    if (!exact)
        return QString::number(value);
    return d->format(*exact, *NumberText::ofDouble(value, 15));
}

QString NumberFormat::format(qint64 value) const {
    const NumberText text = NumberText::ofUnits(value, 0);
    return d->format(text, text);
}

QString NumberFormat::formatNull() const {
    return d->sections.size() > 3 ? literals(d->sections.at(3)) : QString();
}

}  // namespace platform
