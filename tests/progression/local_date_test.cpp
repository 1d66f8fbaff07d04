// Dates for players: the device's form, en-US where the locale says nothing.
#include <gtest/gtest.h>

#include "progression/local_date.h"

namespace jb {
namespace {

TEST(LocalDate, PlainLocalesAndMissingOnesWriteEnUs) {
    struct Case {
        const char* locale;
        nrbf::CivilTime t;
        const char* want;
    };
    const Case cases[] = {
        {"C", {2009, 6, 15, 13, 45, 30}, "6/15/2009 1:45:30 PM"},
        {"POSIX", {2024, 3, 5, 7, 8, 9}, "3/5/2024 7:08:09 AM"},
        {"C.UTF-8", {2024, 12, 31, 0, 0, 5}, "12/31/2024 12:00:05 AM"},
        {"C", {2024, 1, 1, 12, 0, 0}, "1/1/2024 12:00:00 PM"},
        {"xx_NOWHERE.UTF-8", {2024, 1, 2, 23, 59, 59}, "1/2/2024 11:59:59 PM"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatLocalDateTime(c.t, c.locale), c.want) << c.locale;
}

}  // namespace
}  // namespace jb
