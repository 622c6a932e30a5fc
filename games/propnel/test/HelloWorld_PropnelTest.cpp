// The swing flyer played headless: the hint and the first taps, the side and obstacle tests, the
// hammer heads' corners, scoring once per row, the gaps, the fall into the panel, the score digits,
// an atlas that lacks a name, and the shipped atlas loaded when the game is opened.
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/propnel/HelloWorld_Propnel.h"
#include "games/propnel/PropnelResources.h"
#include "shell/GameRegistry.h"
#include "shell/GameSkeleton.h"
#include "shell/GameTables.h"
#include "tests/support/GameFixture.h"

USING_NS_CC;

// Writes the score directly and redraws it, skipping init's random start value and addScore's
// sound.
struct PropnelTestAccess {
    static void showScore(HelloWorld_Propnel* game, int score) {
        game->m_score = score;
        game->updateScoreDigits();
    }
};

namespace {

// The time step the tests' expected positions and times are computed with, one sixtieth of a
// second per frame.
const float s_dt = 1.0f / 60;

// Filled by collectLog while the log sink is set around prepareSwingFlyer, so a test can look for
// a message.
std::vector<std::string> s_logLines;
void collectLog(const char* line) {
    s_logLines.push_back(line);
}

class SwingFlyerTest : public onetap_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A fixed seed makes the random gaps, background and start score repeat from run to run.
        setRandomSeedOverride(1);
    }
    void TearDown() override {
        clearRandomSeedOverride();
        GameFixture::TearDown();
    }

    /** A new game with its hint already seen twice, so the first tap starts play. */
    HelloWorld_Propnel* startWithoutHint() {
        CCUserDefault::sharedUserDefault()->setIntegerForKey(hintKey("swing_").c_str(), 2);
        return startGameAs<HelloWorld_Propnel>(kSwingFlyerGameId);
    }

    /** A started game (one tap: drifting right), ready for a test to place its pieces. */
    HelloWorld_Propnel* playing() {
        HelloWorld_Propnel* game = startWithoutHint();
        if (game)
            tapScreen();
        return game;
    }

    // The centre of the 432 by 768 design size the game registers.
    void tapScreen() { tap(216, 384); }

    CCPoint origin() const { return director()->getVisibleOrigin(); }
    CCSize visible() const { return director()->getVisibleSize(); }

    /** The obstacles of the game's first row, by tag. */
    std::map<int, CCSprite*> firstRow(HelloWorld_Propnel* game) {
        std::map<int, CCSprite*> row;
        for (size_t i = 0; i < 4 && i < game->getObstacles().size(); ++i)
            row[game->getObstacles()[i]->getTag()] = game->getObstacles()[i];
        return row;
    }

    /** Puts the flyer in the middle of the gap of the lowest row whose crane is not yet below it. */
    void steerThroughGaps(HelloWorld_Propnel* game) {
        const float flyerY = game->getFlyer()->getPositionY();
        float lowestRow = 1e9f;
        float gapCentre = game->getFlyer()->getPositionX();
        const std::vector<CCSprite*>& obstacles = game->getObstacles();
        for (size_t i = 0; i + 2 < obstacles.size(); ++i) {
            CCSprite* left = obstacles[i];
            if (left->getTag() != kPropnelLeftCrane || obstacles[i + 2]->getTag() != kPropnelRightCrane)
                continue;
            const float rowY = left->getPositionY();
            if (rowY + 14 >= flyerY && rowY < lowestRow) {
                lowestRow = rowY;
                gapCentre = (left->getPositionX() + obstacles[i + 2]->getPositionX()) / 2;
            }
        }
        game->getFlyer()->setPositionX(gapCentre);
    }
};

// The first tap only removes the hint: ccTouchBegan returns before starting or flipping. The
// second tap starts play drifting right, so six frames move the flyer 6 × 320 / 60 = 32.
TEST_F(SwingFlyerTest, HintTakesTheFirstTapAndTheSecondStartsADriftToTheRight) {
    HelloWorld_Propnel* game = startGameAs<HelloWorld_Propnel>(kSwingFlyerGameId);
    ASSERT_NE(nullptr, game);
    ASSERT_NE(nullptr, game->getHintLayer());
    const float startX = game->getFlyer()->getPositionX();

    tapScreen();
    stepFrames(1);
    EXPECT_EQ(nullptr, game->getHintLayer());
    EXPECT_FALSE(game->isStarted());
    EXPECT_FLOAT_EQ(startX, game->getFlyer()->getPositionX());

    tapScreen();
    stepFrames(6);
    EXPECT_TRUE(game->isStarted());
    EXPECT_TRUE(game->isMovingRight());
    EXPECT_NEAR(startX + 6 * 320 * s_dt, game->getFlyer()->getPositionX(), 0.01f);
}

