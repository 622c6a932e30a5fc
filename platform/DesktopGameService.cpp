/*
 * Stands in for the game service on the desktop without a network. Each report goes into an
 * in-memory map for the run and is also appended as one JSON line to reportsFilePath. Report and
 * load callbacks are answered synchronously on the calling thread, always with ok true, and loads
 * read back only what this run reported.
 */
#include "platform/DesktopGameService.h"

#include <algorithm>
#include <fstream>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "cocos2d.h"

USING_NS_CC;

const char* const DesktopGameService::kSystemVersion = "10.0";

std::string DesktopGameService::reportsFilePath() {
    return CCFileUtils::getDataDirectory() + "/game-service.jsonl";
}

void DesktopGameService::recordLine(const std::string& json) {
    std::ofstream out(reportsFilePath(), std::ios::app);
    out << json << '\n';
    // The check comes after the write, so it catches both a file that could not be opened and a
    // failed write; the caller is still told the report succeeded.
    if (!out)
        CCLOG("game service: cannot record a report in %s", reportsFilePath().c_str());
}

void DesktopGameService::authenticate(std::function<void(bool)> handler) {
    // false means no sign-in view is offered, since the local player already counts as signed in.
    if (handler)
        handler(false);
}

void DesktopGameService::reportScore(int64_t value, const std::string& leaderboardId,
                                     std::function<void(bool)> done) {
    m_scores[leaderboardId].push_back(value);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("score");
    writer.Int64(value);
    writer.Key("leaderboard");
    writer.String(leaderboardId.c_str(), static_cast<rapidjson::SizeType>(leaderboardId.size()));
    writer.EndObject();
    recordLine(buffer.GetString());
    if (done)
        done(true);
}

void DesktopGameService::loadTopScores(const std::string& leaderboardId, int count,
                                       std::function<void(bool, int)> done) {
    const auto found = m_scores.find(leaderboardId);
    // Only a count is answered, no scores: with 3 reports stored, asking for 10 gives 3, asking
    // for 2 gives 2, and a negative count gives 0.
    const int stored = found == m_scores.end() ? 0 : static_cast<int>(found->second.size());
    if (done)
        done(true, std::max(0, std::min(count, stored)));
}

void DesktopGameService::reportAchievement(const GameAchievement& achievement,
                                           std::function<void(bool)> done) {
    GameAchievement stored = achievement;
    // completed is derived from percentComplete, whatever the caller set; a later report for the
    // same identifier replaces the earlier one.
    stored.completed = achievement.percentComplete >= 100;
    m_achievements[achievement.identifier] = stored;
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("achievement");
    writer.String(achievement.identifier.c_str(),
                  static_cast<rapidjson::SizeType>(achievement.identifier.size()));
    writer.Key("percent");
    writer.Double(achievement.percentComplete);
    writer.EndObject();
    recordLine(buffer.GetString());
    if (done)
        done(true);
}

void DesktopGameService::loadAchievements(
    std::function<void(bool, const std::vector<GameAchievement>&)> done) {
    std::vector<GameAchievement> all;
    // Iterating the std::map returns the achievements sorted by identifier, not in report order.
    for (const auto& entry : m_achievements)
        all.push_back(entry.second);
    if (done)
        done(true, all);
}
