// The face-age game on the real platform: a photo picked while it runs reaches its holder, the analysis
// answers through the main thread, and once the full-screen ad after it closes the next poll draws the
// faces.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/howold/HelloWorld_Howold.h"
#include "platform/DesktopPhotoPicker.h"
#include "platform/MainThreadQueue.h"
#include "platform/OverlayPanel.h"
#include "platform/RootViewController.h"
#include "shell/FaceResults.h"
#include "shell/GameStart.h"
#include "tests/platform/PhotoTestSupport.h"
#include "tests/support/ShellTestSupport.h"

USING_NS_CC;

namespace {

const char* const s_twoFaces = R"({"face":[
  {"position":{"width":10,"height":20,"center":{"x":25,"y":25}},"attribute":{"age":{"value":31},"gender":{"value":"Male"}}},
  {"position":{"width":10,"height":10,"center":{"x":70,"y":60}},"attribute":{"age":{"value":8},"gender":{"value":"Female"}}}
]})";

class FaceAgeGameHandOverTest : public onetap_test::PhotoFixture {
protected:
    void TearDown() override {
        HelloWorld_Howold::setDetectionCount(0);
        PhotoFixture::TearDown();
    }

    HelloWorld_Howold* startFaceAgeGame() {
        showScene(HelloWorld_Howold::scene(kFaceAgeGameId));
        return dynamic_cast<HelloWorld_Howold*>(
            director()->getRunningScene()->getChildByTag(kPickedPhotoLayerTag));
    }

    // A 400 x 400 photo picked, whose analysis will find two faces.
    void handOverWithTwoFaces() {
        m_client->reply.delivered = true;
        m_client->reply.httpStatus = 200;
        m_client->reply.body = s_twoFaces;
        PickedPhoto photo;
        photo.image = onetap_test::solidPhoto(400, 400);
        handOver(photo);
    }

    // Lets the picked photos' workers and the analyses they start end on the main thread.
    void finishPhotoWork() {
        controller()->waitForPickedPhotos();
        advance(0);
        controller()->waitForFaceAnalyses();
        advance(0);
    }
};

TEST_F(FaceAgeGameHandOverTest, TheHandOverShowsTheWaitingDisplayAtOnceAndTakesOnePhotoAtATime) {
    onetap_test::TempResourceDir pictures;
    auto picker = std::make_shared<DesktopPhotoPicker>(pictures.dir());
    PlatformServices::instance().setPhotoPicker(picker);
    HelloWorld_Howold* game = startFaceAgeGame();
    ASSERT_TRUE(game);
    game->getPhotoHolder()->addChild(CCSprite::create("men.png"), 0, kPickedPhotoTag); // the last photo
    const CCPoint pickButton(170, 810);
    PickedPhoto photo;
    photo.image = onetap_test::solidPhoto(400, 300);

    tap(pickButton.x, pickButton.y);
    ASSERT_TRUE(picker->overlay()) << "the pick button opens the picker";
    controller()->imagePickerDidFinishPicking(photo);
    EXPECT_FALSE(picker->overlay());
    EXPECT_TRUE(game->isWaiting()) << "the waiting display is up at the hand-over, before the photo is ready";
    EXPECT_EQ(1u, game->getPhotoHolder()->getChildrenCount()) << "the last photo stays until one replaces it";
    tap(pickButton.x, pickButton.y);
    EXPECT_FALSE(picker->overlay()) << "a press while waiting does nothing";

    controller()->imagePickerDidFinishPicking(photo); // a second pick that reaches the hand-over anyway
    finishPhotoWork();
    EXPECT_EQ(1, m_client->calls) << "one analysis at a time";
    EXPECT_EQ(1u, game->getPhotoHolder()->getChildrenCount());
    EXPECT_TRUE(game->getPhotoHolder()->getChildByTag(kPickedPhotoTag));

    // Once that analysis has ended (a failure here), the next photo is taken and analysed.
    controller()->imagePickerDidFinishPicking(photo);
    finishPhotoWork();
    EXPECT_EQ(2, m_client->calls);
}

TEST_F(FaceAgeGameHandOverTest, APickedPhotoIsAnalysedAndItsFacesDrawn) {
    g_currentGameId = 10; // as the start screen's button leaves it
    HelloWorld_Howold* game = startFaceAgeGame();
    ASSERT_TRUE(game);
    EXPECT_EQ(kFaceAgeGameId, g_currentGameId) << "the game routes picked photos to itself";

    handOverWithTwoFaces();
    EXPECT_TRUE(game->isWaiting());
    CCSprite* shown = dynamic_cast<CCSprite*>(game->getPhotoHolder()->getChildByTag(kPickedPhotoTag));
    ASSERT_TRUE(shown);
    EXPECT_FLOAT_EQ(std::min(388.8f / 400, 405.0f / 400), shown->getScale());

    controller()->waitForFaceAnalyses();
    advance(0); // the results reach the main thread, and a full-screen ad follows
    ASSERT_TRUE(m_banner->interstitialOverlay());
    m_banner->closeInterstitial(); // the game runs again
    advance(0);
    stepSeconds(1.05f);
    EXPECT_FALSE(game->isWaiting());
    EXPECT_EQ(1 + 2 * 2u, game->getPhotoHolder()->getChildrenCount()) << "the photo, two boxes, two ages";
    EXPECT_TRUE(g_faceResults.empty());
    EXPECT_EQ(0, g_faceResultReady);
    EXPECT_TRUE(game->getMaleIcon()->isVisible());
    EXPECT_TRUE(game->getFemaleIcon()->isVisible());
}

TEST_F(FaceAgeGameHandOverTest, AFileThatCannotBeUsedLeavesTheLastPhotoAndItsResultsAsTheyWere) {
    onetap_test::TempResourceDir pictures;
    const std::string notAPhoto = pictures.writeFile("notes.png", "shopping: milk, eggs\n");
    auto picker = std::make_shared<DesktopPhotoPicker>(pictures.dir());
    PlatformServices::instance().setPhotoPicker(picker);
    HelloWorld_Howold* game = startFaceAgeGame();
    ASSERT_TRUE(game);
    handOverWithTwoFaces();
    controller()->waitForFaceAnalyses();
    advance(0);
    m_banner->closeInterstitial();
    stepSeconds(1.05f);
    CCNode* holder = game->getPhotoHolder();
    ASSERT_EQ(1 + 2 * 2u, holder->getChildrenCount()) << "the photo, two boxes, two ages";
    CCNode* lastPhoto = holder->getChildByTag(kPickedPhotoTag);

    tap(170, 810); // Pick a Photo
    ASSERT_TRUE(picker->overlay());
    picker->fileDropped(notAPhoto);
    EXPECT_TRUE(game->isWaiting());
    finishPhotoWork();
    ASSERT_TRUE(viewController()->topModal()) << "the library alert says why";
    dynamic_cast<OverlayPanel*>(viewController()->topModal())->pressButton(0);
    for (int second = 0; second < 3; ++second) {
        stepSeconds(1.05f);
        EXPECT_FALSE(game->isWaiting());
        EXPECT_EQ(1 + 2 * 2u, holder->getChildrenCount()) << "the photo, boxes and ages stay";
        EXPECT_EQ(lastPhoto, holder->getChildByTag(kPickedPhotoTag));
        EXPECT_TRUE(game->getMaleIcon()->isVisible()) << "and both icons, poll after poll";
        EXPECT_TRUE(game->getFemaleIcon()->isVisible());
    }
    EXPECT_EQ(1, m_client->calls) << "nothing more is analysed";
}

} // namespace
