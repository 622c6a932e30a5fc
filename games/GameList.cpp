/*
 * Expands games/GameList.inc twice: first to declare each listed registration function, then
 * inside registerAllGames to call them in list order.
 */
#include "games/GameList.h"

#define ONETAP_GAME(registerFunction) void registerFunction();
#include "games/GameList.inc"
#undef ONETAP_GAME

void registerAllGames() {
#define ONETAP_GAME(registerFunction) registerFunction();
#include "games/GameList.inc"
#undef ONETAP_GAME
}
