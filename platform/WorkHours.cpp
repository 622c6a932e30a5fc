#include "platform/WorkHours.h"

#include <cstdlib>
#include <string>

int workTimeFlagForUtcHour(int utcHour) {
    int w = utcHour - 8;
    if (w < 0)
        w += 24;
    return (w >= 7 && w <= 18) ? 1 : 0;
}

int workTimeFlagAt(std::time_t moment) {
    std::tm utc = {};
    if (!gmtime_r(&moment, &utc))
        return 0;
    char text[32];
    if (std::strftime(text, sizeof(text), "%Y/%m/%d %H:%M:%S", &utc) == 0)
        return 0;
    // NOTE: a year beyond four digits shifts the hour's place; such a clock gives no work hours.
    const std::string stamp(text);
    if (stamp.size() != 19)
        return 0;
    return workTimeFlagForUtcHour(std::atoi(stamp.substr(11, 2).c_str()));
}
