// The SDL device with the GL view and director: design-resolution policies applied to drawing and
// to input (SDL events pushed into the queue, then polled), multi-touch, cancellation, read-back, and
// the frame shown in a window of another shape.
#include "RenderTestSupport.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/CCPointExtension.h"
#include "base/CCTouch.h"
#include "nodes/CCDirector.h"
#include "nodes/CCLayer.h"
#include "nodes/CCScene.h"
#include "render/CCSprite.h"
#include "touch/CCNavigationDispatcher.h"
#include "touch/CCTouchDispatcher.h"

USING_NS_CC;

namespace {

// One recorded callback: its kind, and the touch's location as getLocation gives it, in design
// coordinates with y up.
struct TouchEvent {
    std::string kind;
    CCPoint location;
};

// Claims every touch and records what reaches it, in design coordinates.
class TouchRecorder : public CCLayer {
public:
    std::vector<TouchEvent> events;

    // Returning true claims the touch, so the moved, ended and cancelled callbacks for it come to
    // this layer.
    bool ccTouchBegan(CCTouch* touch, CCEvent*) override {
        events.push_back({"began", touch->getLocation()});
        return true;
    }
    void ccTouchMoved(CCTouch* touch, CCEvent*) override {
        events.push_back({"moved", touch->getLocation()});
    }
    void ccTouchEnded(CCTouch* touch, CCEvent*) override {
        events.push_back({"ended", touch->getLocation()});
    }
    void ccTouchCancelled(CCTouch* touch, CCEvent*) override {
        events.push_back({"cancelled", touch->getLocation()});
    }
};

// A 400 x 480 frame: neither the width nor the height matches a 640 x 960 design, so every policy differs.
class CCSDLRenderDeviceTest : public render_test::RenderTest {
protected:
    // The frame size is set in the constructor because gtest runs it before SetUp. That way the
    // base fixture's SetUp already sees 400 x 480 when it builds the device, which
    // FrameSizeIsTheDeviceDrawableSize checks.
    CCSDLRenderDeviceTest() {
        kFrameW = 400;
        kFrameH = 480;
    }

    void SetUp() override {
        render_test::RenderTest::SetUp();
        m_view = CCEGLView::sharedOpenGLView();
        CCDirector::sharedDirector()->setOpenGLView(m_view);
        m_recorder = new TouchRecorder();
        // Priority 0 with swallowing on: the recorder takes each touch it claims.
        CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(m_recorder, 0, true);
    }

    // Delegates are removed and still-held touches reset before the recorder is released. This
    // keeps a touch left down in one test from reaching a later test or a released layer.
    void TearDown() override {
        CCDirector::sharedDirector()->getTouchDispatcher()->removeAllDelegates();
        m_view->resetTouches();
        m_recorder->release();
        render_test::RenderTest::TearDown();
    }

    // Pushes one left-button mouse event into the SDL queue. Nothing is handed on until a later
    // pollEvents call.
    void pushMouse(Uint32 type, int x, int y) {
        SDL_Event event;
        SDL_zero(event);
        event.type = type;
        // Motion carries the left-button mask, which the view needs to treat a move as part of a
        // held press. A bare move gives no touch, as MouseMovesOnlyWhileHeld shows.
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        ASSERT_EQ(1, SDL_PushEvent(&event));
    }

    // Finger positions are SDL's normalised 0..1 fractions of the window. Every finger here shares
    // one touch device id and is told apart by fingerId.
    void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event;
        SDL_zero(event);
        event.type = type;
        event.tfinger.touchId = 7;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        ASSERT_EQ(1, SDL_PushEvent(&event));
    }

    CCEGLView* m_view = NULL;
    TouchRecorder* m_recorder = NULL;
};

} // namespace

