// The face-age game played headless at 640 x 960: its buttons and their prompts, the waiting display
// and the poll (failures, the time-out, stale results), the drawing of the faces over a photo handed
// over as the platform hands it, and the back button.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/howold/HelloWorld_Howold.h"
#include "render/CCSDLRenderDevice.h"
#include "shell/Bridge.h"
#include "shell/Config.h"
#include "shell/FaceResults.h"
#include "shell/GameStart.h"
#include "shell/MyMessageBox.h"
#include "shell/ScreenshotFile.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ShellTestSupport.h"

USING_NS_CC;

namespace {

// Must be the id the game writes into g_currentGameId, which the opening test checks against it.
const int s_gameId = 25;
// One frame at 60 per second. stepSeconds(1.05f, s_dt) runs 63 frames, which is just past one tick
// of the once-a-second poll.
const float s_dt = 1.0f / 60;
// Indexed by button tag, so entry 0 is unused. In the 640 x 960 design space the pickers sit on
// the top row, share sits low in the middle, and rate and back sit on the bottom row.
const CCPoint s_buttonAt[6] = {CCPointZero,   ccp(170, 810), ccp(470, 810),
                               ccp(320, 220), ccp(470, 140), ccp(170, 140)}; // by tag
// Has to match the value that m_timeout puts into the environment.
const float s_faceTimeout = 3; // the face client's time-out in these tests, seconds

class HowoldTest : public onetap_test::GameFixture {
protected:
    // Saves the prompt switches and the current game id so TearDown can restore them. It zeroes
    // the switches so that no rate or share box appears unless a test turns one on. The detection
    // count is static and shared by every instance, so it is reset here too.
    void SetUp() override {
        GameFixture::SetUp();
        m_savedUnlock = g_configUnlock;
        m_savedHintShare = g_configHintShare;
        m_savedRate = g_configRate;
        m_savedGameId = g_currentGameId;
        g_configUnlock = g_configHintShare = g_configRate = 0;
        clearFaceState();
        HelloWorld_Howold::setDetectionCount(0);
    }
    // Undoes SetUp in reverse, and leaves no face records or flags behind for the next test.
    void TearDown() override {
        clearFaceState();
        HelloWorld_Howold::setDetectionCount(0);
        g_configUnlock = m_savedUnlock;
        g_configHintShare = m_savedHintShare;
        g_configRate = m_savedRate;
        g_currentGameId = m_savedGameId;
        GameFixture::TearDown();
    }

    static void clearFaceState() {
        g_faceResults.clear();
        g_faceResultReady = g_faceDetectFailed = g_photoPickerFailed = 0;
    }

    // Forgets whatever platform calls the opening made, so each count a test reads covers only
    // what happens after start.
    HelloWorld_Howold* start() {
        HelloWorld_Howold* game = startGameAs<HelloWorld_Howold>(s_gameId);
        platform().clear();
        return game;
    }

    void press(int button) { tap(s_buttonAt[button].x, s_buttonAt[button].y); }

    /** An opaque photo of width x height in one colour, put into the holder as the hand-over does. */
    CCSprite* handOverPhoto(HelloWorld_Howold* game, int width = 400, int height = 400,
                            ccColor3B colour = ccc3(180, 180, 180)) {
        // Every byte starts at 255, so the alpha channel stays opaque while the loop below
        // overwrites only the colour bytes.
        std::vector<unsigned char> pixels(size_t(width) * height * 4, 255);
        for (size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = colour.r;
            pixels[i + 1] = colour.g;
            pixels[i + 2] = colour.b;
        }
        CCImage image;
        // With raw data, the length must be width * height * 4. For the default photo that is 400
        // * 400 * 4 = 640000 bytes.
        image.initWithImageData(pixels.data(), static_cast<int>(pixels.size()), CCImage::kFmtRawData, width,
                                height);
        // The sprite takes its own reference to the texture, so the test releases the one it got
        // from new.
        CCTexture2D* texture = new CCTexture2D();
        texture->initWithImage(&image);
        CCSprite* photo = CCSprite::createWithTexture(texture);
        texture->release();
        photo->setPosition(ccp(320, 480));
        photo->setTag(kPickedPhotoTag);
        // Fits the photo into a 388.8 x 405 box. For example, 400 x 400 gets scale 0.972 and
        // becomes 388.8 square. 1000 x 2000 gets min(0.3888, 0.2025) = 0.2025 and becomes 202.5 x
        // 405.
        photo->setScale(std::min(388.8f / width, 405.0f / height));

        // The waiting display comes up before the photo arrives, as it does for a real pick.
        // Emptying the holder also drops the boxes and ages of any earlier photo.
        game->showWaiting();
        CCNode* holder = game->getChildByTag(kFaceAgePhotoHolderTag);
        holder->removeAllChildrenWithCleanup(true);
        holder->addChild(photo);
        return photo;
    }