// The side test uses <= and >=, so exactly 20 from an edge ends the game and 20.5 does not. A
// negative value places the flyer that far in from the right edge, for example -20 gives visible
// width minus 20.
TEST_F(SwingFlyerTest, SideTestEndsTheGameOnlyAtTwentyFromAnEdge) {
    struct Case {
        float fromLeft; // flyer x - origin x; negative: measured from the right edge
        bool ends;
    };
    const Case cases[] = {{20, true}, {20.5f, false}, {-20, true}, {-20.5f, false}};
    for (const Case& c : cases) {
        HelloWorld_Propnel* game = playing();
        ASSERT_NE(nullptr, game);
        const float x = c.fromLeft > 0 ? origin().x + c.fromLeft : origin().x + visible().width + c.fromLeft;
        game->getFlyer()->setPositionX(x);
        stepFrames(1);
        EXPECT_EQ(c.ends, game->isOver()) << "x " << x;
    }
}

// The flyer box spans x -15 to 15 and y 0 to 72 from the flyer's point, and the head's corners lie
// 26 left to 27 right and 76 to 121 below the pivot. A pivot at (30, 100) puts a corner at (4,
// 24), inside the box. A pivot at (0.5, 100) puts the corners at x -25.5 and 27.5, so the head's
// edge crosses the box while every corner stays outside. A clockwise quarter turn about (76, 10)
// carries the corner 26 left and 76 below to (0, 36).
TEST_F(SwingFlyerTest, OnlyAHammerHeadCornerInsideTheFlyerBoxEndsTheGame) {
    struct Case {
        const char* what;
        CCPoint pivotFromFlyer; // hammer pivot relative to the flyer's point
        float rotation;         // the hammer's rotation, degrees clockwise
        bool ends;
    };
    const Case cases[] = {
        {"a corner inside", ccp(30, 100), 0, true},
        {"the head's edge across the box, corners outside", ccp(0.5f, 100), 0, false},
        {"a corner brought inside by the swing", ccp(76, 10), 90, true},
        {"the same place unswung", ccp(76, 10), 0, false},
    };
    for (const Case& c : cases) {
        HelloWorld_Propnel* game = playing();
        ASSERT_NE(nullptr, game);
        CCSprite* hammer = firstRow(game)[kPropnelLeftHammer];
        ASSERT_NE(nullptr, hammer);
        hammer->stopAllActions();
        hammer->setRotation(c.rotation);
        const CCPoint flyer = game->getFlyer()->getPosition();
        // The flyer drifts after the tests: the box tested is the one where it stands now.
        hammer->setPosition(ccpAdd(flyer, c.pivotFromFlyer));
        stepFrames(1);
        EXPECT_EQ(c.ends, game->isOver()) << c.what;
    }
}

// The flyer at exactly 20 from the left edge also overlaps a crane moved beside it. The side test
// returns before the obstacle test, so endGame runs once and the drift step never moves the flyer.
TEST_F(SwingFlyerTest, SideAndCraneInOneFrameEndOnceAndTheFlyerFallsIntoThePanel) {
    HelloWorld_Propnel* game = playing();
    ASSERT_NE(nullptr, game);
    CCSprite* flyer = game->getFlyer();
    flyer->setPositionX(origin().x + 20);
    CCSprite* crane = firstRow(game)[kPropnelLeftCrane];
    crane->setPosition(ccp(origin().x + 100, flyer->getPositionY() + 20));
    CCSprite* hammer = firstRow(game)[kPropnelRightHammer];

    stepFrames(1);
    ASSERT_TRUE(game->isOver());
    EXPECT_FLOAT_EQ(origin().x + 20, flyer->getPositionX()); // ended before the drift
    const float hammerRotation = hammer->getRotation();
    const float craneY = crane->getPositionY();
    const float fallFrom = flyer->getPositionY();
    const float bottom = origin().y; // the panel sets its own resolution when it opens

    // 0.3 s to the fall, then (y - origin y) / 500 s down to the visible bottom.
    const float expectedSeconds = 0.3f + (fallFrom - bottom) / 500;
    int frames = 0;
    ASSERT_TRUE(runUntil(
        [&]() {
            ++frames;
            return panel() != NULL;
        },
        600));
    EXPECT_NEAR(expectedSeconds, frames * s_dt, 3 * s_dt);
    EXPECT_FLOAT_EQ(bottom, flyer->getPositionY());
    EXPECT_FLOAT_EQ(hammerRotation, hammer->getRotation()); // frozen
    EXPECT_FLOAT_EQ(craneY, crane->getPositionY());         // rows stop
    EXPECT_FALSE(game->getScoreNode()->isVisible());

    const onetap_test::PanelSeen seen = panelSeen();
    EXPECT_EQ(kSwingFlyerGameId, seen.gameId);
    EXPECT_FALSE(seen.failed);
    EXPECT_EQ(game->getScore(), seen.score);
    EXPECT_EQ(1, GameOverLayer::getGameOverCount());

    // A tap after the end is not claimed and changes nothing.
    const bool right = game->isMovingRight();
    // With the hint gone and the game over, ccTouchBegan declines the touch before the drift flip.
    EXPECT_FALSE(game->ccTouchBegan(NULL, NULL));
    tapScreen();
    stepFrames(1);
    EXPECT_EQ(right, game->isMovingRight());
}