TEST_F(CCSDLRenderDeviceTest, FrameSizeIsTheDeviceDrawableSize) {
    EXPECT_EQ(400, m_device->getFrameWidth());
    EXPECT_EQ(480, m_device->getFrameHeight());
    EXPECT_FLOAT_EQ(400, m_view->getFrameSize().width);
    EXPECT_FLOAT_EQ(480, m_view->getFrameSize().height);
    EXPECT_FALSE(m_device->getRendererName().empty());
    EXPECT_TRUE(render_test::logMentions("renderer"));
}

TEST_F(CCSDLRenderDeviceTest, PoliciesMapAWindowClickToTheDesignPoint) {
    struct Case {
        const char* name;
        ResolutionPolicy policy;
        float x, y; // design point of a click at frame pixel (100, 120), y up
    };
    // A click at window (100, 120) with y down is frame (100, 360) with y up. For NoBorder, s =
    // max(400/640, 480/960) = 0.625, the viewport is 600 tall at y -60, and the click maps to (100
    // / 0.625, (360 + 60) / 0.625) = (160, 672). ShowAll uses s = 0.5 with a 320-wide viewport at
    // x 40, giving ((100 - 40) / 0.5, 720) = (120, 720).
    const Case cases[] = {
        {"ExactFit", kResolutionExactFit, 160, 720},       // sx 0.625, sy 0.5
        {"NoBorder", kResolutionNoBorder, 160, 672},       // s 0.625, viewport y -60
        {"ShowAll", kResolutionShowAll, 120, 720},         // s 0.5, viewport x 40
        {"FixedHeight", kResolutionFixedHeight, 200, 720}, // s 0.5, design 800 x 960
        {"FixedWidth", kResolutionFixedWidth, 160, 576},   // s 0.625, design 640 x 768
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each policy is set on the same view in turn, so each case relies on
        // setDesignResolutionSize fully replacing the previous mapping.
        m_view->setDesignResolutionSize(640, 960, c.policy);
        m_recorder->events.clear();
        pushMouse(SDL_MOUSEBUTTONDOWN, 100, 120);
        pushMouse(SDL_MOUSEBUTTONUP, 100, 120);
        EXPECT_TRUE(m_view->pollEvents());
        ASSERT_EQ(2u, m_recorder->events.size());
        EXPECT_EQ("began", m_recorder->events[0].kind);
        EXPECT_NEAR(c.x, m_recorder->events[0].location.x, 0.01f);
        EXPECT_NEAR(c.y, m_recorder->events[0].location.y, 0.01f);
        EXPECT_EQ("ended", m_recorder->events[1].kind);
    }
}

TEST_F(CCSDLRenderDeviceTest, MouseMovesOnlyWhileHeldAndFingersAreSeparateTouches) {
    // The design equals the frame here, so the scale is 1 and only the y flip applies. Window (30,
    // 40) becomes design (30, 480 - 40 = 440).
    m_view->setDesignResolutionSize(400, 480, kResolutionExactFit);
    // Only the three events from the held press are expected. The motion before the press and the
    // one after the release both give nothing.
    pushMouse(SDL_MOUSEMOTION, 10, 10); // not held: no touch
    pushMouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    pushMouse(SDL_MOUSEMOTION, 30, 40);
    pushMouse(SDL_MOUSEBUTTONUP, 30, 40);
    pushMouse(SDL_MOUSEMOTION, 50, 50);
    m_view->pollEvents();
    ASSERT_EQ(3u, m_recorder->events.size());
    EXPECT_EQ("began", m_recorder->events[0].kind);
    EXPECT_EQ("moved", m_recorder->events[1].kind);
    EXPECT_FLOAT_EQ(30, m_recorder->events[1].location.x);
    EXPECT_FLOAT_EQ(440, m_recorder->events[1].location.y);
    EXPECT_EQ("ended", m_recorder->events[2].kind);

    m_recorder->events.clear();
    // Two fingers down together are separate touches: 0.25 and 0.75 of the 400-wide frame give x
    // 100 and 300. Lifting finger 11 ends only that touch, still at x 100.
    pushFinger(SDL_FINGERDOWN, 11, 0.25f, 0.5f);
    pushFinger(SDL_FINGERDOWN, 12, 0.75f, 0.5f);
    pushFinger(SDL_FINGERUP, 11, 0.25f, 0.5f);
    m_view->pollEvents();
    ASSERT_EQ(3u, m_recorder->events.size());
    EXPECT_EQ("began", m_recorder->events[0].kind);
    EXPECT_FLOAT_EQ(100, m_recorder->events[0].location.x);
    EXPECT_EQ("began", m_recorder->events[1].kind);
    EXPECT_FLOAT_EQ(300, m_recorder->events[1].location.x);
    EXPECT_EQ("ended", m_recorder->events[2].kind);
    EXPECT_FLOAT_EQ(100, m_recorder->events[2].location.x);

    // Losing the window's focus cancels what is still down (finger 12).
    m_recorder->events.clear();
    // Finger 12 is still down, so a focus-lost window event must turn it into exactly one
    // cancelled callback.
    SDL_Event focus;
    SDL_zero(focus);
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    m_view->pollEvents();
    ASSERT_EQ(1u, m_recorder->events.size());
    EXPECT_EQ("cancelled", m_recorder->events[0].kind);
}

