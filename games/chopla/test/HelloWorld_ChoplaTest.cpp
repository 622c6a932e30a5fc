// Tree chopping played headless: the trunk's draw over many seeds, taps into and beside branches, where
// a chopped piece flies, the gauge running out, quick taps stacking the drop, the swing not restarted,
// the centre line, the panel's fixed id, the hint runs and a chopper whose frame and swing are missing.
#include <cstdlib>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "games/chopla/HelloWorld_Chopla.h"
#include "shell/GameAnimations.h"
#include "shell/GameSkeleton.h"
#include "tests/support/GameFixture.h"

USING_NS_CC;

namespace {

typedef HelloWorld_Chopla Chopla;
// Vertical distance between neighbouring trunk slots: piece i sits at getTrunkBaseY() + i * 186,
// so the tenth piece sits 1674 points above the base.
const float s_slot = 186;

// Every test starts from seed 1, so the trunk's kinds and season repeat from run to run unless a
// test sets another seed.
class ChoplaTest : public onetap_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        setRandomSeedOverride(1);
    }
    void TearDown() override {
        // Clears the override so a seed set by a test, such as the loop of seeds below, does not
        // carry into later tests.
        clearRandomSeedOverride();
        GameFixture::TearDown();
    }

    /** A new game whose hint has already been seen twice. */
    Chopla* ready() {
        // Marks the hint as seen on two runs, as many as it shows on, so the game opens in its
        // ready state and the first tap chops.
        CCUserDefault::sharedUserDefault()->setIntegerForKey(hintKey("chopla").c_str(), 2);
        return startGameAs<Chopla>(kChoplaGameId);
    }

    /** A started game: one chop from the right (the three lowest pieces are plain), the drop settled. */
    Chopla* playing() {
        Chopla* game = ready();
        if (game) {
            // Safe without chopSafely: the cut piece and the one that drops in its place are both
            // among the three plain ones. Eight frames let the drop finish.
            tapRight();
            stepFrames(8);
        }
        return game;
    }

    /** Chops with no branch anywhere on the trunk, so the game goes on. */
    void chopSafely(Chopla* game, bool left) {
        // With every piece plain, neither the cut piece nor the one falling to the bottom can be a
        // branch, whichever side the tap comes from.
        for (CCSprite* piece : game->getTrunkPieces())
            piece->setTag(Chopla::kPlain);
        left ? tapLeft() : tapRight();
    }

    // The line that splits left taps from right ones; 200 points either side at a height of 600
    // lands well inside each half.
    float centerX() const {
        return director()->getVisibleOrigin().x + director()->getVisibleSize().width / 2;
    }
    void tapLeft() { tap(centerX() - 200, 600); }
    void tapRight() { tap(centerX() + 200, 600); }

    // A piece's tag holds its kind. One chop involves only the two lowest pieces: the one cut and
    // the one that drops to the bottom.
    static void setKinds(Chopla* game, int bottom, int next) {
        game->getTrunkPieces()[0]->setTag(bottom);
        game->getTrunkPieces()[1]->setTag(next);
    }
};

// Going by the file names, rows 1 and 2 are left pieces, 3 and 4 middle and 5 and 6 right; in
// winter only the side pieces switch to a snow image.
TEST(ChoplaPieceImages, WinterBranchesAreSnowyAndWinterPlainPiecesAreTheSummerOnes) {
    const struct {
        int r;
        const char* summer;
        const char* winter;
    } rows[] = {
        {1, "wood_left.png", "wood_left_snow.png"},   {2, "wood_left_2.png", "wood_left_2_snow.png"},
        {3, "wood_middle.png", "wood_middle.png"},    {4, "wood_middle_2.png", "wood_middle_2.png"},
        {5, "wood_right.png", "wood_right_snow.png"}, {6, "wood_right_2.png", "wood_right_2_snow.png"}};
    for (const auto& row : rows) {
        EXPECT_STREQ(row.summer, Chopla::pieceImageFor(row.r, Chopla::kSummer)) << row.r;
        EXPECT_STREQ(row.winter, Chopla::pieceImageFor(row.r, Chopla::kWinter)) << row.r;
    }
}

