// The one table from game id to game scene, with the design resolution each game is started in.
#ifndef ONETAP_SHELL_REPLAYDISPATCH_H
#define ONETAP_SHELL_REPLAYDISPATCH_H

#include "cocos2d.h"

/** Makes a game's scene. level is the pin game's level; every other game ignores it. */
typedef cocos2d::CCScene* (*ReplaySceneFactory)(int gameId, int level);

/** How the result panel's replay starts one game id. */
struct ReplayEntry {
    ReplaySceneFactory makeScene = nullptr;                          // never null in the table
    bool setsResolution = true;                                      // false: the resolution in force stays
    cocos2d::CCSize designSize = cocos2d::CCSize(640, 960);          // when setsResolution
    cocos2d::ResolutionPolicy policy = cocos2d::kResolutionNoBorder; // when setsResolution
};

/**
 * The entry of a game id, or NULL when no game class serves it (ids 29 to 35, ids outside the
 * table, and games not built yet).
 */
const ReplayEntry* findReplayEntry(int gameId);

/** Sets the entry of a game id (a test's own game, for instance); replaces any entry it had. */
void setReplayEntry(int gameId, const ReplayEntry& entry);
/** Puts back the built-in entry of a game id (or none). */
void restoreReplayEntry(int gameId);

/**
 * Sets the entry's design resolution (where it gives one) and replaces the running scene with the
 * game's new scene. False, with nothing changed, when the id has no entry or its factory makes no scene.
 */
bool startGameScene(int gameId, int level);

/** setDesignResolutionSize on the director's GL view; nothing without a view. */
void applyDesignResolution(float width, float height, cocos2d::ResolutionPolicy policy);

#endif
