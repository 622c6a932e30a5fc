// The game-service helper: availability, sign-in, the leaderboard view, scores and achievements.
#ifndef ONETAP_PLATFORM_GAMEKITHELPER_H
#define ONETAP_PLATFORM_GAMEKITHELPER_H

#include <cstdint>
#include <map>
#include <string>

#include "platform/PlatformServices.h"

class OverlayPanel;

/**
 * One object for the run, made on first use over the installed game service. Only showLeaderboard has
 * a caller in the game (the bridge object's); the other operations stand ready with their log lines.
 * Main thread only.
 */
class GameKitHelper {
public:
    static GameKitHelper* sharedGameKitHelper();

    /** Reads the availability again and observes sign-in changes when available (first use; tests). */
    void init();
    /** The local-player class exists and the system version is not lower than "4.1" (numerically). */
    bool isGameCenterAvailable() const;
    bool gameCenterAvailable() const { return m_gameCenterAvailable; }
    bool userAuthenticated() const { return m_userAuthenticated; }
    bool gameCenterFeaturesEnabled() const { return m_gameCenterFeaturesEnabled; }

    /**
     * The leaderboard view for the identifier, full-window, with the local best result; the player
     * closes it. Nothing when unavailable, when the service cannot make the view, or while one is up.
     */
    void showLeaderboard(const std::string& leaderboardId);
    /** The player closed the leaderboard view: it goes and the presenter with it. */
    void gameCenterViewControllerDidFinish();
    /** The leaderboard or achievements view while one is up, else NULL. */
    OverlayPanel* presenter() const { return m_presenter; }

    void authenticationChanged();
    void authenticateLocalUser();
    void reportScore(int64_t score, const std::string& category);
    void retrieveTopXScores(int count);
    void setLeaderboardName(const std::string& name) { m_leaderboardName = name; }
    void reportAchievement(const std::string& identifier, float percent);
    void unlockAchievement(const GameAchievement& achievement, float percent);
    void showAchievementboard();
    void achievementViewControllerDidFinish();
    void displayAchievement(const GameAchievement& achievement);
    void loadAchievement();
    /** The stored achievement of the identifier, or a new one (stored); displayed either way. */
    GameAchievement getAchievementForID(const std::string& identifier);
    void clearAchievements();
    void setLastError(const std::string& description);
    const std::string& lastError() const { return m_lastError; }

    GameKitHelper(const GameKitHelper&) = delete;
    GameKitHelper& operator=(const GameKitHelper&) = delete;

private:
    GameKitHelper() = default;
    void presentView(OverlayPanel* view);
    void dismissPresenter();

    bool m_gameCenterAvailable = false;
    bool m_userAuthenticated = false;
    bool m_gameCenterFeaturesEnabled = false;
    std::string m_lastError;
    std::string m_leaderboardName;
    std::map<std::string, GameAchievement> m_achievements;
    OverlayPanel* m_presenter = nullptr; // retained while a view is up
};

/** Compares dotted version texts numerically ("4.0.2" < "4.1" == "4.1.0" < "10.3"): <0, 0 or >0. */
int compareVersions(const std::string& a, const std::string& b);

#endif
