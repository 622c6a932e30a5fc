// The desktop's game service: a local player who is always signed in; score and achievement reports
// are kept for the run and recorded in the data folder.
#ifndef ONETAP_PLATFORM_DESKTOPGAMESERVICE_H
#define ONETAP_PLATFORM_DESKTOPGAMESERVICE_H

#include <map>
#include <string>
#include <vector>

#include "platform/PlatformServices.h"

class DesktopGameService final : public GameService {
public:
    /** The version the desktop's game service reports (the helper asks for 4.1 or later). */
    static const char* const kSystemVersion;

    bool hasLocalPlayerClass() const override { return true; }
    std::string systemVersion() const override { return kSystemVersion; }
    bool isLocalPlayerAuthenticated() const override { return true; }
    void observeAuthenticationChanges(std::function<void()>) override {}
    void authenticate(std::function<void(bool offersSignInView)> handler) override;
    void reportScore(int64_t value, const std::string& leaderboardId,
                     std::function<void(bool ok)> done) override;
    void loadTopScores(const std::string& leaderboardId, int count,
                       std::function<void(bool ok, int received)> done) override;
    void reportAchievement(const GameAchievement& achievement, std::function<void(bool ok)> done) override;
    void loadAchievements(std::function<void(bool ok, const std::vector<GameAchievement>&)> done) override;
    bool canMakeLeaderboardView() const override { return true; }

    /** Every report, one JSON object per line ({"score", "leaderboard"} or {"achievement", "percent"}). */
    static std::string reportsFilePath();

private:
    void recordLine(const std::string& json);

    std::map<std::string, std::vector<int64_t>> m_scores; // by leaderboard, in report order
    std::map<std::string, GameAchievement> m_achievements;
};

#endif
