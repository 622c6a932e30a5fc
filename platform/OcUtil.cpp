#include "platform/OcUtil.h"

#include "platform/AppController.h"
#include "platform/PlatformServices.h"

OcUtil* OcUtil::sharedOcUtilHelper() {
    static OcUtil s_helper;
    return &s_helper;
}

void OcUtil::openShare(int gameId) {
    AppController::shared()->displayShare(gameId);
}

void OcUtil::showLeaderboard(const std::string& leaderboardId) {
    PlatformServices::instance().leaderboard().showLeaderboard(leaderboardId);
}
