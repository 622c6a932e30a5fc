// The replay table: every row a game class brings states the design resolution its game needs, and
// ids without a game start nothing.
#include <gtest/gtest.h>

#include "ReplayDispatch.h"
#include "ShellPanelSupport.h"

USING_NS_CC;

namespace {

TEST(ReplayDispatchTest, RowsThatArePresentCarryTheirGamesResolution) {
    // Rows whose game sets no resolution carry zeros and NoBorder, which are never compared.
    struct Row {
        int gameId;
        bool setsResolution;
        float width;
        float height;
        ResolutionPolicy policy;
    };
    // Most games use 640 x 960. Exceptions include 1 (432 x 768), 2 (800 x 1280), 12 (750 x 1334),
    // 20 (640 x 1136) and 36 (750 x 1334, fixed width). Ids 13 to 16, 27 and 28 set no resolution.
    const Row rows[] = {
        {1, true, 432, 768, kResolutionNoBorder},     {2, true, 800, 1280, kResolutionNoBorder},
        {3, true, 640, 960, kResolutionFixedHeight},  {4, true, 640, 960, kResolutionNoBorder},
        {5, true, 640, 960, kResolutionNoBorder},     {6, true, 640, 960, kResolutionNoBorder},
        {7, true, 640, 960, kResolutionFixedWidth},   {8, true, 640, 960, kResolutionFixedWidth},
        {9, true, 640, 960, kResolutionNoBorder},     {10, true, 640, 960, kResolutionNoBorder},
        {11, true, 640, 960, kResolutionNoBorder},    {12, true, 750, 1334, kResolutionNoBorder},
        {13, false, 0, 0, kResolutionNoBorder},       {14, false, 0, 0, kResolutionNoBorder},
        {15, false, 0, 0, kResolutionNoBorder},       {16, false, 0, 0, kResolutionNoBorder},
        {17, true, 640, 960, kResolutionFixedWidth},  {18, true, 640, 960, kResolutionFixedWidth},
        {19, true, 640, 960, kResolutionFixedWidth},  {20, true, 640, 1136, kResolutionNoBorder},
        {21, true, 640, 960, kResolutionFixedWidth},  {22, true, 640, 960, kResolutionNoBorder},
        {23, true, 640, 960, kResolutionNoBorder},    {24, true, 640, 960, kResolutionNoBorder},
        {25, true, 640, 960, kResolutionNoBorder},    {26, true, 640, 960, kResolutionNoBorder},
        {27, false, 0, 0, kResolutionNoBorder},       {28, false, 0, 0, kResolutionNoBorder},
        {36, true, 750, 1334, kResolutionFixedWidth},
    };
    for (const Row& row : rows) {
        const ReplayEntry* entry = findReplayEntry(row.gameId);
        if (!entry) {
            continue; // its game class has not landed yet
        }
        SCOPED_TRACE(testing::Message() << "game " << row.gameId);
        // Every entry that is present must have a scene factory, whether or not it sets a
        // resolution.
        EXPECT_TRUE(entry->makeScene);
        EXPECT_EQ(row.setsResolution, entry->setsResolution);
        // The size and policy are compared only for rows that set a resolution.
        if (row.setsResolution) {
            EXPECT_EQ(row.width, entry->designSize.width);
            EXPECT_EQ(row.height, entry->designSize.height);
            EXPECT_EQ(row.policy, entry->policy);
        }
    }
}

TEST(ReplayDispatchTest, IdsWithoutAGameStartNothing) {
    // The photo games 29 to 35 have no replay entry, and neither do 0, 37, 99 or -1.
    // startGameScene returns false for each of these ids.
    for (int gameId : {0, 29, 30, 31, 32, 33, 34, 35, 37, 99, -1}) {
        EXPECT_FALSE(findReplayEntry(gameId)) << gameId;
        EXPECT_FALSE(startGameScene(gameId, 1)) << gameId;
    }
}

TEST(ReplayDispatchTest, ATestRowReplacesAndRestoresTheBuiltInOne) {
    const ReplayEntry* builtIn = findReplayEntry(10);
    // The built-in factory is kept before the override. It is NULL when id 10 has no entry of its
    // own, and then the restore must leave none either.
    const ReplaySceneFactory builtInFactory = builtIn ? builtIn->makeScene : nullptr;
    ReplayEntry entry;
    entry.makeScene = &onetap_test::TinyGame::scene;
    // The override points id 10 at TinyGame::scene, which findReplayEntry must return until
    // restoreReplayEntry is called.
    setReplayEntry(10, entry);
    ASSERT_TRUE(findReplayEntry(10));
    EXPECT_EQ(&onetap_test::TinyGame::scene, findReplayEntry(10)->makeScene);
    restoreReplayEntry(10);
    const ReplayEntry* restored = findReplayEntry(10);
    EXPECT_EQ(builtInFactory, restored ? restored->makeScene : nullptr);
}

} // namespace
