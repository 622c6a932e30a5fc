/*
 * Wraps the registered GameService for the game. A lazily created singleton checks once, in init,
 * whether the service is usable, and only then subscribes to authentication changes. Leaderboard
 * and achievement views are overlay panels presented full-window one at a time through
 * m_presenter, which each view's Done button dismisses. Achievements that the service reports or
 * the game asks for are cached in m_achievements by identifier. Reports, loads and authentication
 * are forwarded to the service, and its answers are handled in callbacks.
 */
#include "platform/GameKitHelper.h"

#include <sstream>
#include <vector>

#include "cocos2d.h"

#include "platform/AppController.h"
#include "platform/OverlayPanel.h"
#include "platform/OverlayText.h"
#include "platform/RootViewController.h"
#include "shell/GameTables.h"

USING_NS_CC;

namespace {

const char* const s_minimumVersion = "4.1";
const ccColor4B s_viewColour = {236, 240, 248, 255};

GameService& gameService() {
    return PlatformServices::instance().gameService();
}

// Splits on dots and reads each part with strtol, so a non-numeric part reads 0: "4..1" gives 4,
// 0, 1, and "" gives no parts.
std::vector<long> versionParts(const std::string& version) {
    std::vector<long> parts;
    std::stringstream in(version);
    std::string part;
    while (std::getline(in, part, '.'))
        parts.push_back(std::strtol(part.c_str(), NULL, 10));
    return parts;
}

// The stored best result of the game whose leaderboard this is; 0 when none.
int localBest(const std::string& leaderboardId) {
    // Takes the first slot whose leaderboard id matches and that has a max-level key; unset slots
    // are skipped.
    for (int gameId = 0; gameId < kGameIdSlots; ++gameId) {
        if (g_leaderboardIds[gameId] && leaderboardId == g_leaderboardIds[gameId] && g_maxLevelKeys[gameId])
            return CCUserDefault::sharedUserDefault()->getIntegerForKey(g_maxLevelKeys[gameId], 0);
    }
    return 0;
}

} // namespace

