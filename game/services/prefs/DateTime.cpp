/*
 * Turns millisecond counts since 1970 into calendar fields and back, by way of whole days. Fields
 * become a day number plus the seconds in that day; a moment is floored to seconds, split into
 * days and a remainder, and the day number is turned into a date. Reading the fields of a Local
 * moment asks the C library instead.
 */
#include "game/services/prefs/DateTime.h"

#include "game/services/prefs/DateEncoding.h"

#include <ctime>

namespace Tavrin {

namespace {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kSecondsPerDay = 86400;

// Rounds down where C++ division truncates toward zero, so moments before 1970 land in the right
// second and day: -1 / 86400 gives -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

std::int64_t SecondsSinceEpoch(DateTime::TimePoint time) {
    return FloorDiv(time.time_since_epoch().count(), kMsPerSecond);
}

CivilTime FieldsOfSeconds(std::int64_t seconds) {
    const std::int64_t days = FloorDiv(seconds, kSecondsPerDay);
    // Stays within 0 to 86399 even before 1970: second -1 is day -1 with 86399 left, or 23:59:59.
    const std::int64_t inDay = seconds - days * kSecondsPerDay;
    CivilTime c;
    CivilFromDays(days, c.year, c.month, c.day);
    c.hour = static_cast<int>(inDay / 3600);
    c.minute = static_cast<int>(inDay / 60 % 60);
    c.second = static_cast<int>(inDay % 60);
    return c;
}

} // namespace

// Howard Hinnant's civil-calendar algorithms (public domain), valid far
// beyond the years 1 to 9999 used here.
std::int64_t DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, so the leap day falls at the very end of a year.
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (month + 9) % 12;
    // With March as 0, (153 * mp + 2) / 5 is the number of days before the month: 31 for April, 61
    // for May.
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years hold 146097 days, and 719468 shifts the count from 1 March of year 0 so that 1
    // January 1970 gives 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing; the last term keeps day 146096 in year 399 instead
    // of 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

DateTime DateTime::MaxValue() {
    return FromUtc(CivilTime{9999, 12, 31, 23, 59, 59}) + std::chrono::milliseconds(999);
}

DateTime DateTime::FromUtc(const CivilTime& f, Kind kind) {
    const std::int64_t seconds =
        DaysFromCivil(f.year, f.month, f.day) * kSecondsPerDay + f.hour * 3600LL + f.minute * 60LL + f.second;
    return DateTime(TimePoint(Duration(seconds * kMsPerSecond)), kind);
}

CivilTime DateTime::UtcFields() const { return FieldsOfSeconds(SecondsSinceEpoch(time_)); }

CivilTime DateTime::Fields() const {
    if (kind_ == Kind::Utc) return UtcFields();
    const std::int64_t seconds = SecondsSinceEpoch(time_);
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // A count that time_t cannot hold, or that localtime_r refuses, falls back to universal
    // fields.
    if (static_cast<std::int64_t>(t) != seconds || !localtime_r(&t, &local)) return UtcFields();
    return CivilTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                     local.tm_sec};
}

std::string DateTime::ToString() const { return FormatDateFields(Fields()); }

} // namespace Tavrin
