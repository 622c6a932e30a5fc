// The climber's rows: the patterns of a batch, where rows stand, the arms' hit rectangles, the half-doors'
// slide, speeds fixed when a part is made, and a new game starting from the first batch's values again.
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "games/climber/test/ClimberPlayer.h"

USING_NS_CC;
using onetap_test::ClimberFixture;

namespace {

/** A row's pattern, told by the types of its parts in creation order (0 when none matches). */
int patternOf(Dungeon* row) {
    static const std::map<std::vector<int>, int> s_byTypes = {
        {{1, 2}, 1},
        {{0, 3, 0, 4}, 2},
        {{0, 4, 0, 3}, 3},
        {{0, 3, 3, 0, 4, 4}, 4},
        {{0, 4, 4, 0, 3, 3}, 5},
        {{0, 3, 4, 0, 4, 3}, 6},
        {{0, 5, 5, 5, 0, 6, 6, 6}, 7},
        {{0, 6, 6, 6, 0, 5, 5, 5}, 8},
    };
    std::vector<int> types;
    for (DungeonPipe* pipe : row->getPipes())
        types.push_back(pipe->getType());
    const auto found = s_byTypes.find(types);
    return found == s_byTypes.end() ? 0 : found->second;
}

class ClimberRowsTest : public ClimberFixture {
protected:
    /** The first row of a pattern in the game, or NULL. */
    Dungeon* firstRowOf(HelloWorld* game, int pattern) {
        for (Dungeon* row : game->getRows())
            if (patternOf(row) == pattern)
                return row;
        return NULL;
    }
};

TEST_F(ClimberRowsTest, EveryBatchHoldsEachPatternOnceAtItsHeights) {
    HelloWorld* game = startClimber(14);
    ASSERT_TRUE(game);
    game->spawnDungeons(); // the second batch, as the eighth point would build it
    ASSERT_EQ(16u, game->getRows().size());

    const float originY = director()->getVisibleOrigin().y;
    const float centreX = director()->getVisibleOrigin().x + director()->getVisibleSize().width / 2;
    std::vector<Dungeon*> rows(game->getRows().begin(), game->getRows().end());
    for (int batch = 0; batch < 2; ++batch) {
        std::set<int> patterns;
        for (int i = 0; i < 8; ++i)
            patterns.insert(patternOf(rows[batch * 8 + i]));
        EXPECT_EQ((std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}), patterns) << "batch " << batch;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const float expectedY = i == 0   ? originY + 800
                                : i < 8  ? rows[i - 1]->getPositionY() + 550
                                : i == 8 ? rows[i - 1]->getPositionY() + 500 + 300
                                         : rows[i - 1]->getPositionY() + 500;
        EXPECT_FLOAT_EQ(expectedY, rows[i]->getPositionY()) << "row " << i;
        EXPECT_FLOAT_EQ(centreX, rows[i]->getPositionX());
        // Pivot markers are children of the row, never parts: only parts can be hit.
        const unsigned int markers = patternOf(rows[i]) == 1 ? 0 : 2;
        EXPECT_EQ(rows[i]->getPipes().size() + markers, rows[i]->getChildrenCount());
    }
}

TEST_F(ClimberRowsTest, ASeededGameBuildsTheSameRows) {
    std::vector<int> first;
    HelloWorld* game = startClimber(13);
    ASSERT_TRUE(game);
    for (Dungeon* row : game->getRows())
        first.push_back(patternOf(row));
    game = startClimber(13);
    ASSERT_TRUE(game);
    std::vector<int> second;
    for (Dungeon* row : game->getRows())
        second.push_back(patternOf(row));
    EXPECT_EQ(first, second);
}

TEST_F(ClimberRowsTest, ArmHitRectanglesFollowTheirTurn) {
    // A row at (100, 200) with an arm pivoting at x = -130 in it: the pivot is at (-30, 200) and the
    // 110 x 25 arm's middle lies 55 from it, along the arm.
    struct Case {
        int type;
        float rotation;
        float middleX, middleY;
    };
    const Case cases[] = {
        {5, 0, 25, 200},  {5, 90, -30, 145}, {5, 180, -85, 200}, {5, 270, -30, 255},
        {6, 0, -85, 200}, {6, 90, -30, 255}, {6, 180, 25, 200},  {6, 270, -30, 145},
    };
    for (const Case& c : cases) {
        Dungeon* row = Dungeon::create();
        row->setPosition(ccp(100, 200));
        DungeonPipe* arm = HelloWorld::createPipe(c.type, 7, c.rotation);
        arm->setPosition(ccp(-130, 0));
        row->addPipe(arm);
        const CCRect rect = arm->hitRect();
        EXPECT_NEAR(c.middleX, rect.getMidX(), 1e-3) << "type " << c.type << " at " << c.rotation;
        EXPECT_NEAR(c.middleY, rect.getMidY(), 1e-3) << "type " << c.type << " at " << c.rotation;
        EXPECT_FLOAT_EQ(110, rect.size.width);
        EXPECT_FLOAT_EQ(25, rect.size.height);
    }
    // The fixed bars and the whole spinners are hit around their own position.
    Dungeon* row = Dungeon::create();
    row->setPosition(ccp(320, 1000));
    DungeonPipe* bar = HelloWorld::createPipe(0, 2, 0);
    bar->setPosition(ccp(-430, 0));
    row->addPipe(bar);
    const CCRect rect = bar->hitRect();
    EXPECT_FLOAT_EQ(-430, rect.getMinX());
    EXPECT_FLOAT_EQ(210, rect.getMaxX()) << "the opening starts 110 left of the centre";
    EXPECT_FLOAT_EQ(980, rect.getMinY());
    EXPECT_FLOAT_EQ(40, rect.size.height);
}