// Records the list keys and wheel turns the dispatcher hands on.
class NavigationRecorder : public CCNavigationDelegate {
public:
    std::vector<std::string> seen;
    void navigationKeyPressed(CCNavigationKey key) override { seen.push_back("key " + std::to_string(key)); }
    void wheelScrolled(float steps) override { seen.push_back("wheel " + std::to_string((int)steps)); }
};

TEST_F(CCSDLRenderDeviceTest, TheWheelTheListKeysEscapeAndEnterReachTheNavigationDelegate) {
    NavigationRecorder recorder;
    // The recorder lives on the stack. It is unset again before the test returns, so the shared
    // dispatcher never keeps a pointer to it.
    CCNavigationDispatcher::sharedDispatcher()->setDelegate(&recorder);
    const struct {
        SDL_Keycode sym;
        CCNavigationKey key;
    } keys[] = {
        {SDLK_PAGEUP, kCCNavigationKeyPageUp},
        {SDLK_PAGEDOWN, kCCNavigationKeyPageDown},
        {SDLK_UP, kCCNavigationKeyUp},
        {SDLK_DOWN, kCCNavigationKeyDown},
        {SDLK_LEFT, kCCNavigationKeyLeft},
        {SDLK_RIGHT, kCCNavigationKeyRight},
        {SDLK_HOME, kCCNavigationKeyHome},
        {SDLK_END, kCCNavigationKeyEnd},
        {SDLK_ESCAPE, kCCNavigationKeyCancel},
        {SDLK_RETURN, kCCNavigationKeyConfirm},
        {SDLK_KP_ENTER, kCCNavigationKeyConfirm},
    };
    std::vector<std::string> expected;
    // Each row pushes a press, a release and a repeated press. The expected list gets one entry
    // for the press and a second for the repeat, except for Cancel and Confirm.
    for (const auto& row : keys) {
        SDL_Event event;
        SDL_zero(event);
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = row.sym;
        ASSERT_EQ(1, SDL_PushEvent(&event));
        event.type = SDL_KEYUP; // a release is no second press
        ASSERT_EQ(1, SDL_PushEvent(&event));
        expected.push_back("key " + std::to_string(row.key));
        // A key held down repeats: a list key moves on, Escape and Enter answer only once.
        event.type = SDL_KEYDOWN;
        event.key.repeat = 1;
        ASSERT_EQ(1, SDL_PushEvent(&event));
        if (row.key != kCCNavigationKeyCancel && row.key != kCCNavigationKeyConfirm)
            expected.push_back("key " + std::to_string(row.key));
    }
    SDL_Event other;
    SDL_zero(other);
    other.type = SDL_KEYDOWN;
    other.key.keysym.sym = SDLK_a;
    // A key with no navigation meaning must add nothing to what the delegate sees.
    ASSERT_EQ(1, SDL_PushEvent(&other));
    const struct {
        int y;
        Uint32 direction;
        int steps;
    } wheels[] = {
        {-2, SDL_MOUSEWHEEL_NORMAL, -2}, {1, SDL_MOUSEWHEEL_FLIPPED, -1}, {0, SDL_MOUSEWHEEL_NORMAL, 0}};
    for (const auto& row : wheels) {
        SDL_Event event;
        SDL_zero(event);
        event.type = SDL_MOUSEWHEEL;
        event.wheel.y = row.y;
        event.wheel.direction = row.direction;
        ASSERT_EQ(1, SDL_PushEvent(&event));
        if (row.steps != 0)
            expected.push_back("wheel " + std::to_string(row.steps));
    }
    EXPECT_TRUE(m_view->pollEvents());
    CCNavigationDispatcher::sharedDispatcher()->setDelegate(NULL);
    EXPECT_EQ(expected, recorder.seen);
    // Key and wheel events must not produce touches on the recorder layer.
    EXPECT_TRUE(m_recorder->events.empty()) << "no touch";
}

