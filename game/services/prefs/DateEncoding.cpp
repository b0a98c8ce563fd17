/*
 * Converts between moments and the fixed date text, using universal-time fields in both
 * directions. Writing clamps the moment, splits it into fields and prints them. Reading moves one
 * position through the text with small helpers, then checks the field ranges before it builds a
 * moment, because DateTime::FromUtc does not check them.
 */
#include "game/services/prefs/DateEncoding.h"

#include <cstdio>

namespace Tavrin {

namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 gives 29 for February and 1900 gives 28; month must already be 1 to 12, since it
    // indexes the table.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads minDigits..maxDigits decimal digits at pos.
bool ReadNumber(std::string_view text, std::size_t& pos, int minDigits, int maxDigits, int& out) {
    int digits = 0;
    int value = 0;
    // Stops at maxDigits without looking further, so the 3 of "123/" is left for the next Expect
    // to refuse.
    while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    out = value;
    return digits >= minDigits;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

} // namespace

std::string FormatDateFields(const CivilTime& f) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", f.month, f.day, f.year, f.hour, f.minute,
                  f.second);
    return buffer;
}

std::string EncodeDate(const DateTime& moment) {
    DateTime clamped = moment;
    // Without the clamp, year 10000 would print five digits, which ParseDate refuses.
    if (clamped < DateTime::MinValue()) clamped = DateTime::MinValue();
    if (clamped > DateTime::MaxValue()) clamped = DateTime::MaxValue();
    return FormatDateFields(clamped.UtcFields());
}

std::optional<DateTime> ParseDate(std::string_view text) {
    CivilTime f;
    std::size_t pos = 0;
    const bool shaped = ReadNumber(text, pos, 1, 2, f.month) && Expect(text, pos, '/') &&
                        ReadNumber(text, pos, 1, 2, f.day) && Expect(text, pos, '/') &&
                        ReadNumber(text, pos, 4, 4, f.year) && Expect(text, pos, ' ') &&
                        ReadNumber(text, pos, 1, 2, f.hour) && Expect(text, pos, ':') &&
                        ReadNumber(text, pos, 2, 2, f.minute) && Expect(text, pos, ':') &&
                        ReadNumber(text, pos, 2, 2, f.second) && pos == text.size();
    if (!shaped) return std::nullopt;
    // The month tests must come before DaysInMonth, which would otherwise read outside its table.
    if (f.year < 1 || f.month < 1 || f.month > 12 || f.day < 1 || f.day > DaysInMonth(f.year, f.month) ||
        f.hour > 23 || f.minute > 59 || f.second > 59)
        return std::nullopt;
    return DateTime::FromUtc(f, DateTime::Kind::Utc);
}

} // namespace Tavrin
