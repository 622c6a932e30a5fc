// The bridge object through which the game side asks for the share sheet, the leaderboard view and
// the game service's score reports.
#ifndef ONETAP_PLATFORM_OCUTIL_H
#define ONETAP_PLATFORM_OCUTIL_H

#include <string>

#include "cocos2d.h"

/** One object for the whole run, made on first use. Main thread only. */
class OcUtil {
public:
    static OcUtil* sharedOcUtilHelper();

    /** Asks the application delegate for the share sheet of the game's result. */
    void openShare(int gameId);
    /** Presents the platform's leaderboard view for one identifier. */
    void showLeaderboard(const std::string& leaderboardId);
    /** Signs the local player in to the game service. */
    void gameCenterAnthenUser();
    /** Reports a score to the leaderboard (a NULL identifier is logged and ignored). */
    void gameCenterReportScoreInt(int score, const char* leaderboardId);
    /** The same with the score truncated toward zero; a score no 64-bit integer holds is logged and ignored.
     */
    void gameCenterReportScoreFloat(float score, const char* leaderboardId);
    /** The window's size in pixels (the desktop has no status bar to turn). */
    cocos2d::CCSize screenSize();

    OcUtil(const OcUtil&) = delete;
    OcUtil& operator=(const OcUtil&) = delete;

private:
    OcUtil() = default;
};

#endif