TEST_F(CCSDLRenderDeviceTest, AKeyByItsSDLNameIsQueuedAsTheKeyboardSendsIt) {
    // Names match without regard to case. An unknown or empty name gives 0.
    EXPECT_EQ(SDLK_ESCAPE, CCSDLRenderDevice::keyCodeFromName("Escape"));
    EXPECT_EQ(SDLK_ESCAPE, CCSDLRenderDevice::keyCodeFromName("escape"));
    EXPECT_EQ(SDLK_KP_ENTER, CCSDLRenderDevice::keyCodeFromName("Keypad Enter"));
    EXPECT_EQ(0, CCSDLRenderDevice::keyCodeFromName("Bogus"));
    EXPECT_EQ(0, CCSDLRenderDevice::keyCodeFromName(""));

    NavigationRecorder recorder;
    CCNavigationDispatcher::sharedDispatcher()->setDelegate(&recorder);
    // queueKeyPress only adds the key to the SDL queue. The delegate sees it during the next
    // pollEvents, not during the call.
    ASSERT_TRUE(CCSDLRenderDevice::queueKeyPress(SDLK_RETURN));
    EXPECT_TRUE(recorder.seen.empty()) << "handed on by the next poll, not before";
    EXPECT_TRUE(m_view->pollEvents());
    CCNavigationDispatcher::sharedDispatcher()->setDelegate(NULL);
    EXPECT_EQ(std::vector<std::string>{"key " + std::to_string(kCCNavigationKeyConfirm)}, recorder.seen);
}

TEST_F(CCSDLRenderDeviceTest, QuitEventEndsPolling) {
    SDL_Event quit;
    SDL_zero(quit);
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The quit makes this poll return false. The next poll returns true again, so the quit is
    // consumed and does not stick.
    EXPECT_FALSE(m_device->pollEvents());
    EXPECT_TRUE(m_device->pollEvents());
}