// Over forty seeds each trunk needs ten pieces on their slots, the lowest three plain and no left
// branch beside a right one. The sets at the end require both seasons and all three kinds to
// appear, so a draw stuck on one value fails.
TEST_F(ChoplaTest, NewTrunksStartPlainAndNeverPutOppositeBranchesSideBySide) {
    std::set<int> seasons;
    std::set<int> kinds;
    for (unsigned int seed = 1; seed <= 40; ++seed) {
        setRandomSeedOverride(seed);
        Chopla* game = ready();
        ASSERT_NE(nullptr, game);
        seasons.insert(game->getSeason());
        const std::vector<CCSprite*>& pieces = game->getTrunkPieces();
        ASSERT_EQ(10u, pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_NEAR(game->getTrunkBaseY() + i * s_slot, pieces[i]->getPositionY(), 0.01) << seed;
            kinds.insert(pieces[i]->getTag());
            if (i < 3) {
                EXPECT_EQ(Chopla::kPlain, pieces[i]->getTag()) << "seed " << seed << " piece " << i;
            }
            if (i > 0) { // a left branch (1) beside a right one (3) would differ by 2
                EXPECT_NE(2, std::abs(pieces[i - 1]->getTag() - pieces[i]->getTag()))
                    << "seed " << seed << " piece " << i;
            }
        }
    }
    EXPECT_EQ((std::set<int>{1, 2}), seasons);
    EXPECT_EQ((std::set<int>{1, 2, 3}), kinds);
}

// Each row gives the bottom kind, the tap side, the kind that drops to the bottom, whether the
// touch is claimed, the score gained and whether the game ends. Tapping into a branch is a miss
// that ends the game. A chop that brings a branch down onto the chopper's side scores and then
// ends it.
TEST_F(ChoplaTest, TapsIntoAndBesideBranches) {
    const struct {
        int bottom;
        bool tapLeft;
        int next;
        bool claimed;
        int scoreGain;
        bool ends;
    } rows[] = {
        {Chopla::kBranchLeft, true, Chopla::kPlain, false, 0, true},
        {Chopla::kBranchRight, false, Chopla::kPlain, false, 0, true},
        {Chopla::kPlain, true, Chopla::kBranchLeft, true, 1, true},
        {Chopla::kBranchLeft, false, Chopla::kBranchLeft, true, 1, false},
        {Chopla::kPlain, true, Chopla::kBranchRight, true, 1, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "bottom " << row.bottom << (row.tapLeft ? " left" : " right"));
        Chopla* game = ready();
        ASSERT_NE(nullptr, game);
        // The first tap chops from the other side, so the step under test must move the chopper.
        if (row.tapLeft)
            tapRight();
        else
            tapLeft();
        ASSERT_FALSE(game->isOver());
        setKinds(game, row.bottom, row.next);
        CCSprite* bottom = game->getTrunkPieces()[0];
        const int score = game->getScore();

        // A tap into a branch is not claimed, yet the checks below show the chopper still moves to
        // that side and faces the trunk.
        EXPECT_EQ(row.claimed, touchClaimedBy(game, row.tapLeft ? centerX() - 200 : centerX() + 200, 600));
        EXPECT_EQ(score + row.scoreGain, game->getScore());
        EXPECT_EQ(row.ends, game->isOver());
        EXPECT_EQ(row.tapLeft ? Chopla::kLeft : Chopla::kRight, game->getSide());
        // The chopper stands at x 200 on the left and at 600 on the right, and is flipped only on
        // the right.
        EXPECT_FLOAT_EQ(row.tapLeft ? 200 : 600, game->getCharacter()->getPositionX());
        EXPECT_EQ(!row.tapLeft, game->getCharacter()->isFlipX());
        EXPECT_EQ(row.scoreGain == 0, game->getTrunkPieces()[0] == bottom); // nothing chopped on a miss
        if (row.ends) {
            // Waits up to 40 frames for the end panel, which must carry the score reached before
            // the game ended.
            ASSERT_TRUE(runUntilPanel(40));
            EXPECT_EQ(score + row.scoreGain, panelSeen().score);
        }
    }
}