int compareVersions(const std::string& a, const std::string& b) {
    const std::vector<long> left = versionParts(a);
    const std::vector<long> right = versionParts(b);
    // Missing parts count as 0: "4.1" equals "4.1.0", and "4.10" is above "4.9" because 10 > 9.
    for (size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        const long l = i < left.size() ? left[i] : 0;
        const long r = i < right.size() ? right[i] : 0;
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

GameKitHelper* GameKitHelper::sharedGameKitHelper() {
    static GameKitHelper* s_helper = nullptr;
    // Created on the first call, with init run once right after, so the availability check and the
    // authentication subscription happen a single time.
    if (!s_helper) {
        s_helper = new GameKitHelper();
        s_helper->init();
    }
    return s_helper;
}

void GameKitHelper::init() {
    m_gameCenterAvailable = isGameCenterAvailable();
    // When the service is unavailable an empty function is passed, so no authentication observer
    // is set up.
    gameService().observeAuthenticationChanges(
        m_gameCenterAvailable ? std::function<void()>([this]() { authenticationChanged(); })
                              : std::function<void()>());
}

bool GameKitHelper::isGameCenterAvailable() const {
    return gameService().hasLocalPlayerClass() &&
           compareVersions(gameService().systemVersion(), s_minimumVersion) >= 0;
}

void GameKitHelper::authenticationChanged() {
    const bool authenticated = gameService().isLocalPlayerAuthenticated();
    // Only a change of state is logged and stored; a repeated report of the same state does
    // nothing.
    if (authenticated && !m_userAuthenticated) {
        CCLOG("Authentication changed: player authenticated.");
        m_userAuthenticated = true;
    } else if (!authenticated && m_userAuthenticated) {
        CCLOG("Authentication changed: player not authenticated");
        m_userAuthenticated = false;
    }
}

// ----------------------------------------------------------------------------------------------------- views

void GameKitHelper::showLeaderboard(const std::string& leaderboardId) {
    // Nothing is shown when the service is unavailable or cannot make a leaderboard view.
    if (!m_gameCenterAvailable || !gameService().canMakeLeaderboardView())
        return;
    if (m_presenter) {
        CCLOG("leaderboard: a view is already up; %s not shown", leaderboardId.c_str());
        return;
    }
    OverlayPanel* view = OverlayPanel::create(s_viewColour);
    if (!view)
        return;
    view->setTitle(localizedOverlayText("leaderboardtitle"));
    view->addLine(leaderboardId);
    view->addLine(localizedOverlayText("leaderboardbest", {std::to_string(localBest(leaderboardId))}));
    // Done and the Cancel key both end in dismissPresenter.
    view->setCancelButton(view->addButton(localizedOverlayText("overlaydone"),
                                          [this]() { gameCenterViewControllerDidFinish(); }));
    presentView(view);
}

void GameKitHelper::gameCenterViewControllerDidFinish() {
    dismissPresenter();
}

void GameKitHelper::showAchievementboard() {
    // A request while another view is up is ignored without a log line.
    if (!m_gameCenterAvailable || m_presenter)
        return;
    OverlayPanel* view = OverlayPanel::create(s_viewColour);
    if (!view)
        return;
    view->setTitle(localizedOverlayText("achievementstitle"));
    // Lines follow the cache's order, with the percent truncated: 99.9 shows as "99%". Only
    // achievements already cached appear.
    for (const auto& entry : m_achievements)
        view->addLine(entry.first + ": " + std::to_string(static_cast<int>(entry.second.percentComplete)) +
                      "%");
    view->setCancelButton(view->addButton(localizedOverlayText("overlaydone"),
                                          [this]() { achievementViewControllerDidFinish(); }));
    presentView(view);
}

void GameKitHelper::achievementViewControllerDidFinish() {
    dismissPresenter();
}

void GameKitHelper::presentView(OverlayPanel* view) {
    RootViewController* root = AppController::shared()->viewController();
    if (!root) {
        CCLOG("game service: no window to present in");
        return;
    }
    // The panel is retained only here, once a root view exists; without one, m_presenter stays
    // NULL and nothing is shown.
    m_presenter = view;
    m_presenter->retain();
    root->presentFullWindow(m_presenter);
}

void GameKitHelper::dismissPresenter() {
    dismissFullWindowOverlay(m_presenter);
}

// --------------------------------------------------------------------- operations without caller in the game

void GameKitHelper::authenticateLocalUser() {
    if (!m_gameCenterAvailable)
        return;
    gameService().authenticate([this](bool offersSignInView) {
        // Features are enabled only when the service offers no sign-in view, and then only if the
        // player is authenticated.
        if (!offersSignInView)
            m_gameCenterFeaturesEnabled = gameService().isLocalPlayerAuthenticated();
    });
}

void GameKitHelper::reportScore(int64_t score, const std::string& category) {
    // Forwarded whether or not the service was found available; a failure is only logged.
    gameService().reportScore(score, category, [](bool ok) {
        if (!ok)
            CCLOG("上传分数出错.");
    });
}

void GameKitHelper::retrieveTopXScores(int count) {
    // A success with zero scores received logs nothing.
    gameService().loadTopScores(m_leaderboardName, count, [](bool ok, int received) {
        if (!ok)
            CCLOG("下载失败");
        else if (received > 0)
            CCLOG("下载成功....");
    });
}

void GameKitHelper::reportAchievement(const std::string& identifier, float percent) {
    if (!m_gameCenterAvailable) {
        CCLOG("ERROR: GameCenter is not available currently");
        return;
    }
    GameAchievement achievement;
    achievement.identifier = identifier;
    unlockAchievement(achievement, percent);
}

void GameKitHelper::unlockAchievement(const GameAchievement& achievement, float percent) {
    GameAchievement updated = achievement;
    updated.percentComplete = percent;
    updated.showsCompletionBanner = true;
    // The callback holds its own copy with the sent percent, so displayAchievement logs the values
    // that were reported.
    gameService().reportAchievement(updated, [this, updated](bool ok) {
        if (!ok) {
            CCLOG("上传成就错误，错误提示为\n%s", "the game service refused the achievement");
            return;
        }
        CCLOG("上传成就成功\n");
        displayAchievement(updated);
    });
}

void GameKitHelper::displayAchievement(const GameAchievement& achievement) {
    CCLOG("completed:%d", achievement.completed ? 1 : 0);
    CCLOG("lastReportDate:%s", achievement.lastReportDate.c_str());
    CCLOG("percentComplete:%f", achievement.percentComplete);
    CCLOG("identifier:%s", achievement.identifier.c_str());
}

void GameKitHelper::loadAchievement() {
    gameService().loadAchievements([this](bool ok, const std::vector<GameAchievement>& achievements) {
        if (!ok)
            return;
        for (const GameAchievement& achievement : achievements) {
            // Received entries replace cached ones with the same identifier; the others stay.
            m_achievements[achievement.identifier] = achievement;
            displayAchievement(achievement);
        }
    });
}

GameAchievement GameKitHelper::getAchievementForID(const std::string& identifier) {
    auto found = m_achievements.find(identifier);
    if (found == m_achievements.end()) {
        GameAchievement fresh;
        fresh.identifier = identifier;
        // A missing identifier is inserted with only that field set, so it then appears on the
        // achievement board and in clearAchievements.
        found = m_achievements.emplace(identifier, fresh).first;
    }
    displayAchievement(found->second);
    return found->second;
}

void GameKitHelper::clearAchievements() {
    // Reports 0 percent for each cached achievement; the cache itself is not changed here.
    for (const auto& entry : m_achievements)
        unlockAchievement(entry.second, 0);
}

void GameKitHelper::setLastError(const std::string& description) {
    m_lastError = description;
    // An empty description clears the stored error without logging.
    if (!description.empty())
        CCLOG("GameKitHelper ERROR: %s", description.c_str());
}
