// The one registry of games: a record per game id, filled at launch from the games layer's list
// (games/GameList.inc). The result panel's replay dispatch, the panel itself and the start screen read
// records; they compare no ids and include no game.
#ifndef ONETAP_SHELL_GAMEREGISTRY_H
#define ONETAP_SHELL_GAMEREGISTRY_H

#include <string>
#include <vector>

#include "cocos2d.h"

class GameOverLayer;

/** Makes a game's scene. level is the pin game's level; every other game ignores it. */
typedef cocos2d::CCScene* (*GameSceneFactory)(int gameId, int level);
/** A game's own rule for the panel's replay button (the pin game's next level). */
typedef void (*GameReplayRule)(GameOverLayer& panel);
/** The level the start screen opens the game at; below 1 when there is none to open. */
typedef int (*GameStartLevel)();
/** Work a game does once at launch (the pin game's level list). */
typedef void (*GameLaunchStep)();
/** Work a game does once at exit: frees what its launch step made. */
typedef void (*GameExitStep)();
/**
 * How a careless player aims a drag in a game played by dragging, for test monkeys: from and to in
 * design points, chosen with two random numbers in [0, 1); false when there is nothing to drag.
 */
typedef bool (*GameMonkeyDrag)(cocos2d::CCNode* gameLayer, float choice, float target, cocos2d::CCPoint& from,
                               cocos2d::CCPoint& to);

/** Everything the shell knows about one game id. */
struct GameRecord {
    int gameId = 0;
    const char* name = "";                                           // for log lines
    GameSceneFactory makeScene = nullptr;                            // never null in the registry
    bool setsResolution = true;                                      // false: the resolution in force stays
    cocos2d::CCSize designSize = cocos2d::CCSize(640, 960);          // when setsResolution
    cocos2d::ResolutionPolicy policy = cocos2d::kResolutionNoBorder; // when setsResolution
    bool lowestWins = false;         // the best result is the lowest (steps, seconds), not the highest
    bool severalTouches = false;     // played with several fingers at once
    bool endsInPanel = true;         // false for the face-age game, which has no result panel
    const char* panelNoteKey = NULL; // a text the panel shows under its frame (localisation key)
    const char* replayCaptionKey = "restart";       // the replay button's caption after a game
    const char* failedReplayCaptionKey = "restart"; // ... and after a failed game
    GameReplayRule replayRule = nullptr;            // null: the replay starts the same game again
    GameStartLevel startScreenLevel = nullptr;      // set on the one game with levels: the start button's
    GameLaunchStep launchStep = nullptr;            // run once by the application's launch
    GameExitStep exitStep = nullptr;                // run once at the application's exit
    GameMonkeyDrag monkeyDrag = nullptr;            // set on games played by dragging
    /**
     * The resource files the game cannot be played without (images, bitmap fonts, property lists):
     * when one of them is missing or refused by the engine the game does not open. Files a game can
     * do without (sounds) are not listed. registerGame adds the result panel's images
     * (GameOverLayer::images) to the list of a game that ends in the panel.
     */
    std::vector<std::string> requiredFiles;
    /**
     * The shared sprite-frame sheets (shell/GameAnimations.h) the game takes frames and animations
     * from, by their frame list ("runners.plist"): loaded when the game opens, not at launch. Their
     * files are on requiredFiles too.
     */
    std::vector<std::string> animationSheets;
};

/**
 * Adds a game's record, replacing any record of the same id. A game that ends in the panel gets the
 * panel's images added to its required files.
 */
void registerGame(const GameRecord& record);
/** Removes the record of a game id, if any. */
void unregisterGame(int gameId);
/** The record of a game id, or NULL when no game serves it. */
const GameRecord* findGame(int gameId);
/** The game the start screen opens, or NULL when none is registered. */
const GameRecord* findStartScreenGame();
/** Every record, by game id. */
std::vector<GameRecord> registeredGames();
/** Runs the launch step of every game that has one (once per launch); a step may unregister its game. */
void runGameLaunchSteps();
/** Runs the exit step of every game that has one, once the last scene is gone (the application's exit). */
void runGameExitSteps();

/**
 * Sets the record's design resolution (where it gives one) and makes the game's scene. NULL, with
 * nothing changed and one line naming the file, when a required file is missing or refused by the
 * engine (shell/GameResources.h); NULL too when the factory makes no scene.
 */
cocos2d::CCScene* makeGameScene(const GameRecord& record, int level);

/**
 * Sets the record's design resolution and replaces the running scene with the game's new scene. False,
 * with nothing changed, when the id has no record, a required file is missing or its factory makes no
 * scene.
 */
bool startGameScene(int gameId, int level);

/** setDesignResolutionSize on the director's GL view; nothing without a view. */
void applyDesignResolution(float width, float height, cocos2d::ResolutionPolicy policy);

#endif
