// Lane cars played headless with dt 1/60: the three modes, the touch zones, the speed of mode 1 and the
// lane moves, catching and missing circles, touches in one event, the hint's touch, the first circles
// of an empty road, the car images behind the unlock flag, and one end for two ends in one frame.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "games/lanecars/HelloWorld9.h"
#include "shell/Config.h"
#include "shell/GameSkeleton.h"
#include "tests/support/GameFixture.h"

USING_NS_CC;

namespace {

const float s_dt = 1.0f / 60;
const float s_c = 320; // visible centre x

std::string hintKeyOf(const char* word) {
    return std::string(word) + "hintTimes100";
}

class LaneCarsTest : public onetap_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        m_unlock = g_configUnlock;
    }
    void TearDown() override {
        g_configUnlock = m_unlock;
        GameFixture::TearDown();
    }

    /** A game of gameId past its first-run hint: it runs from the start. */
    HelloWorld9* start(int gameId) {
        for (const char* word : {"twocars_1intro11", "twocars_2intro11", "twocars_3intro11"})
            CCUserDefault::sharedUserDefault()->setIntegerForKey(hintKeyOf(word).c_str(), 2);
        HelloWorld9* game = startGameAs<HelloWorld9>(gameId);
        EXPECT_NE(nullptr, game);
        return game;
    }

    void step(int frames = 1) { stepFrames(frames, s_dt); }

    /** Touches that begin together, in one event, at design points. */
    void touchTogether(const std::vector<CCPoint>& points) {
        std::vector<int> ids;
        std::vector<float> xs, ys;
        for (size_t i = 0; i < points.size(); ++i) {
            const CCPoint frame = designToFrame(points[i].x, points[i].y);
            ids.push_back((int)i);
            xs.push_back(frame.x);
            ys.push_back(frame.y);
        }
        view()->handleTouchesBegin((int)points.size(), ids.data(), xs.data(), ys.data());
        view()->handleTouchesEnd((int)points.size(), ids.data(), xs.data(), ys.data());
    }

    /** Keeps a game running: every circle hidden (no blue can be missed) and the cars far off the road. */
    static void clearTheWay(HelloWorld9* game) {
        for (int road = 0; road < game->getMode(); ++road) {
            for (CCSprite* circle : game->getCircles(road))
                circle->setVisible(false);
            game->getCar(road)->setPositionX(-1000);
        }
    }

    /** The other lane's x of car index. */
    static float otherLaneX(HelloWorld9* game, int index) {
        const float half = game->getLaneWidth() / 2;
        return game->getRoadCenter(index) + (game->getCar(index)->getTag() == 0 ? half : -half);
    }

    int m_unlock = 0;
};

// ---------------------------------------------------------------- modes and zones

TEST_F(LaneCarsTest, EachIdPlaysItsMode) {
    struct Case {
        int gameId;
        int cars;
        float laneWidth;
        float speed;
        float gap;
        const char* hintWord;
    };
    const Case cases[] = {
        {22, 1, 200, 500, 400, "twocars_1intro11"},
        {11, 2, 150, 600, 300, "twocars_2intro11"},
        {23, 3, 90, 300, 400, "twocars_3intro11"},
    };
    for (const Case& c : cases) {
        HelloWorld9* game = startGameAs<HelloWorld9>(c.gameId);
        ASSERT_NE(nullptr, game) << c.gameId;
        EXPECT_EQ(c.cars, game->getMode());
        EXPECT_FLOAT_EQ(c.laneWidth, game->getLaneWidth());
        EXPECT_FLOAT_EQ(c.speed, HelloWorld9::m_speed);
        EXPECT_FLOAT_EQ(c.gap, HelloWorld9::getItemGap());
        EXPECT_NE(nullptr, game->getHintLayer()) << c.gameId;
        EXPECT_EQ(1, CCUserDefault::sharedUserDefault()->getIntegerForKey(hintKeyOf(c.hintWord).c_str()));
        for (int i = 0; i < 3; ++i) {
            CCSprite* car = game->getCar(i);
            EXPECT_EQ(i < c.cars, car != NULL) << c.gameId << " car " << i;
            if (!car)
                continue;
            EXPECT_FLOAT_EQ(300, car->getPositionY());
            EXPECT_FLOAT_EQ(0.2f, car->getScale());
            const float half = c.laneWidth / 2;
            EXPECT_FLOAT_EQ(game->getRoadCenter(i) + (car->getTag() == 0 ? -half : half),
                            car->getPositionX());
            // Inside its lane, and its hit box (20 smaller) still positive.
            EXPECT_LE(car->boundingBox().size.width, c.laneWidth);
            EXPECT_GT(HelloWorld9::hitBox(car).size.width, 0);
        }
    }
}

