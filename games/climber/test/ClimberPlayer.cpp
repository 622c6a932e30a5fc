/*
 * Test helpers that drive the climber through the game fixture. They start a variant, tap like a
 * player, and move the bird directly so tests can reach rows fast. climbTo and hover depend on the
 * score also being the index of the next row to pass, so they look up rows by the score.
 */
#include "games/climber/test/ClimberPlayer.h"

#include <iterator>

USING_NS_CC;

namespace onetap_test {

namespace {
const float s_hoverAboveRow = 100; // clear of the row below and of the row above
const float s_pivotX = 130;        // every row has a part on its pivots (or a half-door across them)
} // namespace

HelloWorld* ClimberFixture::startClimber(int gameId) {
    HelloWorld* game = startGameAs<HelloWorld>(gameId);
    EXPECT_TRUE(game) << "game id " << gameId << " is not the climber";
    return game;
}

void ClimberFixture::startPlaying(HelloWorld* game) {
    // While the hint shows, the first tap only removes it, so a second tap is needed to start.
    if (game->getHintLayer())
        tapScreen();
    tapScreen();
}

Dungeon* ClimberFixture::rowAt(HelloWorld* game, int index) const {
    const std::list<Dungeon*>& rows = game->getRows();
    if (index < 0 || (size_t)index >= rows.size()) {
        ADD_FAILURE() << "no row " << index << " among " << rows.size();
        return rows.front();
    }
    return *std::next(rows.begin(), index);
}

void ClimberFixture::placeBird(HelloWorld* game, float dx, float y) {
    game->getBird()->setPosition(
        ccp(director()->getVisibleOrigin().x + director()->getVisibleSize().width / 2 + dx, y));
}

void ClimberFixture::climbTo(HelloWorld* game, int target) {
    while (game->getScore() < target && !game->isOver()) {
        const int before = game->getScore();
        tapScreen();
        // The score is the next row's index; placing the bird 100 above that row lets the next
        // frame count it as passed.
        placeBird(game, 0, rowAt(game, before)->getPositionY() + s_hoverAboveRow);
        stepFrames(1);
        ASSERT_EQ(before + 1, game->getScore()) << "the bird above row " << before << " did not pass it";
    }
}

void ClimberFixture::hover(HelloWorld* game, int frames) {
    for (int frame = 0; frame < frames && !game->isOver(); ++frame) {
        const int passed = game->getScore();
        // With no row passed, the floor is 350 above the visible origin; after score 3, it is row
        // 2's height plus 100.
        const float floorY = passed == 0 ? director()->getVisibleOrigin().y + 350
                                         : rowAt(game, passed - 1)->getPositionY() + s_hoverAboveRow;
        if (game->getBird()->getPositionY() < floorY && game->getVelocity() < 0)
            tapScreen();
        stepFrames(1);
    }
}

void ClimberFixture::crashInto(HelloWorld* game, int rowIndex) {
    // The left pivot at x = -130, one point below the row's line, always touches a part or a
    // half-door.
    placeBird(game, -s_pivotX, rowAt(game, rowIndex)->getPositionY() - 1);
}

} // namespace onetap_test
