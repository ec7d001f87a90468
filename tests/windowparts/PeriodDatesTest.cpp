#include <QDate>

#include <gtest/gtest.h>

#include "windowparts/PeriodDates.h"

using periods::daysAfter;
using periods::firstOfMonth;
using periods::firstOfYear;

namespace {

struct Range {
    QDate today;
    const char* first;
    const char* last;
};

void PrintTo(const Range& c, std::ostream* os) {
    *os << "today " << c.today.toString(Qt::ISODate).toStdString();
}

// "today_2004_05_17"
std::string todayName(const ::testing::TestParamInfo<Range>& info) {
    return info.param.today.toString(QStringLiteral("'today_'yyyy_MM_dd")).toStdString();
}

class MonthRange : public ::testing::TestWithParam<Range> {};

// 30 days from the first of the month, not the month's end.
TEST_P(MonthRange, RunsThirtyDaysFromTheFirst) {
    const QString first = firstOfMonth(GetParam().today);
    EXPECT_EQ(first, QString::fromLatin1(GetParam().first));
    EXPECT_EQ(daysAfter(first, 30), QString::fromLatin1(GetParam().last));
}

INSTANTIATE_TEST_SUITE_P(Days, MonthRange,
                         ::testing::Values(Range{QDate(2004, 5, 17), "2004/05/01", "2004/05/31"},
                                           Range{QDate(2004, 4, 9), "2004/04/01", "2004/05/01"},
                                           Range{QDate(2004, 2, 29), "2004/02/01", "2004/03/02"},
                                           Range{QDate(2003, 2, 1), "2003/02/01", "2003/03/03"},
                                           Range{QDate(2006, 12, 31), "2006/12/01", "2006/12/31"}),
                         todayName);

class YearRange : public ::testing::TestWithParam<Range> {};

// 364 days from 1 January: the year's last day, or the day before it in a leap year.
TEST_P(YearRange, RunsThreeHundredSixtyFourDaysFromNewYear) {
    const QString first = firstOfYear(GetParam().today);
    EXPECT_EQ(first, QString::fromLatin1(GetParam().first));
    EXPECT_EQ(daysAfter(first, 364), QString::fromLatin1(GetParam().last));
}

INSTANTIATE_TEST_SUITE_P(Years, YearRange,
                         ::testing::Values(Range{QDate(2008, 7, 4), "2008/01/01", "2008/12/30"},
                                           Range{QDate(2007, 12, 31), "2007/01/01", "2007/12/31"}),
                         todayName);

}  // namespace
