// The grid trap played headless at 640 x 1136: the start blocks, the nearest pot of a tap, the runner's
// path search and fallback step, the two ends with the lowest-wins best, the runner's move under quick
// taps and the blocked pots of a long game.
#include <gtest/gtest.h>

#include <vector>

#include "games/pawtrap/HelloWorld_Pawtrap.h"
#include "shell/GameOverLayer.h"
#include "shell/GameSkeleton.h"
#include "tests/support/GameFixture.h"

USING_NS_CC;

namespace {

const int s_gameId = 20;
const float s_dt = 1.0f / 60;

struct Tile {
    int column;
    int row;
};

class PawtrapTest : public onetap_test::GameFixture {
protected:
    onetap_test::HeadlessOptions options() const override {
        onetap_test::HeadlessOptions options;
        options.frameWidth = options.designWidth = 640;
        options.frameHeight = options.designHeight = 1136;
        return options;
    }

    HelloWorld_Pawtrap* start() {
        HelloWorld_Pawtrap* game = startGameAs<HelloWorld_Pawtrap>(s_gameId);
        EXPECT_NE(nullptr, game);
        return game;
    }

    /** A board with only these tiles blocked (no sprites drawn for them) and the runner placed. */
    HelloWorld_Pawtrap* startOnBoard(Tile runner, const std::vector<Tile>& blocked) {
        HelloWorld_Pawtrap* game = start();
        for (int row = 0; row < kPawtrapSize; ++row)
            for (int column = 0; column < kPawtrapSize; ++column)
                game->setTileState(column, row, kTileFree);
        for (const Tile& tile : blocked)
            game->setTileState(tile.column, tile.row, kTileBlocked);
        game->placeRunner(runner.column, runner.row);
        return game;
    }

    void tapTile(HelloWorld_Pawtrap* game, int column, int row) {
        const CCPoint at = game->tilePosition(column, row);
        tap(at.x, at.y);
    }