TEST_F(ChoplaTest, AChoppedPieceFliesAwayFromTheChopper) {
    const struct {
        int kind;
        bool tapLeft;
        float dx;
        float turn;
    } rows[] = {
        {Chopla::kBranchLeft, false, -600, 150},
        {Chopla::kPlain, false, -600, 150},
        {Chopla::kBranchRight, true, 600, -150},
        {Chopla::kPlain, true, 600, -150},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << row.kind << (row.tapLeft ? " left" : " right"));
        Chopla* game = playing();
        ASSERT_NE(nullptr, game);
        setKinds(game, row.kind, Chopla::kPlain);
        CCSprite* piece = game->getTrunkPieces()[0];
        // The cut piece leaves its parent once its flight ends. The extra retain keeps it alive so
        // its position and rotation can still be read, and the release below balances it.
        piece->retain();
        const float x = piece->getPositionX();
        const float y = piece->getPositionY();
        row.tapLeft ? tapLeft() : tapRight();
        ASSERT_FALSE(game->isOver());
        stepFrames(24);
        // From the right the piece ends 600 points to the left, turned 150 degrees; from the left
        // it ends 600 to the right, turned -150. Its height and its kind do not change this.
        EXPECT_NEAR(x + row.dx, piece->getPositionX(), 0.01);
        EXPECT_NEAR(y, piece->getPositionY(), 0.01);
        EXPECT_NEAR(row.turn, piece->getRotation(), 0.01);
        EXPECT_EQ(nullptr, piece->getParent()); // removed once it has flown
        piece->release();
    }
}

TEST_F(ChoplaTest, TheGaugeDrainsOnlyOncePlayStartsAndEachChopGivesBackAFraction) {
    Chopla* game = ready();
    ASSERT_NE(nullptr, game);
    stepSeconds(2);
    // The gauge starts at 50 of 100, and the fill bar's x scale is the gauge divided by 100.
    EXPECT_FLOAT_EQ(50, game->getTimeGauge()); // ready: nothing drains
    EXPECT_FLOAT_EQ(0.5f, game->getGaugeFill()->getScaleX());

    for (int chops : {1, 3}) {
        SCOPED_TRACE(chops);
        game = ready();
        for (int i = 0; i < chops; ++i)
            chopSafely(game, false);
        // The gauge drains 10 per second and each chop adds 1.5, so it empties after (50 + 1.5 n)
        // / 10 seconds: 309 frames for one chop, 327 for three.
        const float seconds = (50 + 1.5f * chops) / 10; // 5.15 s, 5.45 s
        const int frames = (int)(seconds * 60 + 0.5f);
        // Two frames short of that point the game still runs with the bar tracking the gauge; four
        // frames later it must be over.
        stepFrames(frames - 2);
        EXPECT_FALSE(game->isOver());
        EXPECT_NEAR(game->getTimeGauge() / 100, game->getGaugeFill()->getScaleX(), 1e-6);
        stepFrames(4);
        ASSERT_TRUE(game->isOver());
        // The gauge may end below zero but stays frozen once the game is over, and running out of
        // time is not reported as a failure.
        const float frozen = game->getTimeGauge();
        EXPECT_LE(frozen, 0);
        stepFrames(40);
        EXPECT_FLOAT_EQ(frozen, game->getTimeGauge());
        const onetap_test::PanelSeen seen = panelSeen();
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(chops, seen.score);
        EXPECT_FALSE(seen.failed);
    }
}

TEST_F(ChoplaTest, QuickTapsStillLeaveEveryPieceOnItsSlot) {
    Chopla* game = playing();
    ASSERT_NE(nullptr, game);
    // Eight chops 0.05 s apart on alternating sides, each before the previous drop ends. After 0.2
    // s more every piece must be exactly on its slot, so overlapping drops must neither overshoot
    // nor stop short.
    for (int i = 0; i < 8; ++i) {
        chopSafely(game, i % 2 == 1);
        stepFrames(3); // 0.05 s: the last drop is still running
    }
    ASSERT_FALSE(game->isOver());
    // One chop from playing plus the eight here.
    EXPECT_EQ(9, game->getScore());
    stepFrames(12);
    const std::vector<CCSprite*>& pieces = game->getTrunkPieces();
    ASSERT_EQ(10u, pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i)
        EXPECT_NEAR(game->getTrunkBaseY() + i * s_slot, pieces[i]->getPositionY(), 0.01) << i;
}

TEST_F(ChoplaTest, AChopDuringTheSwingDoesNotRestartIt) {
    Chopla* game = ready(); // the swing: three frames of 0.05 s
    ASSERT_NE(nullptr, game);
    tapRight();
    EXPECT_FALSE(game->canAttack());
    // The second chop comes 4 frames in, about 0.067 s, inside the 0.15 s swing. A restarted swing
    // would keep the chopper busy until about 0.22 s; being ready at 0.17 s shows the first swing
    // ran on.
    stepFrames(4);
    chopSafely(game, true);
    EXPECT_EQ(2, game->getScore());
    EXPECT_FALSE(game->canAttack());
    stepFrames(6); // 0.17 s after the first tap, 0.1 s after the second
    EXPECT_TRUE(game->canAttack());
}

