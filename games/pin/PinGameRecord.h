// The pin game's record in the game registry, with what only it does around the panel and the start
// screen: its level list loaded at launch, the start screen opening it at the next level, and the
// panel's replay meaning the next level (behind the unlock prompt at level 10).
#ifndef ONETAP_GAMES_PIN_PINGAMERECORD_H
#define ONETAP_GAMES_PIN_PINGAMERECORD_H

class GameOverLayer;

/** The pin game's game id. */
constexpr int kPinGameId = 12;
/** The first level behind the rate-to-unlock prompt. */
constexpr int kPinUnlockLevel = 10;

/**
 * The level the start button opens: the stored best level + 1, at least 1 and at most levelCount.
 * A best below -1 (a damaged store) also counts as past the end and opens the last level. 0 when
 * there are no levels at all.
 */
int startLevelFor(int storedBest, int levelCount);

/** The panel's replay for the pin game: the level again after a loss or the last level, else the next. */
void replayPinGame(GameOverLayer& panel);

/** Registers the pin game (called from the list of games). */
void registerPinGame();

#endif
