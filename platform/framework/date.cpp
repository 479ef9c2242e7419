/*
 * Converts between calendar dates and the count of days since 1970-01-01 that a Date stores. The
 * constructor turns year, month and day into that count with daysFromCivil; the getters and
 * format() work the fields out again with civilFromDays. fromText checks its input completely
 * before it builds a Date.
 */
#include "platform/framework/date.h"

#include "platform/framework/runtime_internal.h"

#include <charconv>
#include <chrono>

namespace hdi::core {

namespace {
// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so January and February count to the year before and a leap day
    // comes last, where it shifts no other month.
    y -= m <= 2;
    // Subtracting 399 makes the division round down below zero: year -1 gives era -1 and yoe 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The fraction gives the days before a month counted from March as 0: 31 for April, 61 for
    // May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, era is 4 and doe 135080, so 584388 + 135080 - 719468 gives 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365. Otherwise doe 1460, the first leap day of an
    // era, would fall into year 4; (1460 - 1) / 365 gives 3.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// The month must be 1 to 12, as it indexes the table; callers test it first.
int daysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// The sign is not counted in the width: -5 at width 4 becomes -0005.
void appendPadded(std::string& out, int value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out += '-';
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}
}  // namespace

Date::Date(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return;  // stays 1970-01-01
    days_ = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

Date Date::today() {
    if (const auto* ts = internal::timerSuite()) return Date(ts->today());
    using namespace std::chrono;
    // The fallback day follows UTC, so it can differ from the local date around midnight.
    return Date(duration_cast<days>(system_clock::now().time_since_epoch()).count());
}

std::optional<Date> Date::fromText(const std::string& text) {
    int parts[3] = {0, 0, 0};
    const char* p = text.data();
    const char* end = p + text.size();
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (p == end || *p != '-') return std::nullopt;
            ++p;
        }
        const char* start = p;
        auto [next, ec] = std::from_chars(p, end, parts[i]);
        // from_chars accepts a minus sign, so signs are refused here; a number too large for int
        // fails through ec.
        if (ec != std::errc() || next == start || *start == '-' || *start == '+') return std::nullopt;
        p = next;
    }
    if (p != end) return std::nullopt;
    const int y = parts[0], m = parts[1], d = parts[2];
    // Leading zeros are optional, so 2024-2-9 passes, while 2023-02-29 is refused.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m)) return std::nullopt;
    return Date(y, m, d);
}

Date Date::fromText(const std::string& text, const Date& fallback) { return fromText(text).value_or(fallback); }

int Date::year() const {
    int y, m, d;
    civilFromDays(days_, y, m, d);
    return y;
}
int Date::month() const {
    int y, m, d;
    civilFromDays(days_, y, m, d);
    return m;
}
int Date::day() const {
    int y, m, d;
    civilFromDays(days_, y, m, d);
    return d;
}

std::string Date::format(const std::string& pattern) const {
    int y, m, d;
    civilFromDays(days_, y, m, d);
    std::string out;
    // Y, m and d are replaced wherever they stand, with no way to escape them: d.m.Y gives
    // 05.03.2024.
    for (char c : pattern) {
        if (c == 'Y') appendPadded(out, y, 4);
        else if (c == 'm') appendPadded(out, m, 2);
        else if (c == 'd') appendPadded(out, d, 2);
        else out += c;
    }
    return out;
}

}  // namespace hdi::core