// A left crane scores in the frame it first drops below 300: at 250 per second it moves 250 / 60
// per frame, so a crane is counted when its y before the step is at least 300 and that y minus 250
// / 60 is below 300. init draws the digits for 0 before it sets the random start, so nothing shows
// until the first point, which shows start + 1.
TEST_F(SwingFlyerTest, EveryLeftCraneScoresOnceAndTheFirstPointShowsTheStartPlusOne) {
    HelloWorld_Propnel* game = playing();
    ASSERT_NE(nullptr, game);
    const int start = game->getScore();
    EXPECT_GE(start, 3);
    EXPECT_LE(start, 10);
    EXPECT_EQ(0u, game->getScoreNode()->getChildrenCount()); // nothing shown before the first point

    int expected = start;
    bool firstPointChecked = false;
    // Twenty seconds of frames, during which the rows move 5000 design units, about fourteen row
    // spacings.
    for (int frame = 0; frame < 60 * 20 && !game->isOver(); ++frame) {
        steerThroughGaps(game);
        std::map<CCSprite*, float> before;
        for (CCSprite* obstacle : game->getObstacles()) {
            if (obstacle->getTag() == kPropnelLeftCrane)
                before[obstacle] = obstacle->getPositionY();
        }
        stepFrames(1);
        for (const auto& entry : before) {
            if (entry.second >= 300 && entry.second - 250 * s_dt < 300)
                ++expected;
        }
        ASSERT_EQ(expected, game->getScore()) << "frame " << frame;
        if (!firstPointChecked && expected > start) {
            firstPointChecked = true;
            EXPECT_EQ(start + 1, game->getScore());
            EXPECT_GE(game->getScoreNode()->getChildrenCount(), 1u);
        }
    }
    EXPECT_FALSE(game->isOver());
    EXPECT_GE(expected - start, 12); // rows keep coming, and removed ones never score again
}

// Each of 40 seeds must give five rows of four sprites, 350 apart from 700 up, with each left
// hammer 25 left of its crane. The first gap must be 200 wide at the screen centre, and every
// later gap 160 wide, centred between 100 and 350.
TEST_F(SwingFlyerTest, FirstGapIsCentredAndTwoHundredWideLaterOnesOneSixtyBetweenHundredAndThreeFifty) {
    for (unsigned int seed = 1; seed <= 40; ++seed) {
        setRandomSeedOverride(seed);
        HelloWorld_Propnel* game = startWithoutHint();
        ASSERT_NE(nullptr, game);
        const std::vector<CCSprite*>& obstacles = game->getObstacles();
        ASSERT_EQ(20u, obstacles.size());
        for (size_t row = 0; row < 5; ++row) {
            CCSprite* left = obstacles[row * 4];
            CCSprite* leftHammer = obstacles[row * 4 + 1];
            CCSprite* right = obstacles[row * 4 + 2];
            ASSERT_EQ(kPropnelLeftCrane, left->getTag());
            ASSERT_EQ(kPropnelRightCrane, right->getTag());
            EXPECT_FLOAT_EQ(700 + 350 * row, left->getPositionY());
            EXPECT_FLOAT_EQ(left->getPositionX() - 25, leftHammer->getPositionX());
            const float width = right->getPositionX() - left->getPositionX();
            const float centre = (right->getPositionX() + left->getPositionX()) / 2;
            if (row == 0) {
                EXPECT_NEAR(200, width, 1e-3f);
                EXPECT_NEAR(origin().x + visible().width / 2, centre, 1e-3f);
            } else {
                EXPECT_NEAR(160, width, 1e-3f);
                EXPECT_GE(centre, 100 - 1e-3f);
                EXPECT_LE(centre, 350 + 1e-3f);
            }
        }
        const int start = game->getScore();
        EXPECT_GE(start, 3) << "seed " << seed;
        EXPECT_LE(start, 10) << "seed " << seed;
    }
}