    // All four geometry values are percentages of the photo, with y counted down from its top
    // edge, as the drawing tests below read them.
    static void addFace(float centerX, float centerY, float width, float height, int isMale, int age) {
        g_faceResults.push_back(std::make_unique<MyFaceResult>(width, height, centerX, centerY, isMale, age));
    }

    /** The holder's children of a kind: boxes are the sprites other than the photo and the age labels. */
    static std::vector<CCSprite*> boxesIn(HelloWorld_Howold* game) {
        // CCLabelTTF derives from CCSprite, so the age labels must be excluded explicitly, along
        // with the photo by its tag.
        std::vector<CCSprite*> boxes;
        CCObject* child = NULL;
        CCARRAY_FOREACH(game->getPhotoHolder()->getChildren(), child) {
            CCSprite* sprite = dynamic_cast<CCSprite*>(child);
            if (sprite && !dynamic_cast<CCLabelTTF*>(sprite) && sprite->getTag() != kPickedPhotoTag)
                boxes.push_back(sprite);
        }
        return boxes;
    }
    static std::vector<CCLabelTTF*> agesIn(HelloWorld_Howold* game) {
        std::vector<CCLabelTTF*> ages;
        CCObject* child = NULL;
        CCARRAY_FOREACH(game->getPhotoHolder()->getChildren(), child) {
            if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(child))
                ages.push_back(label);
        }
        return ages;
    }

    /**
     * Cancel on the box with tag, if one is up: the game's Cancel handler with the box's Cancel item (its
     * menu holds OK, then Cancel), as the menu calls it on a release.
     */
    void cancelBox(HelloWorld_Howold* game, int tag) {
        // When no box is up, CCARRAY_FOREACH gets NULL and runs no iteration, so the call is
        // harmless.
        MyMessageBox* box = boxOnScene(tag);
        CCObject* child = NULL;
        CCARRAY_FOREACH(box ? box->getChildren() : NULL, child) {
            if (CCMenu* menu = dynamic_cast<CCMenu*>(child))
                game->onMessageBoxCancel(menu->getChildren()->objectAtIndex(1));
        }
        stepFrames(1, s_dt);
    }

    MyMessageBox* boxOnScene(int tag) const {
        // Message boxes are added to the running scene itself, not to the game layer, and are
        // found there by tag.
        return dynamic_cast<MyMessageBox*>(director()->getRunningScene()->getChildByTag(tag));
    }

    // Sets the face client's time-out to 3 seconds for the fixture's lifetime. s_faceTimeout has
    // to agree with it.
    onetap_test::ScopedEnv m_timeout{"ONETAP_FACE_TIMEOUT_SECONDS", "3"};
    int m_savedUnlock = 0, m_savedHintShare = 0, m_savedRate = 0, m_savedGameId = 0;
};

/** The same, with a headless device of the screen's size, so that a screenshot holds what is drawn. */
class HowoldDrawnTest : public HowoldTest {
protected:
    void SetUp() override {
        HowoldTest::SetUp();
        // The device matches the design size, so each screenshot pixel maps to one design point.
        m_device = CCSDLRenderDevice::createHeadless(640, 960);
        CCRenderDevice::setCurrent(m_device);
    }
    void TearDown() override {
        // The device is unset before it is deleted, so nothing can still reach it as current.
        CCRenderDevice::setCurrent(NULL);
        delete m_device;
        HowoldTest::TearDown();
    }

