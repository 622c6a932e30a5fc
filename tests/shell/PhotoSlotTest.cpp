// The photo games' setters (ids 29 to 35), each photo handed over the way the platform hands a picked
// photo to the running game: where it lands, what it replaces, the slots filling in turn, its scale,
// and a photo routed to a game that is not the running one.
#include <gtest/gtest.h>

#include <functional>

#include "games/photoslots/HelloWorld_Photo29.h"
#include "games/photoslots/HelloWorld_PhotoSlots.h"
#include "platform/AppController.h"
#include "platform/MainThreadQueue.h"
#include "shell/FaceResults.h"
#include "shell/GameStart.h"
#include "shell/PickedPhotoTarget.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LogCapture.h"

USING_NS_CC;

namespace {

// A slot game row: its id, its scene factory, and whether slot 0 sits on the game's centre x.
struct SlotGameRow {
    int gameId;
    std::function<CCScene*()> scene;
    bool slotZeroAtCentre; // ids 31 to 34
};

// These are the six three-slot games, ids 30 to 35. The one-photo game 29 is checked separately in
// each test that uses it.
const SlotGameRow s_slotGames[] = {
    {30, &HelloWorld_Photo30::scene, false}, {31, &HelloWorld_Photo31::scene, true},
    {32, &HelloWorld_Photo32::scene, true},  {33, &HelloWorld_Photo33::scene, true},
    {34, &HelloWorld_Photo34::scene, true},  {35, &HelloWorld_Photo35::scene, false},
};

// Only direct children are counted, which is enough to show a second photo replaced the first
// rather than being added next to it.
int childrenWithTag(CCNode* parent, int tag) {
    int count = 0;
    CCObject* child = NULL;
    CCARRAY_FOREACH(parent->getChildren(), child) {
        count += static_cast<CCNode*>(child)->getTag() == tag ? 1 : 0;
    }
    return count;
}

class PhotoSlotTest : public onetap_test::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // Showing a scene and handing over a photo both change these globals, so they are saved
        // here and restored in TearDown to keep tests apart.
        m_savedGameId = g_currentGameId;
        m_savedPickerFailed = g_photoPickerFailed;
    }

    void TearDown() override {
        g_currentGameId = m_savedGameId;
        g_photoPickerFailed = m_savedPickerFailed;
        HeadlessFixture::TearDown();
    }

    /** Runs the scene and returns its child under the hand-over's tag. */
    template <class Layer> Layer* show(CCScene* scene) {
        // The first scene of a test must be run with runWithScene, and later ones replace it.
        if (director()->getRunningScene())
            director()->replaceScene(scene);
        else
            director()->runWithScene(scene);
        stepFrames(1);
        // One frame lets the scene enter before its child under kPickedPhotoLayerTag is looked up.
        // The dynamic_cast gives NULL when that child is not a Layer, which the callers assert
        // against.
        return dynamic_cast<Layer*>(director()->getRunningScene()->getChildByTag(kPickedPhotoLayerTag));
    }

    /** A picked photo of width x height pixels, handed over as the platform does. */
    void handOver(int width, int height) {
        PickedPhoto photo;
        photo.image.width = width;
        photo.image.height = height;
        // Each pixel takes four RGBA bytes, all set to 200. A 10 x 10 photo is 400 bytes.
        photo.image.rgba.assign(size_t(width) * height * 4, 200);
        // After the hand-over, the test waits on AppController and drains the main-thread queue,
        // so any work the hand-over posted has run before the layer is inspected.
        AppController::shared()->imagePickerDidFinishPicking(photo);
        AppController::shared()->waitForPickedPhotos();
        MainThreadQueue::instance().drain();
    }

    int m_savedGameId = 0;
    int m_savedPickerFailed = 0;
};

