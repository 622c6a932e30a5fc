// Every registered game, played by a seeded monkey the way a careless player would, reaches its result
// panel without a crash (and, in the sanitizer build, without a leak at exit); a game without a panel
// plays a while and shows none. Games played by dragging are dragged as their record aims.
// ctest-label: slow
#include <string>

#include "shell/GameRegistry.h"
#include "tests/support/GameFixture.h"

USING_NS_CC;
using onetap_test::GameFixture;

namespace {

const int s_maxFrames = 60 * 120;    // two minutes of play
const int s_noPanelFrames = 60 * 20; // a game without a panel (the face-age game) is played this long

class AllGamesSmokeTest : public GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(AllGamesSmokeTest, MonkeyPlayReachesThePanel) {
    const int gameId = GetParam();
    const GameRecord* record = findGame(gameId);
    ASSERT_TRUE(record);
    ASSERT_TRUE(startGame(gameId, 1)) << record->name;

    const bool reached = monkeyPlayUntilPanel(*record, record->endsInPanel ? s_maxFrames : s_noPanelFrames);

    if (record->endsInPanel) {
        EXPECT_TRUE(reached) << record->name << " never showed its panel";
        if (reached) {
            EXPECT_EQ(gameId, panelSeen().gameId) << record->name;
        }
    } else {
        EXPECT_FALSE(reached) << record->name;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, AllGamesSmokeTest, ::testing::ValuesIn(onetap_test::registeredGameIds()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "id" + std::to_string(info.param);
                         });

} // namespace
