// The bridge object through which the game side asks for the share sheet and the leaderboard view.
#ifndef ONETAP_PLATFORM_OCUTIL_H
#define ONETAP_PLATFORM_OCUTIL_H

#include <string>

/** One object for the whole run, made on first use. Main thread only. */
class OcUtil {
public:
    static OcUtil* sharedOcUtilHelper();

    /** Asks the application delegate for the share sheet of the game's result. */
    void openShare(int gameId);
    /** Presents the platform's leaderboard view for one identifier. */
    void showLeaderboard(const std::string& leaderboardId);

    OcUtil(const OcUtil&) = delete;
    OcUtil& operator=(const OcUtil&) = delete;

private:
    OcUtil() = default;
};

#endif
