// Civil-calendar arithmetic for the day-counted date-times (proleptic Gregorian).
#include "catalogue/DateTime.h"

#include <cmath>
#include <cstdio>

namespace catalogue {
namespace {

// 86,400,000: the milliseconds in a day, which turn the day's fraction into milliseconds and back.
constexpr long long kMsPerDay = 24LL * 60 * 60 * 1000;
// Days from 0000-03-01 (the start of the shifted calendar below) to 1899-12-30.
constexpr long long kEpochShift = 693899;

// Counts years from March, so that a leap day falls at the end of its year: January and February
// belong to the year before, and era is floored for negative years. Tracing 1899-12-30 gives era
// 4, yoe 299, doy 304 and doe 109511, which is 693899, exactly kEpochShift.
long long DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

// Undoes DaysFromCivil: doe is the day within a 400-year era (0 ... 146096), the yoe line removes
// the leap days, and mp counts months from March (0 ... 11). A month of 1 or 2 moves back into the
// next civil year.
void CivilFromDays(long long z, int& y, int& m, int& d) {
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

} // namespace

// The parts are not range-checked: 25 hours adds 1.04 days, so the result moves into the next day.
// For example, 1899-12-31 12:00 encodes as 1.5.
double EncodeDateTime(const DateTimeParts& p) {
    const long long days = DaysFromCivil(p.year, p.month, p.day) - kEpochShift;
    const double ms = ((p.hour * 60.0 + p.minute) * 60.0 + p.second) * 1000.0 + p.millisecond;
    return static_cast<double>(days) + ms / kMsPerDay;
}

// Non-finite input gives the default parts, 1899-12-30 00:00:00.000. Negative values are floored:
// -0.25 is whole -1 with fraction 0.75, which reads 18:00 on 1899-12-29.
DateTimeParts DecodeDateTime(double days) {
    DateTimeParts p;
    if (!std::isfinite(days)) {
        return p;
    }
    long long whole = static_cast<long long>(std::floor(days));
    long long ms = std::llround((days - static_cast<double>(whole)) * kMsPerDay);
    // A fraction that rounds to a full day (86,400,000 ms) becomes 00:00:00.000 of the next day,
    // so no time ever reads 24:00.
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        ++whole;
    }
    CivilFromDays(whole + kEpochShift, p.year, p.month, p.day);
    p.millisecond = static_cast<int>(ms % 1000);
    p.second = static_cast<int>(ms / 1000 % 60);
    p.minute = static_cast<int>(ms / 60000 % 60);
    p.hour = static_cast<int>(ms / 3600000);
    return p;
}

// Hours are dropped, so a span of 61 minutes reads "01:00.000".
std::string FormatMinSecMs(double days) {
    const DateTimeParts p = DecodeDateTime(days);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d.%03d", p.minute, p.second, p.millisecond);
    return text;
}

// Digits are gathered from the lowest one up and then written in reverse. Twelve places hold any
// unsigned int, and a negative value writes as 0. A width below the digit count pads nothing but
// cuts nothing either: (7, 3) gives "007", (1234, 2) gives "1234".
void AppendDigits(std::string& out, int value, int width) {
    char digits[12];
    int count = 0;
    unsigned rest = value < 0 ? 0U : static_cast<unsigned>(value);
    do {
        digits[count++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    for (int pad = count; pad < width; ++pad)
        out += '0';
    while (count > 0)
        out += digits[--count];
}

// Twelve characters: after DecodeDateTime the hour is at most 23, so "hh:nn:ss.zzz" never grows.
std::string FormatTimeOfDay(double days) {
    const DateTimeParts p = DecodeDateTime(days);
    std::string text;
    text.reserve(12);
    AppendDigits(text, p.hour, 2);
    text += ':';
    AppendDigits(text, p.minute, 2);
    text += ':';
    AppendDigits(text, p.second, 2);
    text += '.';
    AppendDigits(text, p.millisecond, 3);
    return text;
}

// Milliseconds are left out rather than rounded into the second, so 12:00:00.999 reads "12:00:00".
std::string FormatDateAndTime(double days) {
    const DateTimeParts p = DecodeDateTime(days);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day,
                  p.hour, p.minute, p.second);
    return text;
}

} // namespace catalogue