TEST_F(PhotoSlotTest, OnePhotoLandsAtTheGamesFirstPlaceAboveThePlaceholder) {
    for (const SlotGameRow& row : s_slotGames) {
        SCOPED_TRACE(row.gameId);
        PhotoSlotGame* game = show<PhotoSlotGame>(row.scene());
        ASSERT_TRUE(game);
        // Showing the game sets g_currentGameId to its own id, and picked photos are routed by
        // that id.
        EXPECT_EQ(row.gameId, g_currentGameId) << "the game routes picked photos to itself";
        EXPECT_TRUE(game->getPhotoPlaceholder()->isVisible());
        handOver(10, 10);
        CCNode* photo = game->getChildByTag(kPickedPhotoTag);
        ASSERT_TRUE(photo);
        EXPECT_EQ(game->slotPosition(0), photo->getPosition());
        // For ids 31 to 34, slot 0's x equals the centre x. For 30 and 35 it does not.
        EXPECT_EQ(row.slotZeroAtCentre, photo->getPositionX() == game->getCenter().x);
        // The photo is placed at z order 3, and the placeholder is hidden once a photo is in
        // place.
        EXPECT_EQ(3, photo->getZOrder());
        EXPECT_TRUE(game->isSlotFilled(0));
        EXPECT_FALSE(game->isSlotFilled(1) || game->isSlotFilled(2));
        EXPECT_FALSE(game->getPhotoPlaceholder()->isVisible());
    }

    HelloWorld_Photo29* game = show<HelloWorld_Photo29>(HelloWorld_Photo29::scene());
    ASSERT_TRUE(game);
    EXPECT_FALSE(game->isPhotoFilled());
    handOver(10, 10);
    CCNode* photo = game->getChildByTag(kPickedPhotoTag);
    ASSERT_TRUE(photo);
    // The one-photo game puts its photo 50 points above its centre.
    EXPECT_EQ(ccpAdd(game->getCenter(), ccp(0, 50)), photo->getPosition());
    EXPECT_EQ(3, photo->getZOrder());
    EXPECT_TRUE(game->isPhotoFilled());
    EXPECT_FALSE(game->getPhotoPlaceholder()->isVisible());
}

TEST_F(PhotoSlotTest, ASecondPhotoForTheSamePlaceReplacesTheFirst) {
    const struct {
        int gameId;
        std::function<CCScene*()> scene;
    } rows[] = {
        {29, &HelloWorld_Photo29::scene}, {30, &HelloWorld_Photo30::scene}, {33, &HelloWorld_Photo33::scene}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.gameId);
        PhotoGameLayer* game = show<PhotoGameLayer>(row.scene());
        ASSERT_TRUE(game);
        handOver(10, 10);
        // The 20 x 20 hand-over follows a 10 x 10 one. A single tagged child with a 20 x 20
        // content size proves the second photo stayed.
        handOver(20, 20);
        EXPECT_EQ(1, childrenWithTag(game, kPickedPhotoTag));
        ASSERT_TRUE(game->getChildByTag(kPickedPhotoTag));
        EXPECT_EQ(CCSize(20, 20), game->getChildByTag(kPickedPhotoTag)->getContentSize())
            << "the second stays";
        EXPECT_FALSE(game->getPhotoPlaceholder()->isVisible());
    }
}

