#include <gtest/gtest.h>

#include <algorithm>

#include "platform/dw/DataWindowDefinition.h"
#include "platform/dw/DefinitionRegistry.h"

TEST(RepairDefinitions, EveryDefinitionLoads) {
    const QStringList problems = platform::DefinitionRegistry::validateAll();
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

namespace {

int number(const platform::DrawObject& object, const char* path) {
    return object.properties.value(QString::fromLatin1(path), QStringLiteral("0")).toInt();
}

}  // namespace

// The signature cell under "用户签字" spans the two rows below the heading; its left edge is
// ruled from the heading's row down to the row after the cell, with no gap.
TEST(RepairDefinitions, SignatureCellIsRuledAtItsLeftEdge) {
    for (const char* form : {"dw_wxpgb", "dw_wxpgb_2", "dw_wxpgb_3", "dw_wxpgb_xg"}) {
        SCOPED_TRACE(form);
        const auto definition = platform::DefinitionRegistry::find(QString::fromLatin1(form));
        ASSERT_TRUE(definition);
        const int heading = definition->objectIndex(QStringLiteral("t_5"));
        ASSERT_GE(heading, 0);
        const int headingTop = number(definition->objects[heading], "y");
        // The rows' horizontal rules: the heading's row starts at the last one above the
        // heading; the cell ends at the second full-width rule below it (the one between the
        // cell's rows stops at the cell).
        QList<int> rules;
        int edge = 0;
        for (const platform::DrawObject& object : definition->objects) {
            if (object.kind != platform::DrawObject::Kind::Line)
                continue;
            if (number(object, "y1") == number(object, "y2"))
                rules.append(number(object, "y1"));
        }
        std::sort(rules.begin(), rules.end());
        const auto below = std::upper_bound(rules.begin(), rules.end(), headingTop);
        ASSERT_GE(std::distance(below, rules.end()), 3);
        const int rowTop = *(below - 1);
        const int cellBottom = *(below + 2);
        // The vertical rules at the left edge of the cell, the one nearest left of the heading.
        QList<std::pair<int, int>> spans;
        for (const platform::DrawObject& object : definition->objects) {
            if (object.kind == platform::DrawObject::Kind::Line &&
                number(object, "x1") == number(object, "x2") &&
                number(object, "x1") < number(definition->objects[heading], "x") &&
                number(object, "y1") >= rowTop && number(object, "y2") <= cellBottom)
                edge = std::max(edge, number(object, "x1"));
        }
        for (const platform::DrawObject& object : definition->objects) {
            if (object.kind == platform::DrawObject::Kind::Line && number(object, "x1") == edge &&
                number(object, "x2") == edge)
                spans.append({number(object, "y1"), number(object, "y2")});
        }
        std::sort(spans.begin(), spans.end());
        int reached = rowTop;
        for (const auto& [top, bottom] : spans) {
            if (top <= reached)
                reached = std::max(reached, bottom);
        }
        EXPECT_GE(reached, cellBottom) << "ruled at x " << edge << " from " << rowTop << " to "
                                       << reached << " of " << cellBottom;
    }
}
