// The picture keeps its launch shape in a window of any shape: each screen of the game and each
// desktop overlay, with the window resized before and after it opens, is shown whole and centred
// between black bars; the frame the game sees never changes; a press at a button's place acts and a
// press on a bar does nothing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "cocos-ext.h"
#include "cocos2d.h"
#include "platform/AppController.h"
#include "platform/DesktopPhotoPicker.h"
#include "platform/OverlayPanel.h"
#include "platform/PlatformServices.h"
#include "platform/RootViewController.h"
#include "render/CCSDLRenderDevice.h"
#include "shell/GameOverLayer.h"
#include "shell/GameRegistry.h"
#include "shell/GameStart.h"
#include "shell/GameTables.h"
#include "tests/platform/PhotoTestSupport.h"
#include "tests/platform/PlatformTestSupport.h"

USING_NS_CC;
using cocos2d::ui::Button;

namespace {

const int kFrameW = 640, kFrameH = 960;

enum class Opens { StartScreen, Game, Panel, ShareSheet, Interstitial, Picker, Alert };

struct Screen {
    const char* name;
    Opens opens;
    int gameId; // the game shown, or under the overlay
};

const Screen kScreens[] = {
    {"start screen", Opens::StartScreen, 0},
    {"no-border 640x960 game", Opens::Game, 10},
    {"pin game, no-border 750x1334", Opens::Game, 12},
    {"hexagon game, fixed-width 750x1334", Opens::Game, 36},
    {"fixed-width 640x960 game", Opens::Game, 7},
    {"fixed-height 640x960 game", Opens::Game, 3},
    {"result panel", Opens::Panel, 12},
    {"share sheet", Opens::ShareSheet, 12},
    {"interstitial", Opens::Interstitial, 12},
    {"photo picker", Opens::Picker, 12},
    {"alert", Opens::Alert, 12},
};

struct WindowSize {
    int w, h;
};

const WindowSize kSizes[] = {{200, 300}, {360, 960}, {640, 960}, {1000, 600}, {1920, 1080}};

// Sees where every touch begins, ahead of everything else, and claims none.
class TouchProbe : public CCLayer {
public:
    std::vector<CCPoint> began;
    bool ccTouchBegan(CCTouch* touch, CCEvent*) override {
        began.push_back(touch->getLocation());
        return false;
    }
};

// The node's box in world (design) coordinates; a widget's is the box it takes touches in, which lies
// around its anchor.
CCRect worldBox(CCNode* node) {
    CCPoint from = CCPointZero;
    CCSize size = node->getContentSize();
    if (ui::Widget* widget = dynamic_cast<ui::Widget*>(node)) {
        size = widget->getSize();
        from = ccp(-size.width * widget->getAnchorPoint().x, -size.height * widget->getAnchorPoint().y);
    }
    const CCPoint a = node->convertToWorldSpace(from),
                  b = node->convertToWorldSpace(ccp(from.x + size.width, from.y + size.height));
    return CCRect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

// Every node of type T under root that is shown (it and every node above it up to root visible).
template <typename T> void collectShown(CCNode* root, std::vector<T*>& out) {
    if (!root || !root->isVisible())
        return;
    if (T* found = dynamic_cast<T*>(root))
        out.push_back(found);
    CCObject* child = NULL;
    CCARRAY_FOREACH(root->getChildren(), child) {
        collectShown<T>(static_cast<CCNode*>(child), out);
    }
}

class WindowShapeTest : public onetap_test::ScriptedAdsFixture, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        ScriptedAdsFixture::SetUp();
        fillGameTables();
        runGameLaunchSteps();
        launchAds({SimulatedLoad::ready()}, {});
        m_probe = new TouchProbe();
        onetap_test::writePng(m_pictures.path("photo.png"), onetap_test::solidPhoto(8, 8));
    }
    void TearDown() override {
        director()->getTouchDispatcher()->removeDelegate(m_probe);
        m_probe->release();
        ScriptedAdsFixture::TearDown();
    }

    CCSDLRenderDevice* device() const { return controller()->window(); }

    /** Runs frames as the application's loop does: its events and work, then the director's frame. */
    void play(int frames) {
        for (int i = 0; i < frames; ++i) {
            view()->pollEvents();
            director()->runOneFrame(1.0f / 60);
        }
    }
    void playSeconds(float seconds) { play((int)std::ceil(seconds * 60)); }

    void runScene(CCScene* scene) {
        ASSERT_TRUE(scene);
        if (director()->getRunningScene())
            director()->replaceScene(scene);
        else
            director()->runWithScene(scene);
        play(2);
    }

    void runGame(int gameId) {
        const GameRecord* record = findGame(gameId);
        ASSERT_TRUE(record) << gameId;
        runScene(makeGameScene(*record, 1));
    }

