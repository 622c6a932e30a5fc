// The work-hours flag of the launch: 07:00 to 18:59 in the zone eight hours behind UTC.
#ifndef ONETAP_PLATFORM_WORKHOURS_H
#define ONETAP_PLATFORM_WORKHOURS_H

#include <ctime>

/** 1 when w = (utcHour - 8), plus 24 when negative, lies in 7 .. 18; else 0. */
int workTimeFlagForUtcHour(int utcHour);

/**
 * The flag for a moment: the moment written as "yyyy/MM/dd HH:mm:ss" in UTC, the hour read from the
 * two characters at index 11.
 */
int workTimeFlagAt(std::time_t moment);

#endif
