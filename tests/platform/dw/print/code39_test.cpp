/*
 * Checks Code39 at three stages: the framed text, the list of element widths, and the bars painted
 * into an image. A width list holds nine elements for each framed character with one narrow gap
 * between characters, beginning with the start character; the tests cut out single characters by
 * that layout. pattern() turns the published N and W notation into the same units, and runs()
 * measures painted bars back into lengths that can be compared with the list.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/dw/print/Code39.h"

using platform::Code39;

namespace {

// Published Code 39 patterns, bar first: N narrow, W wide (bars and spaces alternating).
QList<int> pattern(const char* elements) {
    // A wide element is three units and a narrow one a single unit, the ratio the width lists are
    // expected to have.
    QList<int> widths;
    for (const char* e = elements; *e; ++e)
        widths.append(*e == 'W' ? 3 : 1);
    return widths;
}

// Lengths of the alternating dark and light runs along row `y`, starting at the first dark pixel.
QList<int> runs(const QImage& image, int y) {
    QList<int> lengths;
    // Starting as dark makes the first dark pixel count into the first run. Two light pixels, two
    // dark, one light and one dark give 2, 1, 1.
    bool dark = true;
    int length = 0;
    bool started = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool isDark = qGray(image.pixel(x, y)) < 128;
        if (!started) {
            if (!isDark)
                continue;
            started = true;
        }
        if (isDark == dark) {
            ++length;
            continue;
        }
        lengths.append(length);
        dark = isDark;
        length = 1;
    }
    // A light run at the end is margin and is dropped; a dark one touching the edge still counts.
    if (started && dark)
        lengths.append(length);
    return lengths;
}

// Lower case is raised, characters outside the set are dropped, and asterisks already around the
// text are not doubled. An empty text keeps its frame.
TEST(Code39, FramesTheTextWithStartAndStopAndKeepsOnlyItsCharacters) {
    EXPECT_EQ(Code39::framed("040512093015"), "*040512093015*");
    EXPECT_EQ(Code39::framed("ab-1"), "*AB-1*");
    EXPECT_EQ(Code39::framed("*12*"), "*12*");
    EXPECT_EQ(Code39::framed("号12"), "*12*");
    EXPECT_EQ(Code39::framed(""), "**");
}

TEST(Code39, WidthsFollowThePublishedPatterns) {
    // Start, A, 0 and stop, with a gap of one unit between neighbours and none after the last: 4 *
    // 9 + 3 = 39 elements.
    QList<int> expected = pattern("NWNNWNWNN");
    expected.append(1);
    expected.append(pattern("WNNNNWNNW"));
    expected.append(1);
    expected.append(pattern("NNNWWNWNN"));
    expected.append(1);
    expected.append(pattern("NWNNWNWNN"));
    EXPECT_EQ(Code39::widths("A0"), expected);
}

// The published table of the standard, bar first, for all 44 characters.
struct PublishedCharacter {
    char character;
    const char* elements;
};
const PublishedCharacter publishedTable[] = {
    {'0', "NNNWWNWNN"}, {'1', "WNNWNNNNW"}, {'2', "NNWWNNNNW"}, {'3', "WNWWNNNNN"},
    {'4', "NNNWWNNNW"}, {'5', "WNNWWNNNN"}, {'6', "NNWWWNNNN"}, {'7', "NNNWNNWNW"},
    {'8', "WNNWNNWNN"}, {'9', "NNWWNNWNN"}, {'A', "WNNNNWNNW"}, {'B', "NNWNNWNNW"},
    {'C', "WNWNNWNNN"}, {'D', "NNNNWWNNW"}, {'E', "WNNNWWNNN"}, {'F', "NNWNWWNNN"},
    {'G', "NNNNNWWNW"}, {'H', "WNNNNWWNN"}, {'I', "NNWNNWWNN"}, {'J', "NNNNWWWNN"},
    {'K', "WNNNNNNWW"}, {'L', "NNWNNNNWW"}, {'M', "WNWNNNNWN"}, {'N', "NNNNWNNWW"},
    {'O', "WNNNWNNWN"}, {'P', "NNWNWNNWN"}, {'Q', "NNNNNNWWW"}, {'R', "WNNNNNWWN"},
    {'S', "NNWNNNWWN"}, {'T', "NNNNWNWWN"}, {'U', "WWNNNNNNW"}, {'V', "NWWNNNNNW"},
    {'W', "WWWNNNNNN"}, {'X', "NWNNWNNNW"}, {'Y', "WWNNWNNNN"}, {'Z', "NWWNWNNNN"},
    {'-', "NWNNNNWNW"}, {'.', "WWNNNNWNN"}, {' ', "NWWNNNWNN"}, {'*', "NWNNWNWNN"},
    {'$', "NWNWNWNNN"}, {'/', "NWNWNNNWN"}, {'+', "NWNNNWNWN"}, {'%', "NNNWNWNWN"},
};

TEST(Code39, EveryCharacterFollowsThePublishedTable) {
    for (const PublishedCharacter& published : publishedTable) {
        const QChar c = QLatin1Char(published.character);
        // The start/stop character stands alone in the empty text's frame.
        const QList<int> own =
            c == u'*' ? Code39::widths(QString()).mid(0, 9) : Code39::widths(QString(c)).mid(10, 9);
        EXPECT_EQ(own, pattern(published.elements)) << "character '" << published.character << "'";
    }
}

TEST(Code39, EveryCharacterHasThreeWideElementsOfNine) {
    for (const QChar c : QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%")) {
        const QList<int> widths = Code39::widths(QString(c));
        // Start, character and stop of nine elements each, plus two gaps: 29.
        ASSERT_EQ(widths.size(), 3 * 9 + 2) << QString(c).toStdString();
        const QList<int> own = widths.mid(10, 9);
        EXPECT_EQ(std::count(own.begin(), own.end(), 3), 3) << QString(c).toStdString();
    }
}

TEST(Code39, PaintedBarsHaveTheWidthsScaledToTheArea) {
    const QList<int> widths = Code39::widths("12");
    int units = 0;
    for (int w : widths)
        units += w;
    // Four pixels to a unit and ten white pixels at either side. "12" frames to four characters of
    // 15 units and three gaps, 63 units, so the image is 272 pixels wide.
    QImage image(units * 4 + 20, 12, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Code39::paint(painter, QRectF(10, 1, units * 4, 10), "12", Qt::black);
    painter.end();
    QList<int> expected;
    for (int w : widths)
        expected.append(w * 4);
    // Row 6 runs through the middle of the painted area, and whole multiples of four leave no
    // rounding in the run lengths.
    EXPECT_EQ(runs(image, 6), expected);
}

}  // namespace