    CCSDLRenderDevice* m_device = nullptr;
};

// ------------------------------------------------------------------------------------------------ screen

TEST_F(HowoldTest, OpensIdleWithItsButtonsAndRoutesPhotosHere) {
    // Stale state: all three flags are set and g_currentGameId names another game. init has to
    // clear the flags and claim the id.
    g_faceResultReady = g_faceDetectFailed = g_photoPickerFailed = 1; // left from an earlier visit
    g_currentGameId = 10;
    HelloWorld_Howold* game = start();
    ASSERT_NE(nullptr, game);
    EXPECT_EQ(kPickedPhotoLayerTag, game->getTag());
    EXPECT_EQ(s_gameId, g_currentGameId);
    EXPECT_EQ(0, g_faceResultReady + g_faceDetectFailed + g_photoPickerFailed);
    EXPECT_FALSE(game->isWaiting());
    EXPECT_FALSE(game->getMaleIcon()->isVisible());
    EXPECT_FALSE(game->getFemaleIcon()->isVisible());
    EXPECT_EQ(game->getPhotoHolder(), game->getChildByTag(kFaceAgePhotoHolderTag));
    // The overlay's z order of 200 keeps it above the widgets when it covers the screen.
    EXPECT_EQ(200, game->getWaitingOverlay()->getZOrder());

    // Each button answers at its place: the two pickers, the share sheet, the review page.
    press(1);
    // With the prompt switches at 0 and a count of 0, both photo buttons go straight to their
    // pickers.
    press(2);
    press(3);
    press(4);
    EXPECT_EQ(1, platform().count("pickPhoto"));
    EXPECT_EQ(1, platform().count("takePhoto"));
    ASSERT_EQ(1, platform().count("displayShare"));
    // The share call carries the game id as text.
    EXPECT_EQ("25", platform().callsNamed("displayShare")[0].args[0]);
    EXPECT_EQ(1, platform().count("openURL"));
    EXPECT_EQ(2, platform().count("showBanner")) << "each photo button shows the banner";
    stepFrames(1, s_dt);
    EXPECT_EQ(game, gameLayer()) << "no button ends the game but back";
}

// The photo is handed over but no result or failure is ever set, so the layer stays waiting
// through all five presses.
TEST_F(HowoldTest, NoButtonActsWhileWaiting) {
    HelloWorld_Howold* game = start();
    CCScene* scene = director()->getRunningScene();
    handOverPhoto(game);
    ASSERT_TRUE(game->isWaiting());
    for (int button = 1; button <= 5; ++button) {
        press(button);
        stepFrames(1, s_dt);
    }
    // No platform call at all is expected, which also rules out the banner the photo buttons
    // normally show.
    EXPECT_TRUE(platform().calls().empty()) << platform().names().size() << " calls";
    EXPECT_EQ(scene, director()->getRunningScene()) << "back included";
    EXPECT_TRUE(game->isWaiting());
}

// ------------------------------------------------------------------------------------------------ prompts