TEST_F(PhotoSlotTest, PhotosForTheThreeSlotsInTurnFillThemApartOnScreen) {
    const CCRect screen(0, 0, 640, 960);
    for (const SlotGameRow& row : s_slotGames) {
        SCOPED_TRACE(row.gameId);
        PhotoSlotGame* game = show<PhotoSlotGame>(row.scene());
        ASSERT_TRUE(game);
        CCRect shown[3];
        for (int slot = 0; slot < 3; ++slot) {
            // The slot is chosen before each hand-over. The photo's tag is kPickedPhotoTag plus
            // the slot, so slot 2's photo is kPickedPhotoTag + 2.
            game->setPhotoSlot(slot);
            handOver(389, 405); // fills half the hand-over's box: about 194 x 203 points
            CCNode* photo = game->getChildByTag(kPickedPhotoTag + slot);
            ASSERT_TRUE(photo) << "slot " << slot;
            EXPECT_EQ(game->slotPosition(slot), photo->getPosition());
            EXPECT_EQ(3, photo->getZOrder());
            EXPECT_FALSE(game->getPhotoPlaceholder()->isVisible());
            shown[slot] = photo->boundingBox();
            // Both corners of the photo's bounding box must lie inside the 640 x 960 design
            // screen.
            EXPECT_TRUE(screen.containsPoint(shown[slot].origin) &&
                        screen.containsPoint(ccp(shown[slot].getMaxX(), shown[slot].getMaxY())))
                << "slot " << slot << " on screen";
        }
        EXPECT_TRUE(game->isSlotFilled(0) && game->isSlotFilled(1) && game->isSlotFilled(2));
        // Taken pairwise, none of the three bounding boxes may overlap.
        EXPECT_FALSE(shown[0].intersectsRect(shown[1]) || shown[0].intersectsRect(shown[2]) ||
                     shown[1].intersectsRect(shown[2]))
            << "the photos stand apart";
    }
}

TEST_F(PhotoSlotTest, APhotoIsScaledForTheGameThatTakesIt) {
    const struct {
        int gameId;
        std::function<CCScene*()> scene;
        float scale;
    } rows[] = {{30, &HelloWorld_Photo30::scene, 0.10125f}, {29, &HelloWorld_Photo29::scene, 0.162f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.gameId);
        PhotoGameLayer* game = show<PhotoGameLayer>(row.scene());
        ASSERT_TRUE(game);
        handOver(1000, 2000);
        CCNode* photo = game->getChildByTag(kPickedPhotoTag);
        ASSERT_TRUE(photo);
        // The photo is shown from a smaller copy, at the size the whole photo would have at that scale.
        EXPECT_NEAR(1000 * row.scale, photo->getContentSize().width * photo->getScale(), 1e-3);
        EXPECT_NEAR(2000 * row.scale, photo->getContentSize().height * photo->getScale(), 1e-3);
    }
}

TEST_F(PhotoSlotTest, APhotoRoutedToAnotherGameThanTheRunningOneIsDroppedWithALogLine) {
    const struct {
        const char* name;
        std::function<CCScene*()> scene;
    } rows[] = {
        {"another photo game with slots", &HelloWorld_Photo30::scene},
        {"the one-photo game", &HelloWorld_Photo29::scene},
        {"a layer that takes no photo",
         []() {
             CCScene* scene = CCScene::create();
             scene->addChild(CCLayer::create(), 0, kPickedPhotoLayerTag);
             return scene;
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CCLayer* layer = show<CCLayer>(row.scene());
        ASSERT_TRUE(layer);
        const unsigned int childrenBefore = layer->getChildrenCount();
        // The route is set to game 31 after the scene is shown, so it names a game that is not
        // running. None of the rows is 31.
        g_currentGameId = 31;
        g_photoPickerFailed = 0;
        onetap_test::LogCapture log;
        handOver(10, 10);
        EXPECT_TRUE(log.contains("no layer of game 31")) << "a log line";
        EXPECT_EQ(childrenBefore, layer->getChildrenCount()) << "nothing placed";
        EXPECT_FALSE(layer->getChildByTag(kPickedPhotoTag));
        // The dropped photo sets g_photoPickerFailed to 1, after it was cleared just above.
        EXPECT_EQ(1, g_photoPickerFailed);
        // Only photo game layers have a placeholder. It must stay visible, since nothing replaced
        // it.
        if (PhotoGameLayer* game = dynamic_cast<PhotoGameLayer*>(layer)) {
            EXPECT_TRUE(game->getPhotoPlaceholder()->isVisible());
        }
    }
}

} // namespace
