/*
 * Converts between tick counts, calendar fields and the device's local time. Both directions go
 * through a day number relative to 1970, which kDaysBeforeYear1 shifts to the year 1 origin of the
 * ticks. A system clock instant is floored to ticks, split into seconds and fraction, given its
 * zone by the C library, and turned back from fields into ticks. Where the C library has no
 * answer, the UTC wall time is used instead.
 */
#include "progression/save_format/date_time.h"

#include <algorithm>
#include <ctime>

namespace jb::nrbf {
namespace {

constexpr int64_t kTicksPerDay = 86'400 * DateTime::kTicksPerSecond;

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's civil algorithms).
constexpr int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // The year is counted from March, so a leap day falls at its end and one formula fits the
    // month lengths. For 1970-01-01: y 1969, era 4, yoe 369, doy 306, doe 135080, and 584388 +
    // 135080 - 719468 gives 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

constexpr int64_t kDaysBeforeYear1 = DaysFromCivil(1, 1, 1);  // negative: 0001 is before 1970
constexpr int64_t kUnixEpochTicks = -kDaysBeforeYear1 * kTicksPerDay;
static_assert(kUnixEpochTicks == 621'355'968'000'000'000);

// Rounds down for negative values too: one tick before 1970 gives second -1 and so a fraction of
// 9999999, where plain division would give second 0 and a negative fraction.
constexpr int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

constexpr bool IsLeap(int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

constexpr int DaysInMonth(int y, int m) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Broken-down local time of a Unix second through the C library's zone rules.
std::optional<CivilTime> LocalFromUnix(int64_t unix_seconds, int32_t fraction) {
    const auto t = static_cast<std::time_t>(unix_seconds);
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr) return std::nullopt;
    // A leap second shows as :60; the tick calendar has no room for it.
    return CivilTime{tm.tm_year + 1900, tm.tm_mon + 1,           tm.tm_mday, tm.tm_hour,
                     tm.tm_min,         std::min(tm.tm_sec, 59), fraction};
}

}  // namespace

CivilTime CivilFromTicks(int64_t ticks) {
    // A negative count reads as 0001-01-01. There is no upper clamp, so ticks past kMaxTicks give
    // years above 9999.
    ticks = std::max<int64_t>(ticks, 0);
    const int64_t z = ticks / kTicksPerDay + kDaysBeforeYear1 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. On the last day of an era, doe 146096, this
    // is (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would reach 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;

    const int64_t in_day = ticks % kTicksPerDay;
    const int64_t seconds = in_day / DateTime::kTicksPerSecond;
    CivilTime t;
    t.year = static_cast<int>(yoe + era * 400 + (month <= 2));
    t.month = static_cast<int>(month);
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.hour = static_cast<int>(seconds / 3600);
    t.minute = static_cast<int>(seconds / 60 % 60);
    t.second = static_cast<int>(seconds % 60);
    t.fraction = static_cast<int32_t>(in_day % DateTime::kTicksPerSecond);
    return t;
}

std::optional<int64_t> TicksFromCivil(const CivilTime& t) {
    if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12) return std::nullopt;
    // The month has to be checked before this line, because DaysInMonth uses it as an array index.
    if (t.day < 1 || t.day > DaysInMonth(t.year, t.month)) return std::nullopt;
    if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 ||
        t.second > 59 || t.fraction < 0 || t.fraction >= DateTime::kTicksPerSecond) {
        return std::nullopt;
    }
    const int64_t days = DaysFromCivil(t.year, t.month, t.day) - kDaysBeforeYear1;
    const int64_t seconds = (t.hour * 60 + t.minute) * 60 + t.second;
    return days * kTicksPerDay + seconds * DateTime::kTicksPerSecond + t.fraction;
}

DateTime LocalDateTimeAt(std::chrono::system_clock::time_point when) {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, DateTime::kTicksPerSecond>>;
    const int64_t since = std::chrono::floor<Ticks>(when.time_since_epoch()).count();
    const int64_t seconds = FloorDiv(since, DateTime::kTicksPerSecond);
    const auto fraction = static_cast<int32_t>(since - seconds * DateTime::kTicksPerSecond);
    if (auto civil = LocalFromUnix(seconds, fraction)) {
        if (auto ticks = TicksFromCivil(*civil))
            return DateTime::FromTicks(*ticks, DateTimeKind::kLocal);
    }
    // No zone rules for this instant (or a clock outside the calendar): keep UTC wall time.
    const int64_t ticks =
        std::clamp<int64_t>(since, -kUnixEpochTicks, DateTime::kMaxTicks - kUnixEpochTicks);
    return DateTime::FromTicks(ticks + kUnixEpochTicks, DateTimeKind::kLocal);
}

DateTime NowLocal() {
    return LocalDateTimeAt(std::chrono::system_clock::now());
}

CivilTime ToLocalCivil(DateTime d) {
    if (d.kind() == DateTimeKind::kUtc) {
        // Negative for dates before 1970, which is why the split below floors.
        const int64_t since = d.ticks() - kUnixEpochTicks;
        const int64_t seconds = FloorDiv(since, DateTime::kTicksPerSecond);
        const auto fraction = static_cast<int32_t>(since - seconds * DateTime::kTicksPerSecond);
        if (auto civil = LocalFromUnix(seconds, fraction)) return *civil;
    }
    return CivilFromTicks(d.ticks());
}

}  // namespace jb::nrbf
