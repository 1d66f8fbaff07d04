#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace jb::nrbf {

// The two top bits of a serialised date-time. Value 3 is what .NET writes for a local time in
// the repeated hour at the end of daylight saving time.
enum class DateTimeKind : uint8_t {
    kUnspecified = 0,
    kUtc = 1,
    kLocal = 2,
    kLocalAmbiguousDst = 3
};

// A date-time exactly as it travels in a save: 100 ns ticks since 0001-01-01 00:00:00 in the
// low 62 bits, the kind in the top two. Holds any 64-bit value so a read keeps what was written;
// valid() says whether the ticks are inside the calendar (year 9999 at most).
class DateTime {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;

    constexpr DateTime() = default;
    static constexpr DateTime FromRaw(uint64_t raw) {
        DateTime d;
        d.raw_ = raw;
        return d;
    }
    // Ticks outside the 62 bits are cut off, like the bit layout does.
    static constexpr DateTime FromTicks(int64_t ticks, DateTimeKind kind) {
        return FromRaw((static_cast<uint64_t>(ticks) & kTicksMask) |
                       (static_cast<uint64_t>(kind) << 62));
    }

    constexpr uint64_t raw() const { return raw_; }
    constexpr int64_t ticks() const { return static_cast<int64_t>(raw_ & kTicksMask); }
    constexpr DateTimeKind kind() const { return static_cast<DateTimeKind>(raw_ >> 62); }
    constexpr bool valid() const { return ticks() <= kMaxTicks; }

    friend constexpr bool operator==(DateTime, DateTime) = default;

private:
    uint64_t raw_ = 0;
};

// Broken-down wall-clock time; fraction is the ticks inside the second (0 to 9999999).
struct CivilTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int32_t fraction = 0;

    friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

// Calendar fields of a tick count read as wall-clock time, no zone involved.
CivilTime CivilFromTicks(int64_t ticks);
// The inverse; none when a field is out of range (years 1 to 9999).
std::optional<int64_t> TicksFromCivil(const CivilTime& t);

// The device's local wall-clock time at `when`, kind local, as the store stamps its saves.
DateTime LocalDateTimeAt(std::chrono::system_clock::time_point when);
DateTime NowLocal();

// A stored date-time as local wall-clock time for display. Local and unspecified values are
// already wall-clock ticks; a UTC value is moved into the device's time zone.
CivilTime ToLocalCivil(DateTime d);

}  // namespace jb::nrbf