TEST_F(CCSDLRenderDeviceTest, DirectorFrameDrawsThroughThePolicyViewport) {
    struct Case {
        const char* name;
        ResolutionPolicy policy;
        int insideX, insideY;   // frame pixel (y down) the design-origin square covers
        int outsideX, outsideY; // frame pixel the square left of the design rect would cover
    };
    // ShowAll: s 0.5, viewport x 40: the design origin is at frame (40, 480); the letterbox is cut off.
    // ExactFit: sx 0.625, sy 0.5: the origin is the frame's bottom-left corner.
    const Case cases[] = {
        {"ShowAll", kResolutionShowAll, 45, 475, 35, 475},
        {"ExactFit", kResolutionExactFit, 5, 475, 401, 475},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_view->setDesignResolutionSize(640, 960, c.policy);
        CCScene* scene = CCScene::create();
        CCSprite* square =
            CCSprite::createWithTexture(render_test::solidTexture(40, 40, ccc4(255, 0, 0, 255)));
        square->setAnchorPoint(CCPointZero);
        scene->addChild(square);
        CCSprite* outside =
            CCSprite::createWithTexture(render_test::solidTexture(40, 40, ccc4(0, 255, 0, 255)));
        outside->setAnchorPoint(CCPointZero);
        outside->setPosition(ccp(-40, 0));
        scene->addChild(outside);
        CCDirector* director = CCDirector::sharedDirector();
        // The director already runs a scene after the first case, and runWithScene starts only the
        // first.
        if (director->getRunningScene()) {
            director->replaceScene(scene);
        } else {
            director->runWithScene(scene);
        }
        director->runOneFrame(1.0f / 60);
        ASSERT_TRUE(m_device->readPixels(m_pixels));
        EXPECT_RGB_NEAR(frameAt(c.insideX, c.insideY), 255, 0, 0);
        if (c.outsideX < kFrameW) {
            EXPECT_RGB_NEAR(frameAt(c.outsideX, c.outsideY), 0, 0, 0);
        }
    }
}

namespace {

// The frame's place in a window of w x h, worked out here on its own: the largest rectangle of the
// frame's shape that fits, centred.
WindowPictureRect expectedPicture(int frameW, int frameH, int w, int h) {
    // For example, the 400 x 480 frame in a 1000 x 600 window gives scale min(2.5, 1.25) = 1.25, a
    // 500 x 600 picture at x 250, y 0. In a 200 x 300 window it gives scale 0.5, a 200 x 240
    // picture at y 30.
    const double scale = std::min((double)w / frameW, (double)h / frameH);
    const int pw = (int)std::lround(frameW * scale), ph = (int)std::lround(frameH * scale);
    return WindowPictureRect{(w - pw) / 2, (h - ph) / 2, pw, ph};
}

// A white frame with a 100-pixel square of its own colour in each corner.
const ccColor4B kCornerColours[] = {
    {230, 40, 40, 255}, {40, 200, 60, 255}, {40, 60, 220, 255}, {240, 220, 30, 255}};

void showCornerScene(CCSDLRenderDevice*, int frameW, int frameH) {
    // With ExactFit and a design equal to the frame, one design unit is one frame pixel, so the
    // 100-pixel corner squares are exact.
    CCEGLView::sharedOpenGLView()->setDesignResolutionSize((float)frameW, (float)frameH, kResolutionExactFit);
    CCScene* scene = CCScene::create();
    scene->addChild(CCLayerColor::create(ccc4(255, 255, 255, 255)));
    // The corners are top-left, top-right, bottom-left and bottom-right in y-up coordinates,
    // matching the order of kCornerColours.
    const CCPoint corners[] = {ccp(0, frameH - 100), ccp(frameW - 100, frameH - 100), ccp(0, 0),
                               ccp(frameW - 100, 0)};
    for (int i = 0; i < 4; ++i) {
        CCSprite* square =
            CCSprite::createWithTexture(render_test::solidTexture(100, 100, kCornerColours[i]));
        square->setAnchorPoint(CCPointZero);
        square->setPosition(corners[i]);
        scene->addChild(square);
    }
    CCDirector* director = CCDirector::sharedDirector();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    director->runOneFrame(1.0f / 60);
}

const struct WindowSize {
    int w, h;
} kWindowSizes[] = {{200, 300}, {360, 960}, {400, 480}, {800, 960}, {1000, 600}, {1920, 1080}};

} // namespace