TEST_F(LaneCarsTest, TouchZonesChooseTheCar) {
    struct Case {
        int gameId;
        float x;
        int car;
    };
    const Case cases[] = {
        {22, 0, 0},        {22, 639, 0},      {11, s_c - 1, 0},  {11, s_c, 1},
        {23, s_c - 91, 0}, {23, s_c - 90, 1}, {23, s_c + 90, 1}, {23, s_c + 91, 2},
    };
    for (const Case& c : cases) {
        HelloWorld9* game = start(c.gameId);
        EXPECT_EQ(c.car, game->carForTouchX(c.x)) << c.gameId << " at " << c.x;
        // The touch moves that car and no other.
        std::vector<int> before;
        for (int i = 0; i < game->getMode(); ++i)
            before.push_back(game->getCar(i)->getTag());
        tap(c.x, 500);
        for (int i = 0; i < game->getMode(); ++i)
            EXPECT_EQ(i == c.car ? 1 - before[i] : before[i], game->getCar(i)->getTag())
                << c.gameId << " at " << c.x << ", car " << i;
    }
}

// ---------------------------------------------------------------- speed and lane moves

TEST_F(LaneCarsTest, OneCarSpeedsUpAtEvenScoresFromSixToFourteenHundred) {
    HelloWorld9* game = start(22);
    std::vector<float> speedAtScore(30, 0);
    while (game->getScore() < 26 && !game->isOver()) {
        clearTheWay(game);
        step();
        speedAtScore[game->getScore()] = HelloWorld9::m_speed;
    }
    ASSERT_FALSE(game->isOver());
    for (int score = 0; score < 26; ++score) {
        float expected = 500;
        if (score >= 6)
            expected = std::min(1400.0f, 600.0f + 100 * ((score - 6) / 2));
        EXPECT_FLOAT_EQ(expected, speedAtScore[score]) << "score " << score;
    }
}

TEST_F(LaneCarsTest, TwoAndThreeCarsKeepTheirSpeed) {
    for (int gameId : {11, 23}) {
        HelloWorld9* game = start(gameId);
        const float speed = HelloWorld9::m_speed;
        while (game->getScore() < 12) {
            clearTheWay(game);
            step();
            ASSERT_FALSE(game->isOver());
        }
        EXPECT_FLOAT_EQ(speed, HelloWorld9::m_speed) << gameId;
    }
}

TEST_F(LaneCarsTest, LaneMovesGetQuickAboveOneThousand) {
    struct Case {
        float speed;
        int stillMovingAfter; // frames of 1/60 s, the move's first (still) frame included
        int arrivedAfter;
    };
    const Case cases[] = {{1000, 12, 14}, {1100, 1, 2}};
    for (const Case& c : cases) {
        HelloWorld9* game = start(22);
        HelloWorld9::m_speed = c.speed;
        const float target = otherLaneX(game, 0);
        game->switchLane(0);
        step(c.stillMovingAfter);
        EXPECT_NE(target, game->getCar(0)->getPositionX()) << c.speed;
        step(c.arrivedAfter - c.stillMovingAfter);
        EXPECT_FLOAT_EQ(target, game->getCar(0)->getPositionX()) << c.speed;
    }
}

