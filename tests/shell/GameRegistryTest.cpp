// The game registry: every id the panel's replay dispatches has a record carrying its game's design
// resolution and panel rules, and ids without a game start nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "games/GameList.h"
#include "shell/GameRegistry.h"
#include "tests/shell/ShellPanelSupport.h"

USING_NS_CC;

namespace {

// Rows with setsResolution false carry zeros that are never compared.
struct ExpectedRecord {
    int gameId;
    bool setsResolution;
    float width;
    float height;
    ResolutionPolicy policy;
    bool lowestWins;
};

// The replay dispatch: ids 1 to 28 and 36.
const ExpectedRecord s_dispatched[] = {
    {1, true, 432, 768, kResolutionNoBorder, false},     {2, true, 800, 1280, kResolutionNoBorder, false},
    {3, true, 640, 960, kResolutionFixedHeight, false},  {4, true, 640, 960, kResolutionNoBorder, false},
    {5, true, 640, 960, kResolutionNoBorder, false},     {6, true, 640, 960, kResolutionNoBorder, false},
    {7, true, 640, 960, kResolutionFixedWidth, false},   {8, true, 640, 960, kResolutionFixedWidth, false},
    {9, true, 640, 960, kResolutionNoBorder, false},     {10, true, 640, 960, kResolutionNoBorder, false},
    {11, true, 640, 960, kResolutionNoBorder, false},    {12, true, 750, 1334, kResolutionNoBorder, false},
    {13, false, 0, 0, kResolutionNoBorder, false},       {14, false, 0, 0, kResolutionNoBorder, false},
    {15, false, 0, 0, kResolutionNoBorder, false},       {16, false, 0, 0, kResolutionNoBorder, false},
    {17, true, 640, 960, kResolutionFixedWidth, false},  {18, true, 640, 960, kResolutionFixedWidth, false},
    {19, true, 640, 960, kResolutionFixedWidth, false},  {20, true, 640, 1136, kResolutionNoBorder, true},
    {21, true, 640, 960, kResolutionFixedWidth, false},  {22, true, 640, 960, kResolutionNoBorder, false},
    {23, true, 640, 960, kResolutionNoBorder, false},    {24, true, 640, 960, kResolutionNoBorder, false},
    {25, true, 640, 960, kResolutionNoBorder, false},    {26, true, 640, 960, kResolutionNoBorder, false},
    {27, false, 0, 0, kResolutionNoBorder, true},        {28, false, 0, 0, kResolutionNoBorder, false},
    {36, true, 750, 1334, kResolutionFixedWidth, false},
};

// Each test registers all games itself, since these tests have no fixture to do it.
TEST(GameRegistryTest, EveryDispatchedIdHasItsGamesRecord) {
    registerAllGames();
    for (const ExpectedRecord& row : s_dispatched) {
        SCOPED_TRACE(testing::Message() << "game " << row.gameId);
        const GameRecord* record = findGame(row.gameId);
        ASSERT_TRUE(record);
        // ARecordWithoutAFactoryIsRefused shows that registerGame drops a record lacking a
        // factory.
        EXPECT_TRUE(record->makeScene);
        EXPECT_EQ(row.gameId != 25, record->endsInPanel)
            << "every game but the face-age game ends in the panel";
        EXPECT_EQ(row.setsResolution, record->setsResolution);
        // lowestWins is set only for 20 and 27, the ids whose best result is the lowest in the
        // panel's best-result rows.
        EXPECT_EQ(row.lowestWins, record->lowestWins);
        // Size and policy are compared only for games that set their own resolution.
        if (row.setsResolution) {
            EXPECT_EQ(row.width, record->designSize.width);
            EXPECT_EQ(row.height, record->designSize.height);
            EXPECT_EQ(row.policy, record->policy);
        }
    }
}

TEST(GameRegistryTest, IdsWithoutAGameStartNothing) {
    registerAllGames();
    // The ids cover zero, a negative, the gap from 29 to 35, 37 and 99; none has a record, and
    // startGameScene returns false for each.
    for (int gameId : {0, 29, 30, 31, 32, 33, 34, 35, 37, 99, -1}) {
        EXPECT_FALSE(findGame(gameId)) << gameId;
        EXPECT_FALSE(startGameScene(gameId, 1)) << gameId;
    }
}

TEST(GameRegistryTest, OneGameOpensFromTheStartScreen) {
    registerAllGames();
    int opening = 0;
    // Counts the records with a nonzero startScreenLevel; exactly one is expected, and it is id
    // 12, the pin game.
    for (const GameRecord& record : registeredGames())
        opening += record.startScreenLevel ? 1 : 0;
    EXPECT_EQ(1, opening);
    ASSERT_TRUE(findStartScreenGame());
    // Checked for NULL first, so reading the id cannot dereference a null record.
    EXPECT_EQ(12, findStartScreenGame()->gameId);
}

TEST(GameRegistryTest, ARecordWithoutAFactoryIsRefused) {
    GameRecord record;
    // No factory is set and 77 has no game in the registry, so an empty lookup shows the record
    // was refused.
    record.gameId = 77;
    registerGame(record);
    EXPECT_FALSE(findGame(77));
}

} // namespace