// The frame keeps its launch size whatever the window does; the window shows all of it scaled into
// the largest rectangle of its shape, centred between black bars, and presses map into it: one that
// begins on a bar is dropped, a drag from the picture over a bar still ends.
TEST_F(CCSDLRenderDeviceTest, AWindowOfAnyShapeShowsTheWholeFrameCentredAndMapsPressesIntoIt) {
    showCornerScene(m_device, kFrameW, kFrameH);
    for (const WindowSize& size : kWindowSizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        // The frame is drawn once before the loop and then again after each resize. The frame size
        // checked below must stay 400 x 480 for every window size.
        m_device->resizeWindow(size.w, size.h);
        CCDirector::sharedDirector()->runOneFrame(1.0f / 60);
        EXPECT_EQ(kFrameW, m_device->getFrameWidth());
        EXPECT_FLOAT_EQ((float)kFrameW, m_view->getFrameSize().width);
        EXPECT_FLOAT_EQ((float)kFrameH, m_view->getFrameSize().height);
        const WindowPictureRect picture = expectedPicture(kFrameW, kFrameH, size.w, size.h);
        EXPECT_TRUE(picture == m_device->getPictureRect());

        std::vector<unsigned char> window;
        ASSERT_TRUE(m_device->readWindowPixels(window));
        ASSERT_EQ((size_t)size.w * size.h * 4, window.size());
        size_t barPixelsNotBlack = 0;
        for (int y = 0; y < size.h; ++y) {
            for (int x = 0; x < size.w; ++x) {
                const unsigned char* p = &window[((size_t)y * size.w + x) * 4];
                const bool onPicture = x >= picture.x && x < picture.x + picture.w && y >= picture.y &&
                                       y < picture.y + picture.h;
                // A bar pixel counts as wrong unless it is opaque black, 0, 0, 0, 255.
                barPixelsNotBlack += !onPicture && (p[0] || p[1] || p[2] || p[3] != 255);
            }
        }
        EXPECT_EQ(0u, barPixelsNotBlack);
        // Each corner square a little inside the picture's corners, the white between them.
        const float inside[][2] = {{0.08f, 0.08f}, {0.92f, 0.08f}, {0.08f, 0.92f}, {0.92f, 0.92f}};
        for (int i = 0; i < 4; ++i) {
            // Fractions of 0.08 and 0.92 land inside the scaled 100-pixel squares. In a 500-wide
            // picture the squares are 125 pixels, and the samples fall 40 pixels in from each
            // edge.
            const int x = picture.x + (int)(inside[i][0] * picture.w);
            const int y = picture.y + (int)(inside[i][1] * picture.h);
            const unsigned char* p = &window[((size_t)y * size.w + x) * 4];
            EXPECT_NEAR(kCornerColours[i].r, p[0], 3) << "corner " << i;
            EXPECT_NEAR(kCornerColours[i].g, p[1], 3) << "corner " << i;
            EXPECT_NEAR(kCornerColours[i].b, p[2], 3) << "corner " << i;
        }
        const unsigned char* centre =
            &window[((size_t)(picture.y + picture.h / 2) * size.w + picture.x + picture.w / 2) * 4];
        // The AND of the three channels is 255 only when all of them are 255, meaning pure white.
        EXPECT_EQ(255, centre[0] & centre[1] & centre[2]);

        // A click a quarter across and down the picture lands a quarter across and down the frame.
        const float scale = (float)picture.w / kFrameW;
        const int clickX = picture.x + picture.w / 4, clickY = picture.y + picture.h / 4;
        m_recorder->events.clear();
        pushMouse(SDL_MOUSEBUTTONDOWN, clickX, clickY);
        pushMouse(SDL_MOUSEBUTTONUP, clickX, clickY);
        m_view->pollEvents();
        ASSERT_EQ(2u, m_recorder->events.size());
        // A quarter across and down the window picture is frame x 100 and y-up 360. The tolerance
        // is 1.5 window pixels turned into frame units, for example 3 at scale 0.5.
        EXPECT_NEAR(kFrameW / 4.0f, m_recorder->events[0].location.x, 1.5f / scale);
        EXPECT_NEAR(kFrameH * 0.75f, m_recorder->events[0].location.y, 1.5f / scale);

        if (picture.w == size.w && picture.h == size.h)
            continue; // no bars
        const bool sideBars = picture.w < size.w;
        // The bar point is the middle of the left bar, or of the top bar when the bars lie above
        // and below.
        const int barX = sideBars ? picture.x / 2 : size.w / 2, barY = sideBars ? size.h / 2 : picture.y / 2;
        m_recorder->events.clear();
        // A mouse press that starts on a bar is dropped along with its drag and release. A finger
        // that goes down and up on the bar is also dropped.
        pushMouse(SDL_MOUSEBUTTONDOWN, barX, barY);
        pushMouse(SDL_MOUSEMOTION, clickX, clickY);
        pushMouse(SDL_MOUSEBUTTONUP, clickX, clickY);
        pushFinger(SDL_FINGERDOWN, 21, (float)barX / size.w, (float)barY / size.h);
        pushFinger(SDL_FINGERUP, 21, (float)barX / size.w, (float)barY / size.h);
        m_view->pollEvents();
        EXPECT_TRUE(m_recorder->events.empty()) << "a press on a bar does nothing";

        // The mouse press starts on the picture, so its move and release over the bar still
        // arrive. Finger 22 also starts on the picture and ends on the bar, giving the five
        // callbacks checked below.
        pushMouse(SDL_MOUSEBUTTONDOWN, clickX, clickY);
        pushMouse(SDL_MOUSEMOTION, barX, barY);
        pushMouse(SDL_MOUSEBUTTONUP, barX, barY);
        pushFinger(SDL_FINGERDOWN, 22, (float)clickX / size.w, (float)clickY / size.h);
        pushFinger(SDL_FINGERUP, 22, (float)barX / size.w, (float)barY / size.h);
        m_view->pollEvents();
        std::string kinds;
        for (const TouchEvent& event : m_recorder->events)
            kinds += event.kind + " ";
        EXPECT_EQ("began moved ended began ended ", kinds) << "a drag from the picture over a bar ends";
    }
}