TEST_F(ChoplaTest, ATapOnTheCentreLineCountsAsRight) {
    Chopla* game = ready();
    ASSERT_NE(nullptr, game);
    // A tap exactly on centerX is claimed and sends the chopper right: x 600, flipped.
    EXPECT_TRUE(touchClaimedBy(game, centerX(), 600));
    EXPECT_EQ(Chopla::kRight, game->getSide());
    EXPECT_FLOAT_EQ(600, game->getCharacter()->getPositionX());
    EXPECT_TRUE(game->getCharacter()->isFlipX());
}

TEST_F(ChoplaTest, ThePanelAlwaysGetsGameTwo) {
    ASSERT_NE(nullptr, startGame(kChoplaGameId)); // the game's design resolution
    // The scene is built with game id 7, yet the panel and the stored best must use kChoplaGameId.
    // One chop followed by 400 frames lets the gauge empty after about 309 frames and the panel
    // appear.
    director()->replaceScene(Chopla::scene(7, 0));
    stepFrames(1);
    tapRight();
    stepFrames(400);
    const onetap_test::PanelSeen seen = panelSeen();
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(kChoplaGameId, seen.gameId);
    EXPECT_FALSE(seen.failed);
    EXPECT_EQ(1, seen.score);
    EXPECT_EQ(1, storedBest(kChoplaGameId));
}

TEST_F(ChoplaTest, TheHintShowsOnTheFirstTwoRunsAndTheFirstTapRemovesItWithTheMarkers) {
    // Three starts in a row: the hint shows on the first two only. On every run the first tap
    // removes the hint layer and both tap markers and still chops once.
    for (int run = 1; run <= 3; ++run) {
        Chopla* game = startGameAs<Chopla>(kChoplaGameId);
        ASSERT_NE(nullptr, game);
        EXPECT_EQ(run <= 2, game->getHintLayer() != nullptr) << run;
        ASSERT_NE(nullptr, game->getTapLeft());
        tapLeft();
        EXPECT_EQ(nullptr, game->getHintLayer());
        EXPECT_EQ(nullptr, game->getTapLeft());
        EXPECT_EQ(nullptr, game->getTapRight());
        EXPECT_EQ(1, game->getScore()); // the first tap also chops
    }
}

TEST_F(ChoplaTest, LeavingTheGameRemovesOnlyItsOwnTouchDelegate) {
    Chopla* game = ready();
    ASSERT_NE(nullptr, game);
    CCLayer* other = CCLayer::create();
    other->retain();
    CCTouchDispatcher* dispatcher = director()->getTouchDispatcher();
    // Another layer registers at priority 5 without swallowing touches. After the game's scene is
    // replaced and given two frames to exit, that delegate must still be found; the last two lines
    // undo the registration.
    dispatcher->addTargetedDelegate(other, 5, false);
    ASSERT_NE(nullptr, dispatcher->findHandler(game));

    director()->replaceScene(CCScene::create());
    stepFrames(2);
    EXPECT_NE(nullptr, dispatcher->findHandler(other));
    dispatcher->removeDelegate(other);
    other->release();
}

TEST_F(ChoplaTest, AMissingIdleFrameAndSwingLeaveAStillChopperThatChops) {
    // Drops the idle frame and the swing animation from the shared caches, so the game opens
    // without them.
    loadGameAnimationSheets({"chopper.plist"}); // read as opening the game does, then taken away
    CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrameByName("hanzoidle01.png");
    CCAnimationCache::sharedAnimationCache()->removeAnimationByName("attack");
    Chopla* game = ready();
    ASSERT_NE(nullptr, game);
    const CCSize size = game->getCharacter()->getContentSize();
    // The chopper keeps a 180 x 220 size even without its idle frame.
    EXPECT_FLOAT_EQ(180, size.width);
    EXPECT_FLOAT_EQ(220, size.height);

    tapRight();
    chopSafely(game, true);
    EXPECT_EQ(2, game->getScore());
    // With no swing to run, the chopper can attack again at once and runs no action.
    EXPECT_TRUE(game->canAttack()); // nothing to swing: the chop alone
    EXPECT_EQ(0u, game->getCharacter()->numberOfRunningActions());
    // The caches are shared between tests, so the removed frame and animation are loaded again.
    loadGameAnimations(); // back for the tests that follow
}

} // namespace