TEST_F(ClimberRowsTest, AHalfDoorStartsOpenAndClosesInOneLeg) {
    HelloWorld* game = startClimber(14); // the first batch at factor 0.9: v = 315 points per second
    ASSERT_TRUE(game);
    Dungeon* row = firstRowOf(game, 1);
    ASSERT_TRUE(row);
    DungeonPipe* left = row->getPipes()[0];
    DungeonPipe* right = row->getPipes()[1];
    const float halfBar = left->getWidth() / 2;
    EXPECT_FLOAT_EQ(-110, left->getPositionX() + halfBar) << "inner end of the left door";
    EXPECT_FLOAT_EQ(110, right->getPositionX() - halfBar) << "inner end of the right door";

    stepFrames(1); // the slide takes its first step (at its start)
    const float leg = 110 / (350 * 0.9f);
    stepFrames((int)std::ceil(leg * 60));
    EXPECT_NEAR(0, left->getPositionX() + halfBar, 1) << "closed after 110 / v s";
    EXPECT_NEAR(0, right->getPositionX() - halfBar, 1);
    stepFrames((int)std::ceil(leg * 60));
    EXPECT_NEAR(-110, left->getPositionX() + halfBar, 1) << "open again";
}

TEST_F(ClimberRowsTest, APartKeepsTheSpeedItWasMadeWith) {
    HelloWorld* game = startClimber(14);
    ASSERT_TRUE(game);
    Dungeon* before = firstRowOf(game, 2);
    game->spawnDungeons(); // speeds the next rows up from 0.9 to 1
    ASSERT_FLOAT_EQ(1, HelloWorld::getSpeedFactor());
    Dungeon* after = NULL;
    for (Dungeon* row : game->getRows())
        if (row != before && patternOf(row) == 2)
            after = row;
    ASSERT_TRUE(before && after);

    stepFrames(1); // every turn takes its first step
    const float startBefore = before->getPipes()[1]->getRotation();
    const float startAfter = after->getPipes()[1]->getRotation();
    stepFrames(60);
    EXPECT_NEAR(150 * 0.9f, before->getPipes()[1]->getRotation() - startBefore, 1);
    EXPECT_NEAR(150 * 1.0f, after->getPipes()[1]->getRotation() - startAfter, 1);
    EXPECT_NEAR(-150 * 0.9f, before->getPipes()[3]->getRotation(), 3)
        << "the right spinner turns the other way";
}

TEST_F(ClimberRowsTest, ANewGameStartsFromTheFirstBatchValuesAgain) {
    HelloWorld* game = startClimber(13);
    ASSERT_TRUE(game);
    game->spawnDungeons();
    game->spawnDungeons();
    EXPECT_FLOAT_EQ(0.7f, HelloWorld::getSpeedFactor());
    EXPECT_FLOAT_EQ(600, HelloWorld::getRowGap());

    ASSERT_TRUE(startClimber(13));
    EXPECT_FLOAT_EQ(0.5f, HelloWorld::getSpeedFactor());
    EXPECT_FLOAT_EQ(700, HelloWorld::getRowGap());
    ASSERT_TRUE(startClimber(14));
    EXPECT_FLOAT_EQ(0.9f, HelloWorld::getSpeedFactor());
    EXPECT_FLOAT_EQ(550, HelloWorld::getRowGap());
}

TEST_F(ClimberRowsTest, CrossedBarsStartCrossed) {
    HelloWorld* game = startClimber(14);
    ASSERT_TRUE(game);
    stepFrames(20); // the bars have turned a while
    // Two bars on one pivot: one turning the same way keeps its angle to the other (their difference);
    // one turning the other way keeps the sum of the two.
    const struct {
        int pattern;
        size_t first, second;
        bool sameWay;
        float kept;
    } cases[] = {{4, 1, 2, true, 45}, {4, 4, 5, true, 90},  {5, 1, 2, true, 90},
                 {5, 4, 5, true, 90}, {6, 1, 2, false, 30}, {6, 4, 5, false, 90}};
    for (const auto& c : cases) {
        Dungeon* row = firstRowOf(game, c.pattern);
        ASSERT_TRUE(row);
        const float a = row->getPipes()[c.first]->getRotation();
        const float b = row->getPipes()[c.second]->getRotation();
        EXPECT_NE(0, a) << "pattern " << c.pattern << ": turning";
        EXPECT_NEAR(c.kept, c.sameWay ? b - a : b + a, 1e-2)
            << "pattern " << c.pattern << ", part " << c.second;
    }
}

} // namespace
