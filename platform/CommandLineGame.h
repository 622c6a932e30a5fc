// Opening one game named on the command line, made as the result panel's replay makes it, with the
// start screen below it: the desktop game's --game option and the autoplay runner go through here.
#ifndef ONETAP_PLATFORM_COMMANDLINEGAME_H
#define ONETAP_PLATFORM_COMMANDLINEGAME_H

#include <string>

/**
 * The exit code of a command line that names no game, gives a level to a game without levels, or a pin
 * level outside the level list.
 */
const int kRefusedGameExitCode = 2;

/**
 * Once the launch has filled the registry and built the pin game's level list: 0 when the game of
 * gameId can open at level. Otherwise prints why on stderr after the program's name and returns the
 * exit code: kRefusedGameExitCode for an id without a game or, for the pin game, a level outside the
 * list; 1 when a file the game cannot be played without is missing or refused (the line names it).
 */
int refuseCommandLineGame(const char* program, int gameId, int level);

/**
 * Before the launch, when the command line gives a level: why the game of gameId takes none ("--level
 * is for the pin game (game 12) only"), or empty when it does. The one game with levels is the one the
 * start screen opens at a level; 0, the start screen itself, takes none, since its button picks the
 * level.
 */
std::string commandLineLevelRefusal(int gameId);

/**
 * Before the launch, before any window opens: refuseCommandLineGame with the registry filled and the
 * game's own launch step done (the pin game's level list), as the launch will do them again. Whatever
 * the step made is freed again, so an early exit leaves nothing behind.
 */
int refuseCommandLineGameBeforeLaunch(const char* program, int gameId, int level);

/**
 * Before the launch: makes the launch open on the game of gameId at level, its design resolution set,
 * over the start screen, which is made when the game goes home. The program's name heads the line
 * that says why the game cannot open.
 */
void openOnCommandLineGame(const char* program, int gameId, int level);

/** After the launch: 0 when the command line's game opened, else what refuseCommandLineGame returned
 * (1 also when the game made no scene). */
int commandLineGameRefusal();

#endif
