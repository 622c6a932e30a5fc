// The games layer's one entry point: registers every game of games/GameList.inc with the shell's
// game registry.
#ifndef ONETAP_GAMES_GAMELIST_H
#define ONETAP_GAMES_GAMELIST_H

/** Registers every game; calling it again registers them afresh (replacing a test's own records). */
void registerAllGames();

#endif
