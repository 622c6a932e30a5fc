// A player for the climber's tests: starts a variant through the game fixture, taps like a player, and
// carries the bird past rows quickly by placing it above each row in turn (the rows' play is the game's;
// only the climbing is skipped).
#ifndef ONETAP_GAMES_CLIMBER_TEST_CLIMBERPLAYER_H
#define ONETAP_GAMES_CLIMBER_TEST_CLIMBERPLAYER_H

#include "cocos2d.h"
#include "games/climber/Dungeon.h"
#include "games/climber/HelloWorld.h"
#include "tests/support/GameFixture.h"

namespace onetap_test {

class ClimberFixture : public GameFixture {
protected:
    /** Starts the climber of a game id (seeded by the fixture); fails the test when it is not the climber. */
    HelloWorld* startClimber(int gameId);
    /** One tap in the middle of the screen. */
    void tapScreen() { tap(320, 480); }
    /** Dismisses the hint when it shows, then taps once: the game starts and the bird jumps. */
    void startPlaying(HelloWorld* game);

    /** The row at index (lowest first). */
    Dungeon* rowAt(HelloWorld* game, int index) const;
    /** Moves the bird to a point of the world layer (x relative to the centre column). */
    void placeBird(HelloWorld* game, float dx, float y);
    /** Carries the bird past rows one per frame, tapping each time, until the score reaches target. */
    void climbTo(HelloWorld* game, int target);
    /**
     * Plays frames the way a careful player hovers: taps whenever the falling bird is below a height
     * (100 above the last row passed, or its start height before any row).
     */
    void hover(HelloWorld* game, int frames);
    /** Puts the bird where it touches a part of the row at index (on its left pivot, just below it). */
    void crashInto(HelloWorld* game, int rowIndex);

    /** Whether a sound effect was played since the start of the test. */
    bool played(const char* file) const { return effectCount(file) > 0; }
};

} // namespace onetap_test

#endif
