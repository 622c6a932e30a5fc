// The one-pixel game played headless: the hit distance, the hint touch that is judged too, the shrinking
// dot on narrow and wide frames, the 15 s clock from the first hit, and where the dot may jump to.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/onepixel/HelloWorld_OnePixel.h"
#include "tests/support/GameFixture.h"

USING_NS_CC;

namespace {

// Matches the game id the game registers, so the panel and the stored best are read under the same
// id.
const int s_onePixelId = 24;
const float s_dt = 1.0f / 60;
// The key that showHint builds: the counter prefix comes before the hint word, not after it.
const char* const s_hintCounter = "hintTimes100onepixel_keyzen";

class OnePixelTest : public onetap_test::GameFixture {
protected:
    // The counter is written before the game starts because init reads it in showHint; the default
    // 2 gives no hint layer, as the last case of the hint test shows.
    HelloWorld_OnePixel* startOnePixel(int hintCounter = 2) {
        CCUserDefault::sharedUserDefault()->setIntegerForKey(s_hintCounter, hintCounter);
        return startGameAs<HelloWorld_OnePixel>(s_onePixelId);
    }

    void tapAt(const CCPoint& point) { tap(point.x, point.y); }
    void tapDot(HelloWorld_OnePixel* game) { tapAt(game->getDot()->getPosition()); }

