// GL view: the design resolution policies over phone frame sizes, and frame-pixel touches to design
// coordinates.
#include <vector>

#include "tests/support/HeadlessFixture.h"

USING_NS_CC;
using onetap_test::HeadlessFixture;

namespace {

// One frame size and policy, with what the view and director must report afterwards. The viewport
// is in frame pixels.
struct PolicyCase {
    float frameW, frameH;
    ResolutionPolicy policy;
    CCSize design; // after the policy
    float scaleX, scaleY;
    CCRect viewport; // frame pixels, origin bottom-left
    CCSize visibleSize;
    CCPoint visibleOrigin;
};

class EGLViewTest : public HeadlessFixture {};

// For NoBorder on 640 x 1136, the scale is max(640/640, 1136/960) = 1.18333. The viewport width is
// 640 × 1.18333 = 757.33 at x = (640 - 757.33) / 2, and the visible width is 640 / 1.18333 =
// 540.85, starting at (640 - 540.85) / 2 = 49.58. For FixedHeight, the design width becomes 640 /
// 1.18333 = 540.85, reported as 541. For ShowAll on 750 x 1334, min(1.171875, 1.3896) gives a
// height of 1125 centred at y = 104.5.
TEST_F(EGLViewTest, DesignResolutionPoliciesOverPhoneFrames) {
    // Design 640 x 960 in every row.
    const PolicyCase cases[] = {
        // the worked example: NoBorder on a tall frame crops the sides
        {640, 1136, kResolutionNoBorder, CCSizeMake(640, 960), 1.183333f, 1.183333f,
         CCRectMake(-58.6667f, 0, 757.3333f, 1136), CCSizeMake(540.8451f, 960), CCPoint(49.5775f, 0)},
        {640, 960, kResolutionNoBorder, CCSizeMake(640, 960), 1, 1, CCRectMake(0, 0, 640, 960),
         CCSizeMake(640, 960), CCPoint(0, 0)},
        {750, 1334, kResolutionShowAll, CCSizeMake(640, 960), 1.171875f, 1.171875f,
         CCRectMake(0, 104.5f, 750, 1125), CCSizeMake(640, 960), CCPoint(0, 0)},
        {640, 1136, kResolutionExactFit, CCSizeMake(640, 960), 1, 1.183333f, CCRectMake(0, 0, 640, 1136),
         CCSizeMake(640, 960), CCPoint(0, 0)},
        {640, 1136, kResolutionFixedHeight, CCSizeMake(541, 960), 1.183333f, 1.183333f,
         CCRectMake(-0.0917f, 0, 640.1833f, 1136), CCSizeMake(541, 960), CCPoint(0, 0)},
        {640, 1136, kResolutionFixedWidth, CCSizeMake(640, 1136), 1, 1, CCRectMake(0, 0, 640, 1136),
         CCSizeMake(640, 1136), CCPoint(0, 0)},
        {1242, 2208, kResolutionFixedWidth, CCSizeMake(640, 1138), 1.940625f, 1.940625f,
         CCRectMake(0, -0.2156f, 1242, 2208.4313f), CCSizeMake(640, 1138), CCPoint(0, 0)},
        {1242, 2208, kResolutionNoBorder, CCSizeMake(640, 960), 2.3f, 2.3f, CCRectMake(-115, 0, 1472, 2208),
         CCSizeMake(540, 960), CCPoint(50, 0)},
        {750, 1334, kResolutionFixedHeight, CCSizeMake(540, 960), 1.389583f, 1.389583f,
         CCRectMake(-0.1875f, 0, 750.375f, 1334), CCSizeMake(540, 960), CCPoint(0, 0)},
    };
    // View state carries over between rows, so each row sets both the frame size and the design
    // resolution.
    for (const PolicyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameW << "x" << c.frameH << " policy " << c.policy);
        view()->setFrameSize(c.frameW, c.frameH);
        view()->setDesignResolutionSize(640, 960, c.policy);
        EXPECT_EQ(c.design, view()->getDesignResolutionSize());
        EXPECT_EQ(c.design, director()->getWinSize());
        EXPECT_NEAR(c.scaleX, view()->getScaleX(), 1e-4);
        EXPECT_NEAR(c.scaleY, view()->getScaleY(), 1e-4);
        const CCRect& vp = view()->getViewPortRect();
        EXPECT_NEAR(c.viewport.origin.x, vp.origin.x, 1e-2);
        EXPECT_NEAR(c.viewport.origin.y, vp.origin.y, 1e-2);
        EXPECT_NEAR(c.viewport.size.width, vp.size.width, 1e-2);
        EXPECT_NEAR(c.viewport.size.height, vp.size.height, 1e-2);
        EXPECT_NEAR(c.visibleSize.width, director()->getVisibleSize().width, 1e-2);
        EXPECT_NEAR(c.visibleSize.height, director()->getVisibleSize().height, 1e-2);
        EXPECT_NEAR(c.visibleOrigin.x, director()->getVisibleOrigin().x, 1e-2);
        EXPECT_NEAR(c.visibleOrigin.y, director()->getVisibleOrigin().y, 1e-2);
    }
}

