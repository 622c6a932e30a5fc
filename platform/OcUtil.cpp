/*
 * Forwards the game side's share, leaderboard and score requests to the application delegate and
 * the game-service helper, checking score reports before passing them on.
 */
#include "platform/OcUtil.h"

#include <cmath>
#include <cstdint>

#include "platform/AppController.h"
#include "platform/GameKitHelper.h"

USING_NS_CC;

OcUtil* OcUtil::sharedOcUtilHelper() {
    static OcUtil s_helper;
    return &s_helper;
}

void OcUtil::openShare(int gameId) {
    AppController::shared()->displayShare(gameId);
}

void OcUtil::showLeaderboard(const std::string& leaderboardId) {
    GameKitHelper::sharedGameKitHelper()->showLeaderboard(leaderboardId);
}

void OcUtil::gameCenterAnthenUser() {
    GameKitHelper::sharedGameKitHelper()->authenticateLocalUser();
}

void OcUtil::gameCenterReportScoreInt(int score, const char* leaderboardId) {
    // Building a std::string from a NULL pointer is undefined, so the identifier is refused here.
    if (!leaderboardId) {
        CCLOG("score report: no leaderboard");
        return;
    }
    GameKitHelper::sharedGameKitHelper()->reportScore(score, leaderboardId);
}

void OcUtil::gameCenterReportScoreFloat(float score, const char* leaderboardId) {
    // NOTE: 2^63 is exact in a float; a NaN or a value beyond it has no 64-bit integer.
    const float limit = 9223372036854775808.0f;
    // -2^63 itself passes, being the smallest 64-bit integer; the score is checked before the
    // identifier.
    if (!std::isfinite(score) || score >= limit || score < -limit) {
        CCLOG("score report: %f is not a score", score);
        return;
    }
    if (!leaderboardId) {
        CCLOG("score report: no leaderboard");
        return;
    }
    // The cast truncates toward zero: 12.9 reports 12, -3.7 reports -3.
    GameKitHelper::sharedGameKitHelper()->reportScore(static_cast<int64_t>(score), leaderboardId);
}

CCSize OcUtil::screenSize() {
    return CCEGLView::sharedOpenGLView()->getFrameSize();
}
