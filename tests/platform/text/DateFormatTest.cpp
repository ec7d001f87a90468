#include <gtest/gtest.h>

#include "TextPrinters.h"
#include "platform/text/DateFormat.h"
#include "platform/text/Strings.h"

using namespace platform;

namespace {

const QDateTime kMorning(QDate(2004, 5, 12), QTime(9, 5, 7, 456));
const QDateTime kNight(QDate(2004, 12, 31), QTime(23, 59, 59, 999));
const QDateTime kAfterMidnight(QDate(2004, 1, 2), QTime(0, 30, 0));

TEST(DateFormat, FormatsTheStoredForms) {
    const struct {
        QDateTime value;
        const char* mask;
        const char* expected;
    } cases[] = {
        {kMorning, "yyyy/mm/dd", "2004/05/12"},
        {kMorning, "yymmddhhmmss", "040512090507"},
        {kMorning, "yymmddhhmmss;'none'", "040512090507"},
        {kMorning, "yyyy/mm/dd hh:mm:ss", "2004/05/12 09:05:07"},
        {kMorning, "yyyy/mm/dd hh:mm:ss ff", "2004/05/12 09:05:07 45"},
        {kNight, "yyyy/mm/dd hh:mm:ss ff", "2004/12/31 23:59:59 99"},
        {kMorning, "d/m/yy", "12/5/04"},
        {kMorning, "mmm dd, yyyy", "May 12, 2004"},
        {kMorning, "dddd mmmm d", "Wednesday May 12"},
        {kMorning, "ddd", "Wed"},
        {kMorning, "h:mm:ss.ffffff", "9:05:07.456000"},
        {kNight, "h:mm AM/PM", "11:59 PM"},
        {kAfterMidnight, "hh:mm a/p", "12:30 a"},
        {kMorning, "hh\"h\"mm", "09h05"},
        {kMorning, "yyyy'年'm'月'd'日'", "2004年5月12日"},
        {kMorning, "mm:ss", "05:07"},
        {kNight, "mm:ss", "59:59"},
        {kAfterMidnight, "m:ss", "30:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(DateFormat(QString::fromUtf8(c.mask)).format(c.value),
                  QString::fromUtf8(c.expected));
    }
}

TEST(DateFormat, TheStoredFormsSortAsTime) {
    const QString earlier = string(kMorning, "yyyy/mm/dd hh:mm:ss ff");
    const QString later = string(kMorning.addMSecs(10), "yyyy/mm/dd hh:mm:ss ff");
    EXPECT_EQ(earlier.size(), 22);
    EXPECT_LT(earlier, later);
}

TEST(DateFormat, NullDateTakesTheNullSection) {
    EXPECT_EQ(DateFormat("yymmddhhmmss;'none'").format(QDateTime()), "none");
    EXPECT_TRUE(DateFormat("yyyy/mm/dd").format(QDate()).isNull());
}

TEST(DateString, DefaultsAndNullPropagation) {
    EXPECT_EQ(string(QDate(2004, 5, 12)), "2004/05/12");
    EXPECT_EQ(string(QTime(9, 5, 7)), "09:05:07");
    EXPECT_EQ(string(kMorning), "2004/05/12 09:05:07");
    EXPECT_EQ(string(QDate(2004, 5, 12), "yymmddhhmmss"), "040512000000");
    EXPECT_TRUE(string(QDate(), "yyyy/mm/dd;'none'").isNull());
    EXPECT_TRUE(string(QDateTime()).isNull());
    EXPECT_EQ(mid(string(QDate(2004, 5, 12)), 6, 2), "05");
}

}  // namespace