// Digits are added units first, at x 0, -35, -70 and so on, so 123 shows as 3, 2, 1 in child
// order. A score of 0 adds no digit, because the loop stops as soon as n is 0.
TEST_F(SwingFlyerTest, ScoreDigitsStandRightToLeftFromTheUnits) {
    HelloWorld_Propnel* game = startWithoutHint();
    ASSERT_NE(nullptr, game);
    struct Case {
        int score;
        std::vector<int> digits; // units first
    };
    const Case cases[] = {{0, {}}, {7, {7}}, {123, {3, 2, 1}}};
    for (const Case& c : cases) {
        PropnelTestAccess::showScore(game, c.score);
        CCArray* children = game->getScoreNode()->getChildren();
        const unsigned int count = children ? children->count() : 0;
        ASSERT_EQ(c.digits.size(), count) << c.score;
        for (unsigned int k = 0; k < count; ++k) {
            CCSprite* digit = static_cast<CCSprite*>(children->objectAtIndex(k));
            const ResInfo* info = g_resInfos.at("number_score_0" + std::to_string(c.digits[k]));
            // A digit sprite's texture rectangle must start at the atlas entry for that digit.
            EXPECT_FLOAT_EQ(info->m_x, digit->getTextureRect().origin.x) << c.score << " digit " << k;
            EXPECT_FLOAT_EQ(info->m_y, digit->getTextureRect().origin.y) << c.score << " digit " << k;
            EXPECT_FLOAT_EQ(-35.0f * k, digit->getPositionX());
        }
    }
}

TEST_F(SwingFlyerTest, AnIncompleteAtlasOrNoWheelLeavesTheGameUnreadyAndOpeningLoadsTheShippedOnes) {
    // The shipped list without its "crane" entry.
    std::ifstream shipped(CCFileUtils::sharedFileUtils()->fullPathForFilename("propnel_atlas.plist"));
    std::stringstream text;
    text << shipped.rdbuf();
    std::string list = text.str();
    const size_t crane = list.find("<key>crane</key>");
    ASSERT_NE(std::string::npos, crane);
    // Cuts from the crane key through the end of the next closing array tag, whose 8 characters
    // are added to reach past it.
    list.erase(crane, list.find("</array>", crane) + 8 - crane);
    const std::string broken = dataDir() + "/broken_atlas.plist";
    std::ofstream(broken) << list;

    struct Case {
        const char* what;
        std::string atlasList;
        const char* animations;
        bool dropCachedWheel;
        const char* logged;
    };
    const Case cases[] = {
        {"no crane", broken, "wheel_anim.plist", false, "\"crane\""},
        {"no atlas list", dataDir() + "/none.plist", "wheel_anim.plist", false, "cannot be read"},
        {"no wheel animation", "propnel_atlas.plist", "none_anim.plist", true, "wheelAnimation"},
    };
    for (const Case& c : cases) {
        // The earlier cases leave the wheel animation cached, and loadWheelAnimation reads its
        // file only when the cache lacks it, so the cached copy is dropped to make the missing
        // file matter.
        if (c.dropCachedWheel)
            CCAnimationCache::sharedAnimationCache()->removeAnimationByName("wheelAnimation");
        s_logLines.clear();
        ccSetLogSink(&collectLog);
        const bool ready =
            prepareSwingFlyer("propnel_atlas.png", c.atlasList.c_str(), "wheel.plist", c.animations);
        ccSetLogSink(NULL);

        EXPECT_FALSE(ready) << c.what;
        EXPECT_FALSE(swingFlyerReady()) << c.what << ": the scene factory would make no scene";
        // A failed load leaves the game registered; only swingFlyerReady reports that it cannot
        // open.
        EXPECT_NE(nullptr, findGame(kSwingFlyerGameId)) << c.what << ": still known to the replay dispatch";
        bool logged = false;
        for (const std::string& line : s_logLines)
            logged = logged || line.find(c.logged) != std::string::npos;
        EXPECT_TRUE(logged) << c.what;
    }
    // A name missing from the atlas is never used as a rectangle: an empty sprite stands in.
    clearPropnelAtlas();
    // With the atlas cleared, spriteFromAtlas logs the missing name and returns an empty sprite of
    // width 0.
    CCSprite* empty = HelloWorld_Propnel::spriteFromAtlas("crane");
    ASSERT_NE(nullptr, empty);
    EXPECT_FLOAT_EQ(0, empty->getContentSize().width);

    // Opening the game loads the shipped files when nothing is loaded.
    EXPECT_NE(nullptr, startGame(kSwingFlyerGameId));
    EXPECT_TRUE(swingFlyerReady());
}

} // namespace