    static int blockedCount(HelloWorld_Pawtrap* game) {
        int count = 0;
        for (int row = 0; row < kPawtrapSize; ++row)
            for (int column = 0; column < kPawtrapSize; ++column)
                count += game->tileState(column, row) == kTileBlocked;
        return count;
    }
    static int blockedSprites(HelloWorld_Pawtrap* game) {
        return (int)game->getBlockedPots()->getChildrenCount();
    }
};

// ---------------------------------------------------------------- the board

TEST_F(PawtrapTest, PotsSitOnTheOffsetGrid) {
    HelloWorld_Pawtrap* game = start();
    for (Tile tile : {Tile{0, 0}, Tile{8, 0}, Tile{0, 1}, Tile{4, 4}, Tile{8, 8}}) {
        const CCPoint at = game->tilePosition(tile.column, tile.row);
        EXPECT_NEAR(50.833f + 63.333f * tile.column + (tile.row % 2 ? 31.667f : 0), at.x, 0.01f);
        EXPECT_NEAR(200 + 55 * tile.row, at.y, 0.001f);
    }
    EXPECT_EQ(0, game->getSteps());
    EXPECT_TRUE(game->getRunner()->getPosition().equals(game->tilePosition(4, 4)));
    EXPECT_EQ(100, game->getRunner()->getZOrder());
}

TEST_F(PawtrapTest, StartDrawsSkipRepeatsAndTheCentre) {
    struct Case {
        std::vector<int> draws;
        std::vector<int> blocks;
    };
    const Case cases[] = {
        {{5, 5, 40, 79, 0, 3, 3, 10, 40, 11, 12, 13}, {5, 79, 0, 3, 10, 11, 12, 13}},
        {{40, 40, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        size_t next = 0;
        EXPECT_EQ(c.blocks, HelloWorld_Pawtrap::drawStartBlocks([&]() { return c.draws.at(next++); }));
    }
}

TEST_F(PawtrapTest, NewBoardsHaveEightBlocksNeverOnTheCentreOrTheTopRightCorner) {
    for (unsigned int seed = 1; seed <= 40; ++seed) {
        setRandomSeedOverride(seed);
        HelloWorld_Pawtrap* game = start();
        EXPECT_EQ(8, blockedCount(game)) << "seed " << seed;
        EXPECT_EQ(8, blockedSprites(game)) << "seed " << seed;
        EXPECT_EQ(kTileFree, game->tileState(4, 4)) << "seed " << seed;
        EXPECT_EQ(kTileFree, game->tileState(8, 8)) << "seed " << seed;
    }
}

// ---------------------------------------------------------------- a tap

TEST_F(PawtrapTest, EveryTapBlocksTheNearestPot) {
    struct Case {
        const char* where;
        CCPoint (*at)(HelloWorld_Pawtrap*);
        Tile expected;
    };
    const Case cases[] = {
        {"far below left", [](HelloWorld_Pawtrap*) { return ccp(-3000, -3000); }, {0, 0}},
        {"far above right", [](HelloWorld_Pawtrap*) { return ccp(4000, 5000); }, {8, 8}},
        {"between two pots of a row",
         [](HelloWorld_Pawtrap* g) { return ccpMidpoint(g->tilePosition(2, 0), g->tilePosition(3, 0)); },
         {2, 0}},
        {"between two rows",
         [](HelloWorld_Pawtrap* g) { return ccpMidpoint(g->tilePosition(4, 2), g->tilePosition(4, 3)); },
         {4, 2}},
    };
    for (const Case& c : cases) {
        HelloWorld_Pawtrap* game = startOnBoard({4, 4}, {});
        const CCPoint at = c.at(game);
        tap(at.x, at.y);
        EXPECT_EQ(kTileBlocked, game->tileState(c.expected.column, c.expected.row)) << c.where;
        EXPECT_EQ(1, blockedCount(game)) << c.where;
        EXPECT_EQ(1, game->getSteps()) << c.where;
    }
}

TEST_F(PawtrapTest, TapsOnABlockedPotAndOnTheRunnersPotStillCount) {
    HelloWorld_Pawtrap* game = startOnBoard({4, 4}, {});
    const int sprites = blockedSprites(game);

    tapTile(game, 4, 4); // the runner's own pot
    EXPECT_EQ(1, game->getSteps());
    EXPECT_EQ(sprites + 1, blockedSprites(game));
    EXPECT_EQ(3, game->getRunnerColumn()); // one step left, toward the nearest border
    EXPECT_EQ(4, game->getRunnerRow());

    tapTile(game, 4, 4); // the same pot, already blocked
    EXPECT_EQ(2, game->getSteps());
    EXPECT_EQ(sprites + 2, blockedSprites(game));
    EXPECT_EQ(kTileBlocked, game->tileState(4, 4));
    EXPECT_EQ(2, game->getRunnerColumn());
    EXPECT_EQ(4, game->getRunnerRow());
    EXPECT_FALSE(game->isOver());
}

// ---------------------------------------------------------------- the runner's step

TEST_F(PawtrapTest, TheRunnerStepsTowardTheFirstNearestExit) {
    struct Case {
        const char* why;
        Tile runner;
        std::vector<Tile> blocked;
        Tile expected;
    };
    const Case cases[] = {
        // Even row: the left exit blocked; upper left and lower left both reach the border in one
        // step, and the table tries upper left first.
        {"table order, even row", {1, 4}, {{0, 4}}, {0, 5}},
        // Odd row: the left exit blocked; upper left and lower left each lead to an exit in two steps,
        // and upper left was queued first.
        {"queue order, odd row", {1, 3}, {{0, 3}}, {1, 4}},
        // An empty board: the first exit met lies four steps to the left.
        {"walk back over several steps", {4, 4}, {}, {3, 4}},
        // Only a way round the top is left: the step follows it.
        {"the only way out", {1, 4}, {{0, 4}, {0, 5}, {0, 3}, {1, 3}, {1, 2}, {2, 3}}, {1, 5}},
    };
    for (const Case& c : cases) {
        std::vector<Tile> blocked = c.blocked;
        blocked.push_back({8, 8}); // the pot every tap below hits
        HelloWorld_Pawtrap* game = startOnBoard(c.runner, blocked);
        tapTile(game, 8, 8);
        EXPECT_EQ(c.expected.column, game->getRunnerColumn()) << c.why;
        EXPECT_EQ(c.expected.row, game->getRunnerRow()) << c.why;
        EXPECT_FALSE(game->isOver()) << c.why;
    }
}

TEST_F(PawtrapTest, ARunnerOnTheBorderEscapesAtTheNextTap) {
    CCUserDefault::sharedUserDefault()->setIntegerForKey("pawtrap_maxlevel", 5);
    HelloWorld_Pawtrap* game = startOnBoard({1, 4}, {{8, 8}});
    tapTile(game, 8, 8);
    EXPECT_EQ(0, game->getRunnerColumn());
    EXPECT_FALSE(game->isOver());
    EXPECT_EQ(nullptr, panel());

    tapTile(game, 8, 8); // counted, then the runner is out
    EXPECT_TRUE(game->isOver());
    const onetap_test::PanelSeen seen = panelSeen();
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(20, seen.gameId);
    EXPECT_TRUE(seen.failed);
    EXPECT_EQ(2, seen.score);
    EXPECT_EQ(5, storedBest(20));

    tapTile(game, 8, 8); // ignored once over
    EXPECT_EQ(2, game->getSteps());
}

TEST_F(PawtrapTest, AnEnclosedRunnerWandersUntilNoNeighbourIsFree) {
    // Inside the enclosure only (4, 4) and its right neighbour (5, 4) are free.
    const std::vector<Tile> walls = {{3, 4}, {3, 5}, {4, 5}, {4, 3}, {3, 3}, {5, 5}, {6, 4}, {5, 3}, {8, 8}};
    HelloWorld_Pawtrap* game = startOnBoard({4, 4}, walls);

    const Tile expected[] = {{5, 4}, {4, 4}, {5, 4}};
    for (const Tile& tile : expected) {
        tapTile(game, 8, 8);
        EXPECT_EQ(tile.column, game->getRunnerColumn());
        EXPECT_EQ(tile.row, game->getRunnerRow());
        EXPECT_FALSE(game->isOver());
    }
    tapTile(game, 4, 4); // its last free neighbour
    EXPECT_TRUE(game->isOver());
    EXPECT_EQ(4, panelSeen().score);
    EXPECT_FALSE(panelSeen().failed);
}

TEST_F(PawtrapTest, AWinShowsThePanelAtOnceAboveTheRunnerAndKeepsTheLowerBest) {
    struct Case {
        int storedBefore; // 0: none yet
        int bestAfter;
    };
    const Case cases[] = {{0, 2}, {5, 2}, {2, 2}, {1, 1}};
    for (const Case& c : cases) {
        CCUserDefault::sharedUserDefault()->setIntegerForKey("pawtrap_maxlevel", c.storedBefore);
        HelloWorld_Pawtrap* game =
            startOnBoard({4, 4}, {{3, 4}, {3, 5}, {4, 5}, {4, 3}, {3, 3}, {5, 5}, {6, 4}, {5, 3}, {8, 8}});
        tapTile(game, 8, 8); // to (5, 4)
        tapTile(game, 4, 4); // trapped
        GameOverLayer* shown = panel();
        ASSERT_NE(nullptr, shown) << "stored " << c.storedBefore;
        EXPECT_EQ(game, shown->getParent());
        EXPECT_EQ(100, shown->getZOrder());
        EXPECT_GT(shown->getOrderOfArrival(), game->getRunner()->getOrderOfArrival());
        EXPECT_EQ(20, panelSeen().gameId);
        EXPECT_FALSE(panelSeen().failed);
        EXPECT_EQ(2, panelSeen().score);
        EXPECT_EQ(c.bestAfter, storedBest(20)) << "stored " << c.storedBefore;
    }
}

// ---------------------------------------------------------------- the runner's sprite, a long game

TEST_F(PawtrapTest, QuickTapsLeaveTheRunnerExactlyOnItsNewPot) {
    HelloWorld_Pawtrap* game = startOnBoard({4, 4}, {{8, 8}});
    tapTile(game, 8, 8); // to (3, 4)
    stepSeconds(0.1f, s_dt);
    tapTile(game, 8, 8); // to (2, 4), half-way through the first move
    ASSERT_EQ(2, game->getRunnerColumn());
    stepSeconds(0.2f + s_dt, s_dt);
    const CCPoint target = game->tilePosition(2, 4);
    EXPECT_NEAR(target.x, game->getRunner()->getPositionX(), 1e-3f);
    EXPECT_NEAR(target.y, game->getRunner()->getPositionY(), 1e-3f);
    stepSeconds(0.5f, s_dt);
    EXPECT_NEAR(target.x, game->getRunner()->getPositionX(), 1e-3f);
}

TEST_F(PawtrapTest, NinetyTapsOnBlockedPotsGrowTheBlockedBatch) {
    // Every tile but (4, 4) and (5, 4) is blocked: the runner goes to and fro for ever.
    std::vector<Tile> blocked;
    for (int row = 0; row < kPawtrapSize; ++row)
        for (int column = 0; column < kPawtrapSize; ++column)
            if (row != 4 || (column != 4 && column != 5))
                blocked.push_back({column, row});
    HelloWorld_Pawtrap* game = startOnBoard({4, 4}, blocked);
    const int before = blockedSprites(game);
    for (int i = 0; i < 90; ++i) {
        tapTile(game, i % 2 ? 0 : 8, 0);
        stepFrames(1, s_dt);
    }
    EXPECT_FALSE(game->isOver());
    EXPECT_EQ(90, game->getSteps());
    EXPECT_EQ(before + 90, blockedSprites(game));
    EXPECT_GT(blockedSprites(game), 81);
}

} // namespace