    /** The dot's scale at the start of a game and after each of its first hits. */
    void expectShrinking(float start, const std::vector<float>& afterHits) {
        // Each hit halves the scale only while the score is still below 5, so the first four hits
        // halve it and the fifth keeps it: 16 gives 8, 4, 2, 1, 1.
        HelloWorld_OnePixel* game = startOnePixel();
        ASSERT_NE(nullptr, game);
        EXPECT_EQ(start, game->getDot()->getScale());
        for (float scale : afterHits) {
            tapDot(game);
            EXPECT_EQ(scale, game->getDot()->getScale()) << "after hit " << game->getScore();
        }
    }
};

/** A frame 1080 pixels wide, where the dot starts at scale 8. */
class OnePixelWideFrameTest : public OnePixelTest {
protected:
    // 1080 lies within 1000 to 1500, so the dot starts at scale 8 instead of 16.
    onetap_test::HeadlessOptions options() const override {
        onetap_test::HeadlessOptions options;
        options.frameWidth = 1080;
        options.frameHeight = 1620;
        return options;
    }
};

// Squared distances against 2500: 49.9 gives 2490.01, a hit. 50 gives exactly 2500, which is not
// below the limit and so misses. (30, 40) also gives 2500 and misses, while (29.9, 40) gives
// 2494.01 and hits. Each case also plays one tap in a fresh game.
TEST_F(OnePixelTest, AHitIsCloserThanFiftyPoints) {
    struct Case {
        float dx, dy;
        bool hit;
    } cases[] = {{49.9f, 0, true}, {50, 0, false}, {0, -49.9f, true}, {30, 40, false}, {29.9f, 40, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.hit, HelloWorld_OnePixel::isHit(ccp(320 + c.dx, 480 + c.dy), ccp(320, 480)))
            << c.dx << "," << c.dy;
        HelloWorld_OnePixel* game = startOnePixel();
        ASSERT_NE(nullptr, game);
        tapAt(ccpAdd(game->getDot()->getPosition(), ccp(c.dx, c.dy)));
        EXPECT_EQ(c.hit ? 1 : 0, game->getScore()) << c.dx << "," << c.dy;
        EXPECT_EQ(!c.hit, game->isOver()) << c.dx << "," << c.dy;
    }
}

TEST_F(OnePixelTest, TheTouchThatRemovesTheHintIsJudgedToo) {
    // With the counter at 0 the hint shows, and the counter reads 1 afterwards.
    HelloWorld_OnePixel* game = startOnePixel(0);
    ASSERT_NE(nullptr, game);
    ASSERT_NE(nullptr, game->getHintLayer());
    EXPECT_EQ(1, CCUserDefault::sharedUserDefault()->getIntegerForKey(s_hintCounter));
    tapDot(game);
    EXPECT_EQ(nullptr, game->getHintLayer());
    EXPECT_EQ(1, game->getScore());
    EXPECT_TRUE(game->isStarted());

    game = startOnePixel(1);
    ASSERT_NE(nullptr, game->getHintLayer());
    // The dot starts at the centre, so (20, 20) is far outside 50 points and ends the game with
    // score 0.
    tapAt(ccp(20, 20));
    EXPECT_TRUE(game->isOver());
    // 89 frames of 1/60 s come to about 1.483 s, just short of the 1.5 s delay.
    stepFrames(89, s_dt);
    EXPECT_FALSE(panelSeen().shown) << "the panel waits 1.5 s";
    ASSERT_TRUE(runUntilPanel(3, s_dt));
    const onetap_test::PanelSeen seen = panelSeen();
    EXPECT_EQ(24, seen.gameId);
    EXPECT_FALSE(seen.failed);
    EXPECT_EQ(0, seen.score);

    game = startOnePixel(2);
    EXPECT_EQ(nullptr, game->getHintLayer()) << "two runs with the hint are enough";
}

TEST_F(OnePixelTest, TheDotStartsLargeOnNarrowAndVeryWideFrames) {
    struct Case {
        float width, scale;
    } cases[] = {{640, 16}, {999, 16}, {1000, 8}, {1500, 8}, {1501, 16}};
    for (const Case& c : cases)
        EXPECT_EQ(c.scale, HelloWorld_OnePixel::dotScaleForFrameWidth(c.width)) << c.width;
}

TEST_F(OnePixelTest, TheDotShrinksOverTheFirstHitsFromSixteen) {
    expectShrinking(16, {8, 4, 2, 1, 1});
}

TEST_F(OnePixelWideFrameTest, TheDotShrinksOverTheFirstHitsFromEight) {
    expectShrinking(8, {4, 2, 1, 0.5f, 0.5f});
}

TEST_F(OnePixelTest, TheClockRunsFifteenSecondsFromTheFirstHit) {
    HelloWorld_OnePixel* game = startOnePixel();
    ASSERT_NE(nullptr, game);
    // No update is scheduled before the first hit, so the label stays empty and the elapsed time
    // stays 0.
    stepFrames(120, s_dt);
    EXPECT_STREQ("", game->getClockLabel()->getString()) << "no clock before the first hit";
    EXPECT_EQ(0, game->getElapsed());

    tapDot(game);
    stepFrames(30, s_dt);
    EXPECT_STREQ("15", game->getClockLabel()->getString());
    // 61 frames come to about 1.017 s, and its whole part, 1, comes off 15.
    stepFrames(31, s_dt);
    EXPECT_STREQ("14", game->getClockLabel()->getString());
    tapDot(game);
    ASSERT_TRUE(runUntil([&]() { return game->isOver(); }, 900, s_dt));
    EXPECT_GE(game->getElapsed(), 15);
    EXPECT_STREQ("0", game->getClockLabel()->getString());
    // ccTouchBegan returns at once after the end, so this tap scores nothing.
    tapDot(game);
    EXPECT_EQ(2, game->getScore()) << "no hits after the end";

    // 95 frames leave room for the 90 frames of the 1.5 s delay.
    ASSERT_TRUE(runUntilPanel(95, s_dt));
    EXPECT_EQ(2, panelSeen().score);
    EXPECT_EQ(2, storedBest(s_onePixelId));
}

TEST_F(OnePixelTest, EveryDotLandsInsideTheField) {
    HelloWorld_OnePixel* game = startOnePixel();
    ASSERT_NE(nullptr, game);
    CCLabelTTF* label = game->getClockLabel();
    for (int hit = 1; hit <= 200; ++hit) {
        tapDot(game);
        ASSERT_EQ(hit, game->getScore());
        const CCPoint dot = game->getDot()->getPosition();
        // With a 640-wide field at origin 0 and a 50 margin, x must lie within 50 to 590. The hit
        // radius stays 50 points however small the dot gets, so tapping its centre always hits.
        ASSERT_TRUE(dot.x >= 50 && dot.x <= 590) << dot.x;
        ASSERT_TRUE(dot.y >= 150 && dot.y <= label->getPositionY() - 50) << dot.y;
        // One frame every ten hits adds only about 0.33 s over all 200 hits, far below the 15 s
        // limit.
        if (hit % 10 == 0)
            stepFrames(1, s_dt);
    }
    EXPECT_FALSE(game->isOver());
}

} // namespace
