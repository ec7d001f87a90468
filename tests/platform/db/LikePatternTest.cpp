#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include "platform/db/LikePattern.h"

namespace {

// Read in place, a text gives what its decoded form gives, or hands over to it.
TEST(LikePattern, MatchesUtf8InPlaceAsTheDecodedText) {
    struct Case {
        const char* pattern;
        QByteArray text;
        bool inPlace;  // false: not well-formed UTF-8, answered from the decoded text
    };
    const Case cases[] = {
        {"%张三%", "客户张三先生", true},
        {"%张三%", "客户张四", true},
        {"张_", "张三", true},
        {"张__", "张三", true},
        {"_", "\xf0\x9f\x98\x80", true},
        {"%", "", true},
        {"_%", "", true},
        {"a%X%c", "aXbXc", true},
        {"%ab%", "aab", true},
        {"100\\%", "100%", true},
        {"100\\%", "1000", true},
        {"%1380%", "021-13800138000", true},
        {"a%", "a\xff", false},
        {"%b", "\xe5\x86", false},
        {"%", "\xc0\xaf", false},
        {"%", "\xed\xa0\x80", false},
        {"abc",
         "\xef\xbb\xbf"
         "abc",
         false},
        {"x%", "abc\xff", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.text.toStdString());
        const platform::LikePattern pattern(QString::fromUtf8(c.pattern));
        const std::optional<bool> inPlace = pattern.matchesUtf8(c.text);
        ASSERT_EQ(inPlace.has_value(), c.inPlace);
        if (inPlace) {
            EXPECT_EQ(*inPlace, pattern.matches(QString::fromUtf8(c.text)));
        }
    }
}

}  // namespace
