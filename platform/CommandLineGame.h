// Opening one game named on the command line the way the result panel's replay opens it: the desktop
// game's --game option and the autoplay runner go through here.
#ifndef ONETAP_PLATFORM_COMMANDLINEGAME_H
#define ONETAP_PLATFORM_COMMANDLINEGAME_H

#include "cocos2d.h"

/** The exit code of a command line that names no game, or a pin level outside the level list. */
const int kRefusedGameExitCode = 2;

/**
 * Once the launch has filled the registry and built the pin game's level list: 0 when the game of
 * gameId can open at level. Otherwise prints why on stderr after the program's name and returns the
 * exit code: kRefusedGameExitCode for an id without a game or, for the pin game, a level outside the
 * list; 1 when a file the game cannot be played without is missing or refused (the line names it).
 */
int refuseCommandLineGame(const char* program, int gameId, int level);

/**
 * Opens the game of gameId at level through the replay dispatch and returns 0, or returns what
 * refuseCommandLineGame returns; 1 when the game made no scene.
 */
int openCommandLineGame(const char* program, int gameId, int level);

/**
 * The scene of the game of gameId at level, its design resolution set, for a launch that opens on it;
 * NULL when it cannot open, with *refusal set as openCommandLineGame would return (0 when it opened).
 */
cocos2d::CCScene* makeCommandLineGameScene(const char* program, int gameId, int level, int* refusal);

#endif