TEST_F(LaneCarsTest, TwoTouchesOnOneCarInOneEventReverseItsMove) {
    HelloWorld9* game = start(11);
    const float start0 = game->getCar(0)->getPositionX();
    const int lane0 = game->getCar(0)->getTag();
    const int lane1 = game->getCar(1)->getTag();
    touchTogether({ccp(100, 400), ccp(120, 500), ccp(500, 400)});
    EXPECT_EQ(1, effectCount("tap_1.mp3")); // once for the event
    step(20);
    EXPECT_EQ(lane0, game->getCar(0)->getTag());
    EXPECT_FLOAT_EQ(start0, game->getCar(0)->getPositionX());
    EXPECT_EQ(1 - lane1, game->getCar(1)->getTag());
}

TEST_F(LaneCarsTest, TheHintsTouchHidesItAndSwapsALane) {
    HelloWorld9* game = startGameAs<HelloWorld9>(22);
    ASSERT_NE(nullptr, game->getHintLayer());
    step(120);
    EXPECT_EQ(0, game->getScore()); // waiting for the first touch
    EXPECT_TRUE(game->getCircles(0).empty());
    const int lane = game->getCar(0)->getTag();
    tap(320, 500);
    ASSERT_NE(nullptr, game->getHintLayer());
    EXPECT_FALSE(game->getHintLayer()->isVisible());
    EXPECT_EQ(1 - lane, game->getCar(0)->getTag());
    step(62);
    EXPECT_EQ(1, game->getScore());
}

// ---------------------------------------------------------------- circles

TEST_F(LaneCarsTest, CatchingMissingAndDodging) {
    {
        // A blue circle in the car's lane is caught, and adds nothing to the score.
        HelloWorld9* game = start(22);
        const int lane = game->getCar(0)->getTag();
        CCSprite* blue = game->addCircle(0, kBlueCircle, lane, 400);
        step(30);
        EXPECT_FALSE(blue->isVisible());
        EXPECT_EQ(0, game->getScore());
        step(60);
        EXPECT_FALSE(game->isOver());
    }
    {
        // A red circle in the other lane passes by.
        HelloWorld9* game = start(22);
        CCSprite* red = game->addCircle(0, kRedCircle, 1 - game->getCar(0)->getTag(), 400);
        red->retain();
        step(80);
        EXPECT_FALSE(game->isOver());
        EXPECT_EQ(nullptr, red->getParent()); // gone below the screen
        red->release();
    }
    {
        // A blue circle in the other lane ends the game once wholly below the car: 300 - 45 - 30 - 10.
        HelloWorld9* game = start(22);
        CCSprite* blue = game->addCircle(0, kBlueCircle, 1 - game->getCar(0)->getTag(), 400);
        while (blue->getPositionY() >= 215 && !game->isOver())
            step();
        EXPECT_FALSE(game->isOver());
        step();
        EXPECT_TRUE(game->isOver());
        EXPECT_EQ(1, effectCount("die2.mp3"));
        EXPECT_EQ(1u, blue->numberOfRunningActions()); // blinking
        EXPECT_TRUE(runUntilPanel(65, s_dt));
        EXPECT_EQ(22, panelSeen().gameId);
        EXPECT_FALSE(panelSeen().failed);
    }
}

TEST_F(LaneCarsTest, ARedHitExplodesThere) {
    HelloWorld9* game = start(22);
    CCSprite* red = game->addCircle(0, kRedCircle, game->getCar(0)->getTag(), 400);
    while (!game->isOver() && red->getPositionY() > 0)
        step();
    ASSERT_TRUE(game->isOver());
    EXPECT_FALSE(red->isVisible());
    ASSERT_NE(nullptr, game->getCrashEffect());
    EXPECT_TRUE(game->getCrashEffect()->isActive());
    EXPECT_TRUE(game->getCrashEffect()->getPosition().equals(red->getPosition()));
}