    CCNode* gameLayer() const {
        CCScene* scene = director()->getRunningScene();
        return scene && scene->getChildrenCount()
                   ? static_cast<CCNode*>(scene->getChildren()->objectAtIndex(0))
                   : NULL;
    }

    Button* startButton() const {
        std::vector<Button*> buttons;
        collectShown(director()->getRunningScene(), buttons);
        for (Button* button : buttons) {
            if (button->getTag() == GameStart::kStartButtonTag)
                return button;
        }
        return NULL;
    }

    OverlayPanel* topPanel() const {
        return dynamic_cast<OverlayPanel*>(controller()->viewController()->topModal());
    }

    void open(const Screen& screen) {
        switch (screen.opens) {
        case Opens::StartScreen:
            runScene(GameStart::scene());
            for (int frame = 0; frame < 60 * (GameStart::kCountdownStart + 6) && !startButton(); ++frame)
                play(1); // the start button shows after its countdown
            ASSERT_TRUE(startButton());
            return;
        case Opens::Game:
            runGame(screen.gameId);
            return;
        case Opens::Panel:
            runGame(screen.gameId);
            GameOverLayer::setGameOverCount(1); // the second game over: no prompt or advertisement over it
            ASSERT_TRUE(GameOverLayer::showOn(gameLayer(), screen.gameId, false, 3));
            playSeconds(2);
            return;
        case Opens::ShareSheet:
            runGame(screen.gameId);
            controller()->displayShare(screen.gameId);
            break;
        case Opens::Interstitial:
            runGame(screen.gameId);
            if (controller()->canShowAdmob() != 1) { // the last case used it
                m_banner->interstitialScript().push(SimulatedLoad::ready());
                controller()->requestInterstitial();
                advance(0);
            }
            ASSERT_EQ(1, controller()->canShowAdmob());
            controller()->showInterstitial();
            break;
        case Opens::Picker:
            runGame(screen.gameId);
            PlatformServices::instance().setPhotoPicker(
                std::make_shared<DesktopPhotoPicker>(m_pictures.dir()));
            controller()->pickPhoto();
            break;
        case Opens::Alert:
            runGame(screen.gameId);
            PlatformServices::instance().setPhotoPicker(std::make_shared<DesktopPhotoPicker>(""));
            controller()->takePhoto(); // no camera on the desktop: an alert
            break;
        }
        ASSERT_TRUE(topPanel()) << "an overlay is up";
        play(2);
    }

    // Design point -> window pixel, through the view and then the picture's place worked out here.
    CCPoint designToWindow(const CCPoint& design, const WindowSize& size) const {
        const double scale = std::min((double)size.w / kFrameW, (double)size.h / kFrameH);
        const double pictureW = std::lround(kFrameW * scale), pictureH = std::lround(kFrameH * scale);
        const CCPoint frame = designToFrame(design.x, design.y);
        return ccp((float)((size.w - (int)pictureW) / 2 + frame.x * pictureW / kFrameW),
                   (float)((size.h - (int)pictureH) / 2 + frame.y * pictureH / kFrameH));
    }

