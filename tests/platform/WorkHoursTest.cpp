// The work-hours flag: 07:00 to 18:59 in the zone eight hours behind UTC.
#include "platform/WorkHours.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

std::time_t utcMoment(int hour, int minute, int second = 0) {
    std::tm moment = {};
    moment.tm_year = 2024 - 1900;
    moment.tm_mon = 4;
    moment.tm_mday = 17;
    moment.tm_hour = hour;
    moment.tm_min = minute;
    moment.tm_sec = second;
    return timegm(&moment);
}

TEST(WorkHours, EveryUtcHourFollowsTheShiftedWindow) {
    for (int hour = 0; hour < 24; ++hour) {
        const int shifted = (hour - 8 + 24) % 24;
        const int expected = (shifted >= 7 && shifted <= 18) ? 1 : 0;
        EXPECT_EQ(expected, workTimeFlagForUtcHour(hour)) << "UTC hour " << hour;
        EXPECT_EQ(expected, workTimeFlagAt(utcMoment(hour, 30))) << "UTC hour " << hour;
    }
}

TEST(WorkHours, EdgesOfTheWindow) {
    const struct {
        int hour, minute, second;
        int expected;
    } cases[] = {
        {2, 30, 0, 1},  // w = 18
        {2, 59, 59, 1}, // last second of the window
        {3, 0, 0, 0},   // w = 19
        {14, 59, 0, 0}, // w = 6
        {15, 0, 0, 1},  // w = 7
        {0, 0, 0, 1},   // w = 16 (the day wraps)
        {8, 0, 0, 0},   // w = 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, workTimeFlagAt(utcMoment(c.hour, c.minute, c.second)))
            << c.hour << ":" << c.minute << ":" << c.second << " UTC";
    }
}

} // namespace
