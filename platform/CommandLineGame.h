// Opening one game named on the command line the way the result panel's replay opens it: the desktop
// game's --game option and the autoplay runner go through here.
#ifndef ONETAP_PLATFORM_COMMANDLINEGAME_H
#define ONETAP_PLATFORM_COMMANDLINEGAME_H

/** The exit code of a command line that names no game, or a pin level outside the level list. */
const int kRefusedGameExitCode = 2;

/**
 * Once the launch has filled the registry and built the pin game's level list: opens the game of
 * gameId at level through the replay dispatch and returns 0. Refuses with kRefusedGameExitCode an id
 * without a game and, for the pin game, a level outside the list; returns 1 when a file the game
 * cannot be played without is missing or refused (the line names it) or the game made no scene.
 * A refusal or failure is printed on stderr after the program's name.
 */
int openCommandLineGame(const char* program, int gameId, int level);

#endif
