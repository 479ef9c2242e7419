#pragma once
// A calendar date (no time of day). Today comes from the host clock.

#include <cstdint>
#include <optional>
#include <string>

namespace hdi::core {

class Date {
public:
    Date() = default;  // 1970-01-01
    Date(int year, int month, int day);

    static Date today();
    // Reads "Y-m-d" text such as "2025-03-07"; nothing when the text is not a valid date.
    static std::optional<Date> fromText(const std::string& text);
    // From text, with `fallback` when the text is not a date.
    static Date fromText(const std::string& text, const Date& fallback);

    int year() const;
    int month() const;
    int day() const;

    Date plusDays(std::int64_t days) const { return Date(days_ + days); }
    std::int64_t daysSinceEpoch() const { return days_; }

    // Formats with "Y" (four-digit year), "m" (two-digit month) and "d" (two-digit day); other characters
    // are copied.
    std::string format(const std::string& pattern = "Y-m-d") const;

    bool isOnOrAfter(const Date& o) const { return days_ >= o.days_; }
    auto operator<=>(const Date&) const = default;

private:
    explicit Date(std::int64_t days) : days_(days) {}
    std::int64_t days_ = 0;
};

}  // namespace hdi::core