TEST_F(EGLViewTest, ZeroDesignSizeIsIgnoredAndFrameChangesReapplyThePolicy) {
    // The zero width is rejected, and the policy reported is still NoBorder. The next lines show
    // that each frame change reapplies FixedHeight: 640 / 1.18333 rounds to 541, and at 640 x 960
    // the scale is 1.
    view()->setDesignResolutionSize(0, 960, kResolutionShowAll);
    EXPECT_EQ(kResolutionNoBorder, view()->getResolutionPolicy());
    view()->setDesignResolutionSize(640, 960, kResolutionFixedHeight);
    view()->setFrameSize(640, 1136);
    EXPECT_EQ(CCSizeMake(541, 960), director()->getWinSize());
    view()->setFrameSize(640, 960);
    EXPECT_EQ(CCSizeMake(640, 960), director()->getWinSize());
}

// Returning true from ccTouchBegan, together with the swallowing registration, makes this delegate
// the receiver of the same touch's moves and ends.
class TouchProbe : public CCObject, public CCTouchDelegate {
public:
    bool ccTouchBegan(CCTouch* touch, CCEvent*) override {
        began.push_back(touch);
        locations.push_back(touch->getLocation());
        ids.push_back(touch->getID());
        return true;
    }
    void ccTouchMoved(CCTouch* touch, CCEvent*) override { moves.push_back(touch->getDelta()); }
    void ccTouchEnded(CCTouch* touch, CCEvent*) override { endedIds.push_back(touch->getID()); }
    std::vector<CCTouch*> began;
    std::vector<CCPoint> locations;
    std::vector<int> ids;
    std::vector<CCPoint> moves;
    std::vector<int> endedIds;
};

TEST_F(EGLViewTest, FramePixelTouchesArriveInDesignCoordinates) {
    view()->setFrameSize(640, 1136);
    view()->setDesignResolutionSize(640, 960, kResolutionNoBorder);
    TouchProbe* probe = new TouchProbe();
    director()->getTouchDispatcher()->addTargetedDelegate(probe, 0, true);

    // Frame pixel (320, 568) is the centre: design (320, 480). The top-left frame pixel is the visible
    // origin's top-left corner in design units.
    int id = 7;
    // Frame y grows downward from the top. Design x = (320 + 58.67) / 1.18333 = 320 and design y =
    // (1136 - 568) / 1.18333 = 480. For frame (0, 0), x = 58.67 / 1.18333 = 49.58 and y = 1136 /
    // 1.18333 = 960.
    float x = 320, y = 568;
    view()->handleTouchesBegin(1, &id, &x, &y);
    float x2 = 0, y2 = 0;
    int id2 = 8;
    view()->handleTouchesBegin(1, &id2, &x2, &y2);
    ASSERT_EQ(2u, probe->locations.size());
    EXPECT_NEAR(320, probe->locations[0].x, 1e-3);
    EXPECT_NEAR(480, probe->locations[0].y, 1e-3);
    EXPECT_NEAR(49.5775, probe->locations[1].x, 1e-3);
    EXPECT_NEAR(960, probe->locations[1].y, 1e-3);

    // 11.8333 frame pixels is 10 design points at scale 1.18333. Lowering frame y moves the touch
    // up in design space.
    float x3 = 320 + 11.8333f, y3 = 568 - 11.8333f; // 10 design points right and up
    view()->handleTouchesMove(1, &id, &x3, &y3);
    ASSERT_EQ(1u, probe->moves.size());
    EXPECT_NEAR(10, probe->moves[0].x, 1e-3);
    EXPECT_NEAR(10, probe->moves[0].y, 1e-3);

    // The fixture's design -> frame conversion round-trips through this path.
    tap(123, 456, 3);
    EXPECT_NEAR(123, probe->locations.back().x, 1e-3);
    EXPECT_NEAR(456, probe->locations.back().y, 1e-3);
    director()->getTouchDispatcher()->removeDelegate(probe);
    probe->release();
}

// Six touch ids go down but only five slots exist, so ids 100 to 104 take slots 0 to 4 and id 105
// is dropped. Lifting 105 therefore reports nothing, and lifting 101 frees slot 1 for id 200.
TEST_F(EGLViewTest, TouchSlotsAreTheLowestFreeAndASixthTouchIsIgnored) {
    TouchProbe* probe = new TouchProbe();
    director()->getTouchDispatcher()->addTargetedDelegate(probe, 0, true);
    for (int id = 100; id < 106; ++id) {
        touchDown(id, 10, 10);
    }
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), probe->ids);
    touchUp(105, 10, 10); // never began: nothing
    EXPECT_TRUE(probe->endedIds.empty());
    touchUp(101, 10, 10);
    EXPECT_EQ((std::vector<int>{1}), probe->endedIds);
    touchDown(200, 10, 10);
    EXPECT_EQ(1, probe->ids.back()); // slot 1 is free again
    // A second down for an id already in a slot adds no new began, so the count stays at 6.
    touchDown(200, 10, 10);          // already down: ignored
    EXPECT_EQ(6u, probe->ids.size());
    director()->getTouchDispatcher()->removeDelegate(probe);
    probe->release();
}

} // namespace
