/*
 * Writes a date and time in the style of a named or device locale. The name is settled first; a
 * plain C locale, one that cannot be loaded or a failed write all end in the same en-US format, so
 * the caller gets a text in each of these cases.
 */
#include "progression/local_date.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

namespace jb {
namespace {

std::string DeviceLocale() {
    // LC_ALL overrides LC_TIME, which overrides LANG; a variable that is set but empty is passed
    // over.
    for (const char* var : {"LC_ALL", "LC_TIME", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return {};
}

bool IsPlainC(const std::string& name) {
    // The prefix test catches names such as "C.UTF-8".
    return name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

std::string EnUs(const nrbf::CivilTime& t) {
    // Hours 0 and 12 both read as 12, and 13 becomes 1: five past midnight is "12:05:00 AM".
    int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d %s", t.month, t.day, t.year, hour12,
                  t.minute, t.second, t.hour < 12 ? "AM" : "PM");
    return buf;
}

}  // namespace

std::string FormatLocalDateTime(const nrbf::CivilTime& t, const std::string& locale) {
    const std::string name = locale.empty() ? DeviceLocale() : locale;
    if (IsPlainC(name)) return EnUs(t);
    std::locale loc;
    try {
        loc = std::locale(name);
    } catch (const std::exception&) {
        return EnUs(t);  // named but not installed
    }
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so June 2009 is stored as 109 and 5.
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    std::ostringstream out;
    out.imbue(loc);
    out << std::put_time(&tm, "%x %X");
    return out ? out.str() : EnUs(t);
}

}  // namespace jb
