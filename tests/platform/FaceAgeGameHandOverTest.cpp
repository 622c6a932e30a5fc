// The face-age game on the real platform: a photo picked while it runs reaches its holder, the analysis
// answers through the main thread, and once the full-screen ad after it closes the next poll draws the
// faces.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/howold/HelloWorld_Howold.h"
#include "platform/MainThreadQueue.h"
#include "shell/FaceResults.h"
#include "shell/GameStart.h"
#include "tests/platform/PhotoTestSupport.h"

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
};

TEST_F(FaceAgeGameHandOverTest, APickedPhotoIsAnalysedAndItsFacesDrawn) {
    g_currentGameId = 10; // as the start screen's button leaves it
    showScene(HelloWorld_Howold::scene(kFaceAgeGameId));
    HelloWorld_Howold* game =
        dynamic_cast<HelloWorld_Howold*>(director()->getRunningScene()->getChildByTag(kPickedPhotoLayerTag));
    ASSERT_TRUE(game);
    EXPECT_EQ(kFaceAgeGameId, g_currentGameId) << "the game routes picked photos to itself";

    m_client->reply.delivered = true;
    m_client->reply.httpStatus = 200;
    m_client->reply.body = s_twoFaces;
    PickedPhoto photo;
    photo.image = onetap_test::solidPhoto(400, 400);
    handOver(photo);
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

} // namespace