TEST_F(HowoldTest, TheThirdResultAsksForARatingUntilThePlayerHasRated) {
    // The rate prompt needs all three conditions: a detection count of 3, a player who has not
    // rated, and g_configUnlock at 1. Every other combination goes to the picker.
    const struct {
        bool rated;
        int unlock;
        bool prompt;
    } cases[] = {{false, 1, true}, {false, 0, false}, {true, 1, false}, {true, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rated " << c.rated << ", unlock " << c.unlock);
        CCUserDefault::sharedUserDefault()->setBoolForKey(g_keyHasRate, c.rated);
        g_configUnlock = c.unlock;
        // The count is static, so it survives the start below.
        HelloWorld_Howold::setDetectionCount(3);
        HelloWorld_Howold* game = start();
        g_faceDetectFailed = 1; // the photo button resets the flags
        for (int button : {1, 2}) {
            press(button);
            EXPECT_EQ(c.prompt, boxOnScene(kMessageBoxRate) != NULL);
            cancelBox(game, kMessageBoxRate); // with g_configRate 0, Cancel only closes it
            EXPECT_EQ(NULL, boxOnScene(kMessageBoxRate));
        }
        EXPECT_EQ(0, g_faceDetectFailed);
        // Each picker is expected once, or not at all: with a prompt, Cancel only closes the box
        // and never opens the picker.
        EXPECT_EQ(c.prompt ? 0 : 1, platform().count("pickPhoto"));
        EXPECT_EQ(c.prompt ? 0 : 1, platform().count("takePhoto"));
        EXPECT_EQ(0, platform().count("openURL"));
    }
}

TEST_F(HowoldTest, TheFifthResultAsksForAShareUntilThePlayerHasShared) {
    const struct {
        int shared;
        int hintShare;
        bool prompt;
    } cases[] = {{0, 1, true}, {0, 0, false}, {1, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "shared " << c.shared << ", hint share " << c.hintShare);
        // The share prompt needs a count of 5, an unshared player and g_configHintShare at 1.
        CCUserDefault::sharedUserDefault()->setIntegerForKey(g_keyIsShared, c.shared);
        g_configHintShare = c.hintShare;
        HelloWorld_Howold::setDetectionCount(5);
        HelloWorld_Howold* game = start();
        press(1);
        EXPECT_EQ(c.prompt, boxOnScene(kMessageBoxShare) != NULL);
        EXPECT_EQ(c.prompt ? 0 : 1, platform().count("pickPhoto"));
        cancelBox(game, kMessageBoxShare);
        EXPECT_EQ(NULL, boxOnScene(kMessageBoxShare));
    }

    // A share by button 3 (the platform stores it once the sheet has shared): then the picker.
    CCUserDefault::sharedUserDefault()->setIntegerForKey(g_keyIsShared, 0);
    g_configHintShare = 1;
    start();
    // Plays the platform's part: a finished share stores the shared flag.
    platform().setObserver([](const onetap_test::PlatformCall& call) {
        if (call.name == "displayShare")
            CCUserDefault::sharedUserDefault()->setIntegerForKey(g_keyIsShared, 1);
    });
    press(3);
    // The share button writes screenshot.png into the writable path before the sheet opens.
    EXPECT_TRUE(CCFileUtils::sharedFileUtils()->isFileExist(
        CCFileUtils::sharedFileUtils()->getWritablePath() + "screenshot.png"));
    press(1);
    EXPECT_EQ(NULL, boxOnScene(kMessageBoxShare));
    EXPECT_EQ(1, platform().count("pickPhoto"));
    // Removes the observer so it cannot reach any later test.
    platform().setObserver(nullptr);
}

// ------------------------------------------------------------------------------------------------ the poll

TEST_F(HowoldTest, AFailedPickerHidesTheWaitingDisplayAndDrawsNothing) {
    HelloWorld_Howold* game = start();
    handOverPhoto(game);
    addFace(50, 50, 20, 20, 1, 30);
    // The picker failure is checked first. Even with results ready and a face listed, nothing is
    // drawn and the count stays 0.
    g_photoPickerFailed = 1;
    g_faceResultReady = 1;
    stepSeconds(1.05f, s_dt);
    EXPECT_FALSE(game->isWaiting());
    EXPECT_TRUE(boxesIn(game).empty());
    EXPECT_FALSE(game->getMaleIcon()->isVisible());
    EXPECT_EQ(0, HelloWorld_Howold::getDetectionCount());
}

TEST_F(HowoldTest, AFailedAnalysisHidesTheWaitingDisplayWithinASecondAndKeepsEarlierResults) {
    HelloWorld_Howold* game = start();
    handOverPhoto(game);
    // The first photo gets its result and is drawn, so the count becomes 1.
    addFace(50, 50, 20, 20, 0, 30);
    g_faceResultReady = 1;
    stepSeconds(1.05f, s_dt);
    ASSERT_EQ(1u, boxesIn(game).size());

    // A second analysis starts over the same photo and fails. One poll, within 61 frames, has to
    // clear the waiting display.
    game->showWaiting();
    g_faceDetectFailed = 1;
    EXPECT_TRUE(runUntil([game]() { return !game->isWaiting(); }, 61, s_dt));
    // The failure leaves the earlier box and age in place and adds nothing to the count.
    EXPECT_EQ(1u, boxesIn(game).size());
    EXPECT_EQ(1u, agesIn(game).size());
    EXPECT_EQ(1, HelloWorld_Howold::getDetectionCount());
}

TEST_F(HowoldTest, StaleResultsWithoutAPhotoAreDroppedAndASilentAnalysisTimesOut) {
    HelloWorld_Howold* game = start();
    addFace(50, 50, 20, 20, 1, 30);
    // Results arrive with an empty holder: they are dropped, the ready flag is cleared, and
    // nothing is added.
    g_faceResultReady = 1; // results with no photo in the holder
    stepSeconds(1.05f, s_dt);
    EXPECT_TRUE(g_faceResults.empty());
    EXPECT_EQ(0, g_faceResultReady);
    EXPECT_EQ(0u, game->getPhotoHolder()->getChildrenCount());
    EXPECT_FALSE(game->getMaleIcon()->isVisible());
    EXPECT_EQ(0, HelloWorld_Howold::getDetectionCount());

    // The analysis never answers: the display stays for the time-out, then it counts as failed.
    handOverPhoto(game);
    // After exactly the time-out the layer is still waiting. Within 4 more seconds of polls it
    // gives up and sets g_faceDetectFailed itself.
    stepSeconds(s_faceTimeout, s_dt);
    EXPECT_TRUE(game->isWaiting());
    EXPECT_TRUE(runUntil([game]() { return !game->isWaiting(); }, 60 * 4, s_dt));
    EXPECT_EQ(1, g_faceDetectFailed);
    // Back is pressed after the time-out to show the buttons respond again.
    press(5);
    stepFrames(1, s_dt);
    EXPECT_NE(game, gameLayer()) << "back works again";
}

// ------------------------------------------------------------------------------------------------ drawing

TEST_F(HowoldTest, AFaceIsBoxedWithItsAgeAndIconOnTheBoxTopEdge) {
    // The photos cover a square, a tall and a wide shape. The tall one is height-limited at 202.5
    // x 405, and the wide 800 x 300 is width-limited at 388.8 x 145.8.
    const struct { int width, height; } photos[] = {{400, 400}, {1000, 2000}, {800, 300}};
    for (const auto& p : photos) {
        SCOPED_TRACE(testing::Message() << p.width << " x " << p.height);
        HelloWorld_Howold* game = start();
        CCSprite* photo = handOverPhoto(game, p.width, p.height);
        const float s = photo->getScale();
        const float pw = p.width * s, ph = p.height * s;
        // A face centred at 25% x 25% that is 10% wide and 20% high.
        addFace(25, 25, 10, 20, 1, 37);
        g_faceResultReady = 1;
        stepSeconds(1.05f, s_dt);

        ASSERT_EQ(1u, boxesIn(game).size());
        CCSprite* box = boxesIn(game)[0];
        const CCSize boxSize = box->getContentSize();
        // For the 400 x 400 photo, x = 320 - 194.4 + 97.2 = 222.8 and y = 480 + 194.4 - 97.2 =
        // 577.2. The box's centre sits on the face's centre.
        const CCPoint boxAt(320 - pw / 2 + 0.25f * pw, 480 + ph / 2 - 0.25f * ph);
        EXPECT_NEAR(boxAt.x, box->getPositionX(), 0.01f);
        EXPECT_NEAR(boxAt.y, box->getPositionY(), 0.01f);
        // The scale stretches the box image to the face size, here 10% of 388.8 = 38.88 points
        // wide.
        EXPECT_NEAR(0.1f * pw / boxSize.width, box->getScaleX(), 1e-4f);
        EXPECT_NEAR(0.2f * ph / boxSize.height, box->getScaleY(), 1e-4f);
        EXPECT_EQ(200, box->getZOrder());
        // Half of the 20% face height above the centre gives the box's top edge.
        const float boxTop = boxAt.y + 0.1f * ph;

        ASSERT_EQ(1u, agesIn(game).size());
        CCLabelTTF* age = agesIn(game)[0];
        EXPECT_STREQ("37", age->getString());
        const CCSize ageSize = age->getContentSize();
        EXPECT_GT(ageSize.width, 0);
        // With the label's centre anchor, its lower-left corner lands on the box's top centre.
        EXPECT_NEAR(boxAt.x, age->getPositionX() - ageSize.width / 2, 0.5f) << "lower-left at the top centre";
        EXPECT_NEAR(boxTop, age->getPositionY() - ageSize.height / 2, 0.5f);

        CCSprite* icon = game->getMaleIcon();
        EXPECT_TRUE(icon->isVisible());
        EXPECT_FALSE(game->getFemaleIcon()->isVisible());
        const CCSize iconSize = icon->getContentSize();
        // At scale 0.4 the icon's lower-right corner lands on the box's top centre, so the icon
        // stands left of the age label.
        EXPECT_NEAR(boxAt.x, icon->getPositionX() + iconSize.width / 2 * 0.4f, 0.01f) << "lower-right there";
        EXPECT_NEAR(boxTop, icon->getPositionY() - iconSize.height / 2 * 0.4f, 0.01f);
        EXPECT_FALSE(game->isWaiting());
    }
}

TEST_F(HowoldTest, EveryFaceGetsABoxAndAnAgeAndOneIconOfEachGenderEndsOnItsLast) {
    HelloWorld_Howold* game = start();
    handOverPhoto(game);
    // Two female faces at 20% and 80% and one male face at 50%, listed in reply order.
    addFace(20, 30, 10, 10, 0, 21);
    addFace(50, 40, 10, 10, 1, 45);
    addFace(80, 60, 10, 10, 0, 63);
    g_faceResultReady = 1;
    stepSeconds(1.05f, s_dt);

    EXPECT_EQ(3u, boxesIn(game).size());
    std::vector<std::string> ages;
    for (CCLabelTTF* label : agesIn(game))
        ages.push_back(label->getString());
    EXPECT_EQ((std::vector<std::string>{"21", "45", "63"}), ages);
    EXPECT_TRUE(g_faceResults.empty()) << "the records are freed once drawn";
    EXPECT_EQ(0, g_faceResultReady);
    // The count rises once per drawn result, not once per face.
    EXPECT_EQ(1, HelloWorld_Howold::getDetectionCount());

    // Box x of a face at centre x percent c on the 388.8-wide photo: 320 - 194.4 + c * 3.888.
    const float s = 388.8f / 400;
    EXPECT_TRUE(game->getFemaleIcon()->isVisible());
    EXPECT_TRUE(game->getMaleIcon()->isVisible());
    // The female icon's right edge sits on the 80% face's box centre at 436.64, so its own centre
    // lies left of that but right of the 50% mark.
    EXPECT_LT(game->getFemaleIcon()->getPositionX(), 320 - 200 * s + 0.8f * 400 * s);
    EXPECT_GT(game->getFemaleIcon()->getPositionX(), 320 - 200 * s + 0.5f * 400 * s)
        << "the female icon ends over the second female face";
    // The male icon is placed over the 50% face, so it lies between the 20% and 50% marks.
    EXPECT_LT(game->getMaleIcon()->getPositionX(), 320 - 200 * s + 0.5f * 400 * s);
    EXPECT_GT(game->getMaleIcon()->getPositionX(), 320 - 200 * s + 0.2f * 400 * s);

    // The next photo's waiting display takes the icons away.
    handOverPhoto(game);
    EXPECT_FALSE(game->getFemaleIcon()->isVisible());
    EXPECT_FALSE(game->getMaleIcon()->isVisible());
    EXPECT_TRUE(boxesIn(game).empty());
}

TEST_F(HowoldTest, AFloodOfFacesDrawsOnlyTheFirstHundred) {
    HelloWorld_Howold* game = start();
    handOverPhoto(game);
    // 250 faces with alternating gender, each aged by its index.
    for (int i = 0; i < 250; ++i)
        addFace(50, 50, 1, 1, i % 2, i);
    g_faceResultReady = 1;
    stepSeconds(1.05f, s_dt);

    EXPECT_EQ(kMaxFaceResults, boxesIn(game).size());
    ASSERT_EQ(kMaxFaceResults, agesIn(game).size());
    // The last label reads 99, so the first hundred in list order were drawn, not an arbitrary
    // hundred.
    EXPECT_STREQ("99", agesIn(game).back()->getString()) << "the first ones, in reply order";
    EXPECT_TRUE(g_faceResults.empty()) << "the rest are freed too";
}

// Regression: the frame's placeholder figure reached beyond what a wide photo covers, so its shoulders
// (and, under a 16:9 one, the top of its head) showed beside the photo.
TEST_F(HowoldDrawnTest, APhotoOfAnyCommonShapeHidesTheFramesFigure) {
    ASSERT_TRUE(m_device);
    const struct {
        int width, height;
    } photos[] = {{400, 300}, {300, 400}, {600, 400}, {400, 600}, {1600, 900}, {900, 1600}, {500, 500}};
    for (const auto& p : photos) {
        SCOPED_TRACE(testing::Message() << p.width << " x " << p.height);
        HelloWorld_Howold* game = start();
        // A red photo makes any stray pixel stand out from both the photo and the white card.
        const float s = handOverPhoto(game, p.width, p.height, ccc3(200, 40, 40))->getScale();
        // The analysis answers with no face, so only the photo and its frame are drawn.
        g_faceResultReady = 1; // the analysis answers, with no face
        stepSeconds(1.05f, s_dt);
        ASSERT_FALSE(game->isWaiting());
        saveScreenshot();
        const std::shared_ptr<CCImage> shot = readScreenshotFile().pixels;
        ASSERT_TRUE(shot);
        ASSERT_EQ(640, shot->getWidth());
        ASSERT_EQ(960, shot->getHeight());
        ASSERT_EQ(640 * 960 * 4, shot->getDataLen()) << "RGBA";

        // In the photo box, away from the photo's edges, the card around the photo is plain white.
        const float halfWidth = p.width * s / 2 + 1, halfHeight = p.height * s / 2 + 1;
        int shown = 0, firstX = 0, firstY = 0;
        // Image rows run from the top. 480 ± 202.5 gives rows 278 to 681, and 320 ± 194.4 gives
        // columns 126 to 513, which is the whole photo box.
        for (int y = 278; y < 682; ++y) {     // 480 -+ 202.5, top row first
            for (int x = 126; x < 514; ++x) { // 320 -+ 194.4
                const float px = x + 0.5f - 320, py = 480 - (y + 0.5f);
                if (std::abs(px) < halfWidth && std::abs(py) < halfHeight)
                    continue;
                const unsigned char* rgba = shot->getData() + (size_t(y) * 640 + x) * 4;
                // A pixel counts as not white when any channel is below 240. Only the first such
                // pixel's place is kept for the message, reported with y counted from the bottom.
                if (std::min({rgba[0], rgba[1], rgba[2]}) < 240 && shown++ == 0) {
                    firstX = x;
                    firstY = 959 - y;
                }
            }
        }
        EXPECT_EQ(0, shown) << "pixels not white beside the photo, the first at " << firstX << ", " << firstY;
    }
}

// ------------------------------------------------------------------------------------------------ back

TEST_F(HowoldTest, BackPopsToTheSceneBelow) {
    start();
    CCScene* below = director()->getRunningScene();
    // Pushes a second game over the one start opened, so back has a scene to return to.
    director()->pushScene(HelloWorld_Howold::scene(s_gameId));
    stepFrames(1, s_dt);
    ASSERT_NE(below, director()->getRunningScene());
    press(5);
    stepFrames(1, s_dt);
    EXPECT_EQ(below, director()->getRunningScene());
}

} // namespace
