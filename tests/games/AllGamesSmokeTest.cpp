// Every registered game, played by a seeded monkey the way a careless player would, reaches its result
// panel without a crash (and, in the sanitizer build, without a leak at exit); a game without a panel
// plays a while and shows none. Games played by dragging are dragged as their record aims.
// ctest-label: slow
#include <cstdlib>
#include <random>
#include <string>

#include "games/GameList.h"
#include "shell/GameRegistry.h"
#include "tests/support/GameFixture.h"

USING_NS_CC;
using onetap_test::GameFixture;

namespace {

const int s_maxFrames = 60 * 120;    // two minutes of play
const int s_noPanelFrames = 60 * 20; // a game without a panel (the face-age game) is played this long
const double s_tapChance = 0.08;     // per frame
const double s_dragChance = 0.5;     // per frame without a drag, in games played by dragging
const int s_dragFrames = 4;          // a monkey's drag: press, moves over these frames, release

std::vector<int> registeredIds() {
    registerAllGames();
    std::vector<int> ids;
    for (const GameRecord& record : registeredGames())
        ids.push_back(record.gameId);
    return ids;
}

class AllGamesSmokeTest : public GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(AllGamesSmokeTest, MonkeyPlayReachesThePanel) {
    const int gameId = GetParam();
    const GameRecord* record = findGame(gameId);
    ASSERT_TRUE(record);
    ASSERT_TRUE(startGame(gameId, 1)) << record->name;

    std::mt19937 random(gameId);
    std::uniform_real_distribution<float> unit(0, 1);
    int heldFrames[3] = {0, 0, 0}; // frames left for each finger of a several-touch game
    int dragStep = -1;             // frames into the drag under way, -1 without one
    CCPoint dragFrom, dragTo;
    CCPoint heldAt[3];
    const auto randomPoint = [&]() {
        const CCPoint origin = director()->getVisibleOrigin();
        const CCSize size = director()->getVisibleSize();
        return ccp(origin.x + unit(random) * size.width, origin.y + unit(random) * size.height);
    };

    const bool reached = runUntil(
        [&]() {
            if (record->monkeyDrag) {
                // Games played by dragging: drags aimed as the game's record says a careless player would.
                if (dragStep >= 0) {
                    const CCPoint at =
                        ccpLerp(dragFrom, dragTo, static_cast<float>(++dragStep) / s_dragFrames);
                    touchMove(0, at.x, at.y);
                    if (dragStep == s_dragFrames) {
                        touchUp(0, at.x, at.y);
                        dragStep = -1;
                    }
                } else if (unit(random) < s_dragChance) {
                    const float choice = unit(random), target = unit(random);
                    if (record->monkeyDrag(gameLayer(), choice, target, dragFrom, dragTo)) {
                        touchDown(0, dragFrom.x, dragFrom.y);
                        dragStep = 0;
                    }
                }
            } else if (!record->severalTouches) {
                if (unit(random) < s_tapChance) {
                    const CCPoint point = randomPoint();
                    tap(point.x, point.y);
                }
            } else {
                for (int finger = 0; finger < 3; ++finger) {
                    if (heldFrames[finger] > 0 && --heldFrames[finger] == 0)
                        touchUp(finger, heldAt[finger].x, heldAt[finger].y);
                    else if (heldFrames[finger] == 0 && unit(random) < s_tapChance / 2) {
                        heldAt[finger] = randomPoint();
                        heldFrames[finger] = 1 + static_cast<int>(unit(random) * 40);
                        touchDown(finger, heldAt[finger].x, heldAt[finger].y);
                    }
                }
            }
            return panel() != NULL;
        },
        record->endsInPanel ? s_maxFrames : s_noPanelFrames);

    if (record->endsInPanel) {
        EXPECT_TRUE(reached) << record->name << " never showed its panel";
        if (reached) {
            EXPECT_EQ(gameId, panelSeen().gameId) << record->name;
        }
    } else {
        EXPECT_FALSE(reached) << record->name;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, AllGamesSmokeTest, ::testing::ValuesIn(registeredIds()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "id" + std::to_string(info.param);
                         });

} // namespace
