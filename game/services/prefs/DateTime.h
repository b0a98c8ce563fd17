#pragma once
// A moment in time, to the millisecond, marked as meant for local or universal
// time. The mark only chooses the calendar its fields are read in: two
// DateTimes are equal when they name the same moment, whatever their marks.
#include <chrono>
#include <cstdint>
#include <string>

namespace Tavrin {

// Calendar fields of a moment, in one time zone.
struct CivilTime {
    int year = 1;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
    friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

class DateTime {
public:
    using Clock = std::chrono::system_clock;
    using Duration = std::chrono::milliseconds;
    using TimePoint = std::chrono::time_point<Clock, Duration>;
    enum class Kind { Local, Utc };

    // The earliest representable moment, 1 January of year 1, 00:00:00 UTC.
    DateTime() = default;
    // Sub-millisecond parts are dropped (rounded toward the past).
    template <class D>
    DateTime(std::chrono::time_point<Clock, D> time, Kind kind = Kind::Local)  // NOLINT: implicit on purpose
        : time_(std::chrono::floor<Duration>(time)), kind_(kind) {}

    static DateTime Now() { return DateTime(Clock::now(), Kind::Local); }
    static DateTime UtcNow() { return DateTime(Clock::now(), Kind::Utc); }
    static DateTime MinValue() { return DateTime(); }
    // 31 December 9999, 23:59:59.999 UTC: the last moment the text encoding can hold.
    static DateTime MaxValue();
    // 1 January 1970, 00:00:00 UTC.
    static DateTime UnixEpoch() { return DateTime(TimePoint(Duration(0)), Kind::Utc); }
    // The moment the fields name in universal time; fields are not checked.
    static DateTime FromUtc(const CivilTime& fields, Kind kind = Kind::Utc);
    static DateTime FromUtc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        return FromUtc(CivilTime{year, month, day, hour, minute, second});
    }

    TimePoint time() const { return time_; }
    Kind kind() const { return kind_; }
    // The same moment with the other mark.
    DateTime ToLocalTime() const { return DateTime(time_, Kind::Local); }
    DateTime ToUniversalTime() const { return DateTime(time_, Kind::Utc); }

    // Fields in universal time, and in the calendar of the mark (the C
    // library's local time zone for Local).
    CivilTime UtcFields() const;
    CivilTime Fields() const;

    // "12/17/2026 15:38:32" in the calendar of the mark.
    std::string ToString() const;

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.time_ == b.time_; }
    friend bool operator!=(const DateTime& a, const DateTime& b) { return a.time_ != b.time_; }
    friend bool operator<(const DateTime& a, const DateTime& b) { return a.time_ < b.time_; }
    friend bool operator>(const DateTime& a, const DateTime& b) { return a.time_ > b.time_; }
    friend bool operator<=(const DateTime& a, const DateTime& b) { return a.time_ <= b.time_; }
    friend bool operator>=(const DateTime& a, const DateTime& b) { return a.time_ >= b.time_; }

    template <class Rep, class Period>
    DateTime& operator+=(std::chrono::duration<Rep, Period> d) {
        time_ += std::chrono::duration_cast<Duration>(d);
        return *this;
    }
    template <class Rep, class Period>
    DateTime& operator-=(std::chrono::duration<Rep, Period> d) {
        time_ -= std::chrono::duration_cast<Duration>(d);
        return *this;
    }
    template <class Rep, class Period>
    friend DateTime operator+(DateTime t, std::chrono::duration<Rep, Period> d) {
        return t += d;
    }
    template <class Rep, class Period>
    friend DateTime operator-(DateTime t, std::chrono::duration<Rep, Period> d) {
        return t -= d;
    }
    friend Duration operator-(const DateTime& a, const DateTime& b) { return a.time_ - b.time_; }

private:
    // Milliseconds from 1970-01-01 UTC to 0001-01-01 UTC.
    static constexpr std::int64_t kMinMilliseconds = -62135596800000LL;

    TimePoint time_{Duration(kMinMilliseconds)};
    Kind kind_ = Kind::Local;
};

// Days from 1970-01-01 to the given proleptic Gregorian date, and back.
std::int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(std::int64_t days, int& year, int& month, int& day);

} // namespace Tavrin