// The window's picture of a resized window is the same on the offscreen GL renderer (drawn there by
// the GPU, as in a player's window) as on the software renderer.
TEST_F(CCSDLRenderDeviceTest, SoftwareAndGLShowAResizedWindowAlike) {
    const WindowSize sizes[] = {{200, 300}, {1000, 600}};
    std::vector<std::vector<unsigned char>> software;
    showCornerScene(m_device, kFrameW, kFrameH);
    // The software renderer's window pixels are kept per size, as the reference for the GL
    // renderer.
    for (const WindowSize& size : sizes) {
        m_device->resizeWindow(size.w, size.h);
        software.emplace_back();
        ASSERT_TRUE(m_device->readWindowPixels(software.back()));
    }

    // m_device must be usable whether or not the switch to GL worked. The test is skipped only
    // when no GL renderer exists.
    const bool gl = switchToGLDevice();
    ASSERT_TRUE(m_device != NULL);
    if (!gl)
        GTEST_SKIP() << "no GL renderer here";
    showCornerScene(m_device, kFrameW, kFrameH);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(std::to_string(sizes[i].w) + "x" + std::to_string(sizes[i].h));
        m_device->resizeWindow(sizes[i].w, sizes[i].h);
        CCDirector::sharedDirector()->runOneFrame(1.0f / 60);
        std::vector<unsigned char> gl;
        ASSERT_TRUE(m_device->readWindowPixels(gl));
        ASSERT_EQ(software[i].size(), gl.size());
        size_t differing = 0;
        // For each pixel, the largest RGB difference is taken and alpha is ignored. A pixel counts
        // as differing when that difference exceeds 8.
        for (size_t p = 0; p < gl.size(); p += 4) {
            int worst = 0;
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs((int)gl[p + c] - (int)software[i][p + c]));
            differing += worst > 8;
        }
        // Fewer than 1% of pixels may differ. For 200 x 300 that means under 600 of 60,000 pixels.
        EXPECT_LT(differing, gl.size() / 4 / 100) << "pixels differing by more than 8 levels";
    }
}
