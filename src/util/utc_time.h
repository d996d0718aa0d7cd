#pragma once
// A point in time as UTC calendar fields, for the names and lines the program writes.
#include <chrono>

namespace snapkin {

struct UtcTime {
    int year = 0;
    unsigned month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
};

inline UtcTime utcTime(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{floor<seconds>(time - day)};
    return {int(date.year()),           unsigned(date.month()),       unsigned(date.day()),
            int(clock.hours().count()), int(clock.minutes().count()), int(clock.seconds().count())};
}

} // namespace snapkin
