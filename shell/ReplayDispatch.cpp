/*
 * Maps game ids to replay entries: a built-in table, made on first use, that tests can override
 * and restore per id. startGameScene looks an id up, applies its design resolution through the GL
 * view when the entry asks for one, builds the scene and replaces the running one.
 */
#include "ReplayDispatch.h"

#include <map>

#include "HelloWorld_AA.h"

USING_NS_CC;

namespace {

[[maybe_unused]] ReplayEntry makeEntry(ReplaySceneFactory factory, float width, float height,
                                       ResolutionPolicy policy) {
    ReplayEntry entry;
    entry.makeScene = factory;
    entry.designSize = CCSize(width, height);
    entry.policy = policy;
    return entry;
}

/** An entry that keeps the resolution in force (the panel's 640 x 960 no-border). */
[[maybe_unused]] ReplayEntry makeEntryKeepingResolution(ReplaySceneFactory factory) {
    ReplayEntry entry;
    entry.makeScene = factory;
    entry.setsResolution = false;
    return entry;
}

/**
 * The built-in table: one row per game id that a game class serves. A game adds its row here when its
 * class lands, e.g.
 *     {1, makeEntry([](int id, int) { return HelloWorld_Propnel::scene(id); }, 432, 768,
 * kResolutionNoBorder)},
 */
std::map<int, ReplayEntry> builtInEntries() {
    return {
        {12, makeEntry(&HelloWorld_AA::scene, 750, 1334, kResolutionNoBorder)},
    };
}

std::map<int, ReplayEntry>& table() {
    // A function-local static, so the table is built on first lookup rather than during static
    // initialisation.
    static std::map<int, ReplayEntry> s_table = builtInEntries();
    return s_table;
}

} // namespace

// ------------------------------------------------------------------------------------------------

const ReplayEntry* findReplayEntry(int gameId) {
    const auto it = table().find(gameId);
    // The pointer stays valid while the id's entry exists. setReplayEntry overwrites it in place,
    // and restoreReplayEntry may erase it.
    return it == table().end() ? NULL : &it->second;
}

void setReplayEntry(int gameId, const ReplayEntry& entry) {
    table()[gameId] = entry;
}

void restoreReplayEntry(int gameId) {
    // Rebuilds the built-in rows to copy from. An id without one is erased, so a test-only id
    // disappears again.
    const std::map<int, ReplayEntry> builtIn = builtInEntries();
    const auto it = builtIn.find(gameId);
    if (it == builtIn.end()) {
        table().erase(gameId);
    } else {
        table()[gameId] = it->second;
    }
}

bool startGameScene(int gameId, int level) {
    const ReplayEntry* entry = findReplayEntry(gameId);
    if (!entry || !entry->makeScene) {
        CCLOG("startGameScene: no game for id %d", gameId);
        return false;
    }
    // Applied before the factory runs, so the new scene is built under its game's design size,
    // e.g. id 12 at 750 x 1334 no-border.
    if (entry->setsResolution) {
        applyDesignResolution(entry->designSize.width, entry->designSize.height, entry->policy);
    }
    CCScene* scene = entry->makeScene(gameId, level);
    if (!scene) {
        CCLOG("startGameScene: game %d made no scene", gameId);
        return false;
    }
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
