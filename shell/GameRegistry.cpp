/*
 * Keeps each game's record in a map keyed by game id and turns records into running scenes.
 * Lookups return pointers into the map, and launch and exit steps walk it in ascending id order.
 * makeGameScene checks a record's required files before it loads the animation sheets, sets the
 * resolution and calls the factory. startGameScene joins lookup, scene making and the director's
 * replaceScene, and games that end in the panel get the panel's images both as required files and
 * prefetched.
 */
#include "shell/GameRegistry.h"

#include <algorithm>
#include <map>

#include "shell/GameAnimations.h"
#include "shell/GameOverLayer.h"
#include "shell/GameResources.h"

USING_NS_CC;

namespace {
// Function-local static: built on first use, so registration works whenever the first call comes.
std::map<int, GameRecord>& records() {
    static std::map<int, GameRecord> s_records;
    return s_records;
}
} // namespace

// ------------------------------------------------------------------------------------------------

void registerGame(const GameRecord& record) {
    if (!record.makeScene) {
        CCLOG("registerGame: game %d (%s) has no scene factory; not registered", record.gameId, record.name);
        return;
    }
    // operator[] finds or inserts the id's entry and the copy overwrites it; stored refers to the
    // map's own record, so the images appended below land in the registry, not in the caller's
    // record.
    GameRecord& stored = records()[record.gameId] = record;
    if (stored.endsInPanel) {
        // Each panel image is appended once; images the game already lists are left alone.
        for (const std::string& image : GameOverLayer::images()) {
            if (std::find(stored.requiredFiles.begin(), stored.requiredFiles.end(), image) ==
                stored.requiredFiles.end())
                stored.requiredFiles.push_back(image);
        }
    }
}

void unregisterGame(int gameId) {
    records().erase(gameId);
}

const GameRecord* findGame(int gameId) {
    const auto it = records().find(gameId);
    // The pointer refers into the map: it stays valid until that id is unregistered, and
    // re-registering the id changes what it points to.
    return it == records().end() ? NULL : &it->second;
}

const GameRecord* findStartScreenGame() {
    // Ids are walked in ascending order, so if several records have startScreenLevel the lowest id
    // wins.
    for (const auto& entry : records()) {
        if (entry.second.startScreenLevel)
            return &entry.second;
    }
    return NULL;
}

std::vector<GameRecord> registeredGames() {
    std::vector<GameRecord> all;
    for (const auto& entry : records())
        all.push_back(entry.second);
    return all;
}

void runGameLaunchSteps() {
    // A copy: a launch step may take its own game out of the registry when its resources are missing.
    for (const GameRecord& record : registeredGames()) {
        if (record.launchStep)
            record.launchStep();
    }
}

void runGameExitSteps() {
    for (const auto& entry : records()) {
        if (entry.second.exitStep)
            entry.second.exitStep();
    }
}

// ------------------------------------------------------------------------------------------------

CCScene* makeGameScene(const GameRecord& record, int level) {
    // Checked before anything changes, so a missing file leaves the design resolution and the
    // loaded sheets as they were.
    const std::string missing = firstUnusableResource(record.requiredFiles);
    if (!missing.empty()) {
        CCLOG("game %d (%s) cannot open: %s is missing from the resource folder or cannot be read",
              record.gameId, record.name, missing.c_str());
        return NULL;
    }
    loadGameAnimationSheets(record.animationSheets);
    if (record.setsResolution)
        applyDesignResolution(record.designSize.width, record.designSize.height, record.policy);
    CCScene* scene = record.makeScene(record.gameId, level);
    if (!scene)
        CCLOG("game %d (%s) made no scene", record.gameId, record.name);
    else if (record.endsInPanel)
        GameOverLayer::prefetchImages(); // its result panel then opens without stopping to decode
    return scene;
}

bool startGameScene(int gameId, int level) {
    const GameRecord* record = findGame(gameId);
    if (!record) {
        CCLOG("startGameScene: no game for id %d", gameId);
        return false;
    }
    CCScene* scene = makeGameScene(*record, level);
    if (!scene)
        return false;
    CCDirector::sharedDirector()->replaceScene(scene);
    return true;
}

void applyDesignResolution(float width, float height, ResolutionPolicy policy) {
    CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView();
    if (!view) {
        CCLOG("applyDesignResolution: no GL view");
        return;
    }
    view->setDesignResolutionSize(width, height, policy);
}