TEST_F(LaneCarsTest, TheFirstCirclesOfAnEmptyRoadStartHighAboveTheScreen) {
    float lowest = 1e9f, highest = 0;
    for (unsigned int seed = 1; seed <= 60; ++seed) {
        setRandomSeedOverride(seed);
        HelloWorld9* game = start(23);
        game->spawnItem();
        for (int road = 0; road < 3; ++road) {
            ASSERT_EQ(1u, game->getCircles(road).size());
            const float y = game->getCircles(road).back()->getPositionY();
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        }
        // The next ones follow the newest at the spawn gap.
        const float newest = game->getCircles(0).back()->getPositionY();
        game->spawnItem();
        EXPECT_FLOAT_EQ(newest + HelloWorld9::getItemGap(), game->getCircles(0).back()->getPositionY());
    }
    EXPECT_FLOAT_EQ(960 + 100, lowest); // draws below the top + 100 are raised to it
    EXPECT_LE(highest, 1600);
    EXPECT_GT(highest, 1500);
}

TEST_F(LaneCarsTest, CarImagesWaitForTheRatingWhileTheUnlockFlagIsOn) {
    struct Case {
        int unlock;
        bool rated;
        std::set<int> images;
    };
    const Case cases[] = {
        {1, false, {1, 2}},
        {1, true, {1, 2, 3, 4, 5, 6}},
        {0, false, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        g_configUnlock = c.unlock;
        CCUserDefault::sharedUserDefault()->setBoolForKey(g_keyHasRate, c.rated);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i)
            seen.insert(HelloWorld9::chooseCarImage());
        EXPECT_EQ(c.images, seen) << "unlock " << c.unlock << ", rated " << c.rated;
    }

    // Through the game, over many seeds: every car shows image 1 or 2.
    g_configUnlock = 1;
    CCUserDefault::sharedUserDefault()->setBoolForKey(g_keyHasRate, false);
    CCTexture2D* allowed[] = {CCTextureCache::sharedTextureCache()->addImage("car1.png"),
                              CCTextureCache::sharedTextureCache()->addImage("car2.png")};
    for (unsigned int seed = 1; seed <= 30; ++seed) {
        setRandomSeedOverride(seed);
        HelloWorld9* game = start(23);
        for (int i = 0; i < 3; ++i) {
            CCTexture2D* texture = game->getCar(i)->getTexture();
            EXPECT_TRUE(texture == allowed[0] || texture == allowed[1]) << "seed " << seed << ", car " << i;
        }
    }
}

TEST_F(LaneCarsTest, ARedHitAndAMissedBlueInOneFrameEndTheGameOnce) {
    HelloWorld9* game = start(11);
    // Road 0: a red circle just touching its car; road 1: a blue circle already wholly below its car.
    CCSprite* red = game->addCircle(0, kRedCircle, game->getCar(0)->getTag(), 350);
    CCSprite* blue = game->addCircle(1, kBlueCircle, 1 - game->getCar(1)->getTag(), 200);
    step();
    ASSERT_TRUE(game->isOver());
    EXPECT_FALSE(red->isVisible());
    EXPECT_EQ(1, effectCount("die1.mp3"));
    EXPECT_EQ(0, effectCount("die2.mp3"));
    EXPECT_EQ(0u, blue->numberOfRunningActions()); // no blink: the frame's tests stopped at the hit
    EXPECT_TRUE(runUntilPanel(65, s_dt));
    step(120);
    int panels = 0;
    CCObject* child = NULL;
    CCARRAY_FOREACH(game->getChildren(), child) {
        panels += dynamic_cast<GameOverLayer*>(child) != NULL;
    }
    EXPECT_EQ(1, panels);
    EXPECT_EQ(11, panelSeen().gameId);
    EXPECT_FALSE(panelSeen().failed);
    EXPECT_EQ(0, panelSeen().score);
}

} // namespace