    void mouse(Uint32 type, const CCPoint& at) {
        SDL_Event event;
        SDL_zero(event);
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = (int)std::lround(at.x);
            event.motion.y = (int)std::lround(at.y);
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = (int)std::lround(at.x);
            event.button.y = (int)std::lround(at.y);
        }
        ASSERT_EQ(1, SDL_PushEvent(&event));
        view()->pollEvents(); // as the window's loop takes it
    }

    /** The picture is whole and centred at the launch shape, with plain bars, and the game's frame
     * is the launch frame. */
    void expectWholePicture(const WindowSize& size, const CCSize& winSize) {
        EXPECT_TRUE(CCSize((float)kFrameW, (float)kFrameH).equals(view()->getFrameSize()));
        EXPECT_TRUE(winSize.equals(director()->getWinSize())) << "nothing is laid out again";
        const WindowPictureRect picture = device()->getPictureRect();
        EXPECT_NEAR(std::fabs((double)picture.w / picture.h - (double)kFrameW / kFrameH), 0, 2.0 / picture.h);
        EXPECT_TRUE(picture.w == size.w || picture.h == size.h) << "the largest that fits";
        EXPECT_NEAR(size.w - picture.w - picture.x, picture.x, 1);
        EXPECT_NEAR(size.h - picture.h - picture.y, picture.y, 1);

        std::vector<unsigned char> window, frame;
        ASSERT_TRUE(device()->readWindowPixels(window));
        ASSERT_TRUE(device()->readPixels(frame));
        ASSERT_EQ((size_t)size.w * size.h * 4, window.size());
        size_t barNotBlack = 0;
        double pictureSum[3] = {0, 0, 0}, frameSum[3] = {0, 0, 0};
        for (int y = 0; y < size.h; ++y) {
            for (int x = 0; x < size.w; ++x) {
                const unsigned char* p = &window[((size_t)y * size.w + x) * 4];
                const bool onPicture = x >= picture.x && x < picture.x + picture.w && y >= picture.y &&
                                       y < picture.y + picture.h;
                if (!onPicture)
                    barNotBlack += p[0] || p[1] || p[2] || p[3] != 255;
                for (int c = 0; c < 3 && onPicture; ++c)
                    pictureSum[c] += p[c];
            }
        }
        for (size_t i = 0; i < frame.size(); i += 4) {
            for (int c = 0; c < 3; ++c)
                frameSum[c] += frame[i + c];
        }
        EXPECT_EQ(0u, barNotBlack) << "the bars are plain";
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(frameSum[c] / (frame.size() / 4), pictureSum[c] / ((double)picture.w * picture.h), 4)
                << "the picture shows the whole frame (channel " << c << ")";
        }
    }

    /** Every button and label shown lies inside the picture. */
    void expectEverythingInside(const WindowSize& size) {
        const WindowPictureRect picture = device()->getPictureRect();
        std::vector<CCNode*> nodes;
        std::vector<Button*> buttons;
        std::vector<CCLabelTTF*> labels;
        for (CCNode* root :
             {static_cast<CCNode*>(director()->getRunningScene()), director()->getNotificationNode()}) {
            collectShown(root, buttons);
            collectShown(root, labels);
        }
        nodes.insert(nodes.end(), buttons.begin(), buttons.end());
        for (CCLabelTTF* label : labels) {
            if (label->getString() && *label->getString())
                nodes.push_back(label);
        }
        const CCRect visible(director()->getVisibleOrigin().x, director()->getVisibleOrigin().y,
                             director()->getVisibleSize().width, director()->getVisibleSize().height);
        for (CCNode* node : nodes) {
            // What of it the frame shows (a game may keep a part beyond the frame's edge).
            const CCRect whole = worldBox(node);
            if (!visible.intersectsRect(whole))
                continue;
            const float left = std::max(whole.getMinX(), visible.getMinX());
            const float bottom = std::max(whole.getMinY(), visible.getMinY());
            const CCRect box(left, bottom, std::min(whole.getMaxX(), visible.getMaxX()) - left,
                             std::min(whole.getMaxY(), visible.getMaxY()) - bottom);
            const CCPoint a = designToWindow(box.origin, size);
            const CCPoint b = designToWindow(ccp(box.getMaxX(), box.getMaxY()), size);
            const float slack = 1.5f;
            EXPECT_TRUE(std::min(a.x, b.x) >= picture.x - slack &&
                        std::max(a.x, b.x) <= picture.x + picture.w + slack &&
                        std::min(a.y, b.y) >= picture.y - slack &&
                        std::max(a.y, b.y) <= picture.y + picture.h + slack)
                << "a " << (dynamic_cast<Button*>(node) ? "button" : "label") << " leaves the picture: ("
                << box.getMinX() << ", " << box.getMinY() << ") - (" << box.getMaxX() << ", " << box.getMaxY()
                << ")";
        }
    }

    /** A place on a bar, or false when the window has none. */
    bool barPoint(const WindowSize& size, CCPoint& at) const {
        const WindowPictureRect picture = device()->getPictureRect();
        if (picture.x > 0)
            at = ccp(picture.x / 2.0f, size.h / 2.0f);
        else if (picture.y > 0)
            at = ccp(size.w / 2.0f, picture.y / 2.0f);
        else
            return false;
        return true;
    }

    /** A press on a bar does nothing; a press at the screen's button (or its middle) acts. */
    void expectPresses(const Screen& screen, const WindowSize& size) {
        CCScene* scene = director()->getRunningScene();
        OverlayPanel* overlay = topPanel();
        CCPoint bar;
        if (barPoint(size, bar)) {
            m_probe->began.clear();
            mouse(SDL_MOUSEBUTTONDOWN, bar);
            mouse(SDL_MOUSEBUTTONUP, bar);
            play(1);
            EXPECT_TRUE(m_probe->began.empty()) << "a press on a bar reaches nothing";
            EXPECT_EQ(scene, director()->getRunningScene());
            EXPECT_EQ(overlay, topPanel());
        }
        const float onePixel = (float)kFrameW / device()->getPictureRect().w / view()->getScaleX();
        if (overlay) {
            const int modals = controller()->viewController()->modalCount();
            const CCPoint place = overlay->getButtonCenter(overlay->getButtonCount() - 1);
            m_probe->began.clear();
            mouse(SDL_MOUSEBUTTONDOWN, designToWindow(place, size));
            mouse(SDL_MOUSEBUTTONUP, designToWindow(place, size));
            ASSERT_EQ(1u, m_probe->began.size());
            EXPECT_NEAR(place.x, m_probe->began[0].x, onePixel + 0.5f);
            EXPECT_NEAR(place.y, m_probe->began[0].y, onePixel + 0.5f);
            EXPECT_EQ(modals - 1, controller()->viewController()->modalCount())
                << "its last button closes it";
            advance(0);
            return;
        }
        // A scene: its first button shown, else its middle. A drag from there over a bar (when there is
        // one) ends cleanly and activates nothing.
        std::vector<Button*> buttons;
        collectShown(scene, buttons);
        Button* button = NULL;
        for (Button* candidate : buttons) {
            if (!candidate->isTouchEnabled())
                continue;
            const bool named = candidate->getTag() == GameStart::kStartButtonTag ||
                               candidate->getTag() == kGameOverReplayButton;
            if (!button || named)
                button = candidate;
            if (named)
                break;
        }
        ASSERT_TRUE(button || screen.opens == Opens::Game) << "a button to press";
        const CCRect box =
            button ? worldBox(button)
                   : CCRect(director()->getVisibleOrigin().x, director()->getVisibleOrigin().y,
                            director()->getVisibleSize().width, director()->getVisibleSize().height);
        const CCPoint place = ccp(box.getMidX(), box.getMidY());
        if (button)
            button->retain(); // the press may replace the scene that holds it
        m_probe->began.clear();
        mouse(SDL_MOUSEBUTTONDOWN, designToWindow(place, size));
        ASSERT_EQ(1u, m_probe->began.size());
        EXPECT_NEAR(place.x, m_probe->began[0].x, onePixel + 0.5f);
        EXPECT_NEAR(place.y, m_probe->began[0].y, onePixel + 0.5f);
        if (button) {
            EXPECT_TRUE(button->isFocused()) << "the button takes the press";
        }
        if (barPoint(size, bar)) {
            mouse(SDL_MOUSEMOTION, bar);
            mouse(SDL_MOUSEBUTTONUP, bar);
        } else {
            SDL_Event focusLost; // lets the press go without a release on the button
            SDL_zero(focusLost);
            focusLost.type = SDL_WINDOWEVENT;
            focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            SDL_PushEvent(&focusLost);
            view()->pollEvents();
        }
        play(1);
        if (button) {
            EXPECT_FALSE(button->isFocused()) << "the press ended";
            button->release();
        }
        playSeconds(1.5f); // whatever the press started (a scene's transition) runs its course

        if (screen.opens == Opens::StartScreen && director()->getRunningScene() != scene) {
            EXPECT_TRUE(button) << "the start button opened its game";
            director()->popScene(); // back to the start screen, as the game's home button goes
            director()->resume();
            play(2);
        }
    }

    void checkScreen(const Screen& screen, const WindowSize& size, bool resizedFirst) {
        SCOPED_TRACE(std::string(screen.name) + " in " + std::to_string(size.w) + "x" +
                     std::to_string(size.h) +
                     (resizedFirst ? ", resized before it opened" : ", resized after it opened"));
        device()->resizeWindow(resizedFirst ? size.w : kFrameW, resizedFirst ? size.h : kFrameH);
        open(screen);
        if (HasFatalFailure())
            return;
        // A game leaving takes every touch delegate with it: the probe goes back in front.
        CCTouchDispatcher* dispatcher = director()->getTouchDispatcher();
        dispatcher->removeDelegate(m_probe);
        dispatcher->addTargetedDelegate(m_probe, INT_MIN, false);
        const CCSize winSize = director()->getWinSize();
        device()->resizeWindow(size.w, size.h);
        play(1);
        expectWholePicture(size, winSize);
        expectEverythingInside(size);
        expectPresses(screen, size);
        // Whatever the case left up (an advertisement a game showed) goes before the next.
        for (int left = 3; left > 0 && topPanel(); --left) {
            topPanel()->pressButton(topPanel()->getButtonCount() - 1);
            advance(0);
            play(1);
        }
    }

    TouchProbe* m_probe = NULL;
    onetap_test::TempResourceDir m_pictures;
};

} // namespace

TEST_P(WindowShapeTest, KeepsItsShapeInAWindowOfAnyShape) {
    for (const WindowSize& size : kSizes) {
        for (bool resizedFirst : {true, false})
            checkScreen(GetParam(), size, resizedFirst);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, WindowShapeTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             }
                             return name;
                         });
