// The desktop overlays (share sheet, interstitial, photo picker, alerts, leaderboard) at every design
// size in force, in a narrow and an ordinary window and in both languages: each caption inside its
// button, the buttons apart and on screen, the texts clear of them; their words in Chinese; Escape and
// Enter from the window's keyboard; and the alert's opaque title bar over the game.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <tuple>

#include <SDL.h>

#include "platform/AlertView.h"
#include "platform/AppController.h"
#include "text/CCTextRasterizer.h"
#include "platform/DesktopPhotoPicker.h"
#include "platform/DesktopSharingClient.h"
#include "platform/GameKitHelper.h"
#include "platform/OverlayPanel.h"
#include "platform/OverlayTextFit.h"
#include "platform/RootViewController.h"
#include "render/CCSDLRenderDevice.h"
#include "shell/Localization.h"
#include "shell/PickedPhotoTarget.h"
#include "tests/platform/PlatformTestSupport.h"

USING_NS_CC;

namespace {

using onetap_test::LogCapture;
using onetap_test::ScopedEnv;
using onetap_test::TempResourceDir;

const float s_slack = 0.5f; // design points a box may stand past another's edge (rounding)

struct Language {
    const char* code;
    ccLanguageType type;
};
// Indexed by the second test parameter.
const Language s_languages[] = {{"en", kLanguageEnglish}, {"zh_CN", kLanguageChinese}};

/** A window of this size at launch (the frame never changes during a run). */
struct Frame {
    float width, height;
};
// Indexed by the first test parameter; the 360-point frame is the narrow one.
const Frame s_frames[] = {{640, 960}, {360, 960}};

// Each edge of inner may pass outer's edge by up to s_slack; e.g. a label ending at x 200.4 still
// counts as inside a button ending at 200.
bool inside(const CCRect& inner, const CCRect& outer) {
    return inner.getMinX() >= outer.getMinX() - s_slack && inner.getMaxX() <= outer.getMaxX() + s_slack &&
           inner.getMinY() >= outer.getMinY() - s_slack && inner.getMaxY() <= outer.getMaxY() + s_slack;
}

// Both axes must share more than s_slack: for a ending at x 100 and b starting at 99.6, 99.6 <
// 99.5 is false, so the two only touch.
bool overlap(const CCRect& a, const CCRect& b) {
    return a.getMinX() < b.getMaxX() - s_slack && b.getMinX() < a.getMaxX() - s_slack &&
           a.getMinY() < b.getMaxY() - s_slack && b.getMinY() < a.getMaxY() - s_slack;
}

// The content rectangle is taken through the node's world transform, giving its axis-aligned box
// in the same coordinates as the button boxes and the visible area.
CCRect worldBox(CCNode* node) {
    const CCSize size = node->getContentSize();
    return CCRectApplyAffineTransform(CCRect(0, 0, size.width, size.height), node->nodeToWorldTransform());
}

// Rounded to whole points; snprintf keeps the text within the 80-byte buffer.
std::string describe(const CCRect& box) {
    char text[80];
    snprintf(text, sizeof text, "x %.0f..%.0f, y %.0f..%.0f", box.getMinX(), box.getMaxX(), box.getMinY(),
             box.getMaxY());
    return text;
}

std::vector<std::string> captionsOf(OverlayPanel* panel) {
    std::vector<std::string> captions;
    for (int i = 0; i < panel->getButtonCount(); ++i)
        captions.push_back(panel->getButtonCaption(i));
    return captions;
}

/** Opens each desktop overlay the way the application does; closes it by its own button. */
class OverlayFixture : public onetap_test::ScriptedAdsFixture {
protected:
    void SetUp() override {
        ScriptedAdsFixture::SetUp();
        launchAds({}, {});
        m_sharing = std::make_shared<DesktopSharingClient>();
        PlatformServices::instance().setSharingClient(m_sharing);
        m_picker = std::make_shared<DesktopPhotoPicker>(m_pictures.dir());
        PlatformServices::instance().setPhotoPicker(m_picker);
        GameKitHelper::sharedGameKitHelper()->init();
    }
    void TearDown() override {
        viewController()->dismissAllModals();
        m_picker.reset();
        m_sharing.reset();
        ScriptedAdsFixture::TearDown();
    }

    // Null when no modal is up or when the top modal is not an OverlayPanel.
    OverlayPanel* top() const { return dynamic_cast<OverlayPanel*>(viewController()->topModal()); }

    OverlayPanel* openShareSheet() {
        ShareSheetRequest request;
        request.text =
            "My best in One Tap is 12345. Can you beat it? https://store.example/app/id123456789?mt=8";
        request.targets = {"facebook", "twitter", "wxtimeline", "sina", "qzone", "wxsession"};
        m_sharing->presentShareSheet(request);
        return top();
    }
    OverlayPanel* openInterstitial() {
        advance(0);
        controller()->showInterstitial();
        return top();
    }
    OverlayPanel* openPicker() {
        controller()->pickPhoto();
        // The picker's panel comes from the picker itself, not from the modal stack.
        return m_picker->overlay();
    }
    OverlayPanel* openRateAlert() {
        // The alert is read from the top only after advance(0).
        controller()->popAlertRank(0);
        advance(0);
        return top();
    }
    OverlayPanel* openCameraAlert() {
        controller()->takePhoto();
        advance(0);
        return top();
    }
    OverlayPanel* openLeaderboard() {
        GameKitHelper::sharedGameKitHelper()->showLeaderboard("onetap.leaderboard.fourrunners.best");
        return GameKitHelper::sharedGameKitHelper()->presenter();
    }

    /** Presses the button that closes panel: Cancel, Close, Done or an alert's cancel button. */
    void close(OverlayPanel* panel) {
        const std::set<std::string> closers = {"Cancel", "取消", "Close", "关闭",
                                               "Done",   "完成", "No",    "OK!"};
        for (int i = 0; i < panel->getButtonCount(); ++i) {
            if (closers.count(panel->getButtonCaption(i))) {
                panel->pressButton(i);
                break;
            }
        }
        advance(0);
    }

    /** Writes `count` image names of about 25 characters, out of name order. */
    void fillPictures(int count) {
        // Written from count down to 1, so files are created out of name order; e.g. i = 25 gives
        // month 25 % 12 + 1 = 2 and the 27-character "IMG_2026002_holiday_025.jpg".
        for (int i = count; i >= 1; --i) {
            char name[64];
            snprintf(name, sizeof name, "IMG_20260%02d_holiday_%03d.jpg", i % 12 + 1, i);
            m_pictures.writeFile(name, "not decoded until picked");
        }
    }

    TempResourceDir m_pictures;
    std::shared_ptr<DesktopSharingClient> m_sharing;
    std::shared_ptr<DesktopPhotoPicker> m_picker;
};

// ------------------------------------------------------------------------------------------------ layout

class OverlayLayoutTest : public OverlayFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    // The launch frame comes from the first parameter: 640x960 or 360x960.
    onetap_test::HeadlessOptions options() const override {
        onetap_test::HeadlessOptions options;
        options.frameWidth = s_frames[std::get<0>(GetParam())].width;
        options.frameHeight = s_frames[std::get<0>(GetParam())].height;
        return options;
    }

    /** Every way panel does not fit the visible area, one line each. */
    std::vector<std::string> misfits(OverlayPanel* panel) {
        const CCPoint origin = director()->getVisibleOrigin();
        const CCSize size = director()->getVisibleSize();
        // The visible area, not the design size, is the bound; it can differ from the design size
        // under some resolution policies.
        const CCRect visible(origin.x, origin.y, size.width, size.height);
        std::vector<std::string> out;
        std::vector<CCRect> buttons;
        for (int i = 0; i < panel->getButtonCount(); ++i) {
            const std::string caption = "button \"" + panel->getButtonCaption(i) + "\"";
            const CCRect box = panel->getButtonBox(i);
            if (!inside(box, visible))
                out.push_back(caption + " off screen at " + describe(box));
            for (size_t j = 0; j < buttons.size(); ++j) {
                if (overlap(box, buttons[j]))
                    out.push_back(caption + " over button " + std::to_string(j));
            }
            buttons.push_back(box);
            CCLabelTTF* label = panel->getButtonLabel(i);
            if (!label || std::string(label->getString()).empty())
                out.push_back(caption + " shows no caption");
            else if (!inside(worldBox(label), box))
                out.push_back(caption + " shows \"" + label->getString() +
                              "\" past its button: " + describe(worldBox(label)) + " in " + describe(box));
        }
        CCObject* child = NULL;
        CCARRAY_FOREACH(panel->getTextLabels(), child) {
            CCLabelTTF* label = static_cast<CCLabelTTF*>(child);
            const CCRect box = worldBox(label);
            // The first 30 bytes of the text serve as its name in the message.
            const std::string text = "text \"" + std::string(label->getString()).substr(0, 30) + "\"";
            if (!inside(box, visible))
                out.push_back(text + " off screen at " + describe(box));
            for (const CCRect& button : buttons) {
                if (overlap(box, button))
                    out.push_back(text + " over a button");
            }
        }
        return out;
    }
};

// Each of the four parameter pairs runs seven design sizes times six overlays, 42 open-check-close
// rounds, with every misfit reported rather than stopping at the first.
TEST_P(OverlayLayoutTest, EveryOverlayFitsTheVisibleAreaOfEveryDesignSize) {
    const Frame& frame = s_frames[std::get<0>(GetParam())];
    const Language& language = s_languages[std::get<1>(GetParam())];
    // The environment variable holds for this test's scope, and the matching string table is
    // loaded before any overlay opens.
    ScopedEnv device("ONETAP_LANGUAGE", language.code);
    loadLocalizedStrings(language.type);
    fillPictures(25);
    const struct {
        float width, height;
        ResolutionPolicy policy;
    } designs[] = {
        {640, 960, kResolutionNoBorder},    {750, 1334, kResolutionNoBorder},
        {640, 960, kResolutionFixedWidth},  {640, 960, kResolutionFixedHeight},
        {432, 768, kResolutionFixedWidth},  {800, 1280, kResolutionFixedHeight},
        {640, 1136, kResolutionFixedWidth},
    };
    const struct {
        const char* name;
        std::function<OverlayPanel*()> open;
    } overlays[] = {
        {"share sheet", [this] { return openShareSheet(); }},
        {"interstitial", [this] { return openInterstitial(); }},
        {"picker", [this] { return openPicker(); }},
        {"rate alert", [this] { return openRateAlert(); }},
        {"camera alert", [this] { return openCameraAlert(); }},
        {"leaderboard", [this] { return openLeaderboard(); }},
    };
    for (const auto& design : designs) {
        // Set on the same view before the overlays of this design open, so each one lays out
        // against the new visible area.
        view()->setDesignResolutionSize(design.width, design.height, design.policy);
        for (const auto& overlay : overlays) {
            char where[128];
            snprintf(where, sizeof where, "%s in %.0fx%.0f, design %.0fx%.0f policy %d (%s)", overlay.name,
                     frame.width, frame.height, design.width, design.height, design.policy, language.code);
            OverlayPanel* panel = overlay.open();
            // ASSERT stops the whole test at the first overlay that fails to open.
            ASSERT_TRUE(panel) << where;
            for (const std::string& misfit : misfits(panel))
                ADD_FAILURE() << where << ": " << misfit;
            close(panel);
            // Checked before the next overlay opens, so each overlay is measured on its own.
            ASSERT_EQ(0, viewController()->modalCount()) << where << ": its last button closes it";
        }
    }
}

// Combine gives four instances: 640x960 English, 640x960 Chinese, 360x960 English and 360x960
// Chinese.
INSTANTIATE_TEST_SUITE_P(FramesAndLanguages, OverlayLayoutTest,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Values(0, 1)));

// ------------------------------------------------------------------------------------------------ fitting

class OverlayTextFitTest : public onetap_test::HeadlessFixture {};

TEST_F(OverlayTextFitTest, ATextShrinksThenLosesCharactersBehindAnEllipsisNeverPastItsWidth) {
    const char* const ellipsis = "\xE2\x80\xA6";
    const struct {
        const char* name;
        std::string text;
        float width;
        TextCut cut;
        const char* starts; // what the shown text starts with
        const char* ends;   // and ends with
        bool shrunk;        // smaller than the given size
        bool cut_;          // characters left out
    } rows[] = {
        {"fits as it is", "Cancel", 400, TextCut::End, "Cancel", "Cancel", false, false},
        {"shrinks before it is cut", "wxtimeline", 130, TextCut::End, "wxtimeline", "wxtimeline", true,
         false},
        {"cut at its end", "wxtimeline wxtimeline", 100, TextCut::End, "wx", ellipsis, true, true},
        {"a name keeps its extension", "IMG_2026001_holiday_0001.jpg", 150, TextCut::Middle, "IMG", "01.jpg",
         true, true},
        {"Chinese is cut between characters", "第二广告网络的模拟全屏广告", 80, TextCut::End, "第", ellipsis,
         true, true},
        {"no room even for an ellipsis", "Cancel", 2, TextCut::End, "", "", true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each text starts at size 30; `shrunk` means the fitted size came out below it.
        const FittedText fitted = fitTextToWidth(row.text, "Arial", 30, 18, row.width, row.cut);
        // Measured at the fitted size; this must hold even for the 2-point row, whose fitted text
        // must be empty.
        EXPECT_LE(overlayTextWidth(fitted.text, "Arial", fitted.fontSize), row.width) << fitted.text;
        EXPECT_EQ(row.shrunk, fitted.fontSize < 30) << fitted.fontSize;
        EXPECT_EQ(row.cut_, fitted.text != row.text) << fitted.text;
        // A position of 0 means the text starts with `starts`; for the empty `starts` of the last
        // row, find returns 0.
        EXPECT_EQ(0u, fitted.text.find(row.starts)) << fitted.text;
        const std::string ends = row.ends;
        // Suffix check: the size guard comes first, so compare never gets a negative offset.
        EXPECT_TRUE(fitted.text.size() >= ends.size() &&
                    fitted.text.compare(fitted.text.size() - ends.size(), ends.size(), ends) == 0)
            << fitted.text;
        for (char32_t c : ccUTF8ToUTF32(fitted.text))
            EXPECT_NE(0xFFFDu, static_cast<unsigned>(c)) << "a character cut in two: " << fitted.text;
    }
}

// ------------------------------------------------------------------------------------------------ language

class OverlayLanguageTest : public OverlayFixture {};

// For each row: the title must match, each expected line must begin its line, and the last buttons
// must match, after which the overlay is closed. The camera alert keeps its English title and
// "OK!".
TEST_F(OverlayLanguageTest, TheOverlaysSpeakChineseWhileTheSystemsFixedAlertWordsStayAsTheyAre) {
    ScopedEnv device("ONETAP_LANGUAGE", "zh_CN");
    loadLocalizedStrings(kLanguageChinese);
    fillPictures(25);
    const std::string folder = m_pictures.dir();
    // An empty folder for the row that swaps in a second picker; from that row on, m_picker is the
    // empty one, and TearDown releases it.
    TempResourceDir empty;
    const struct {
        const char* name;
        std::function<OverlayPanel*()> open;
        std::string title;
        std::vector<std::string> firstLines;   // the first of its lines
        std::vector<std::string> lastCaptions; // the last of its buttons
    } rows[] = {
        {"share sheet",
         [this] { return openShareSheet(); },
         "分享",
         {},
         {"facebook", "twitter", "好友动态", "sina", "qzone", "聊天", "取消"}},
        {"interstitial",
         [this] { return openInterstitial(); },
         "广告",
         {"横幅广告网络的模拟全屏广告。"},
         {"关闭"}},
        {"picker",
         [this] { return openPicker(); },
         "选择一张照片",
         {"来自 " + folder + "，也可以把图片文件拖到窗口上。", "第 1 页，共 "},
         {"上一页", "下一页", "取消"}},
        {"empty picker",
         [&] {
             m_picker = std::make_shared<DesktopPhotoPicker>(empty.dir());
             PlatformServices::instance().setPhotoPicker(m_picker);
             return openPicker();
         },
         "选择一张照片",
         {empty.dir() + " 里没有图片。可以把图片文件拖到窗口上。"},
         {"取消"}},
        {"leaderboard",
         [this] { return openLeaderboard(); },
         "排行榜",
         {"onetap.leaderboard.fourrunners.best", "你的最佳成绩：0"},
         {"完成"}},
        {"camera alert", [this] { return openCameraAlert(); }, "failed to camera", {}, {"OK!"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        OverlayPanel* panel = row.open();
        ASSERT_TRUE(panel);
        EXPECT_EQ(row.title, panel->getTitle());
        const std::vector<std::string>& lines = panel->getLines();
        // Guards the indexing below.
        ASSERT_GE(lines.size(), row.firstLines.size());
        for (size_t i = 0; i < row.firstLines.size(); ++i)
            EXPECT_EQ(0u, lines[i].find(row.firstLines[i])) << lines[i];
        const std::vector<std::string> captions = captionsOf(panel);
        ASSERT_GE(captions.size(), row.lastCaptions.size());
        // Only the tail of the captions is compared, e.g. the last three of the picker's buttons.
        EXPECT_EQ(row.lastCaptions,
                  std::vector<std::string>(captions.end() - row.lastCaptions.size(), captions.end()));
        close(panel);
    }
    // The banner is made before the launch loads the texts; the word it shows with its ad is the table's.
    controller()->displayAdmob();
    ASSERT_TRUE(m_banner->bannerNode() && m_banner->bannerNode()->isVisible());
    CCLabelTTF* bannerWord = NULL;
    CCArray* children = m_banner->bannerNode()->getChildren();
    // Stops at the first text label among the banner's children.
    for (unsigned i = 0; children && i < children->count() && !bannerWord; ++i)
        bannerWord = dynamic_cast<CCLabelTTF*>(children->objectAtIndex(i));
    ASSERT_TRUE(bannerWord);
    EXPECT_STREQ("广告", bannerWord->getString());
}

// ------------------------------------------------------------------------------------------------ keys

class OverlayKeysTest : public OverlayFixture {
protected:
    /** A key pressed and released on the window's keyboard, handled as the main loop handles it. */
    void pressKey(SDL_Keycode key) {
        // Queues a press, pumps it into the view, then runs advance(0).
        ASSERT_TRUE(CCSDLRenderDevice::queueKeyPress(key));
        view()->pollEvents();
        advance(0);
    }

    /** The one button with this caption in panel, or -1. */
    static int buttonCaptioned(OverlayPanel* panel, const std::string& caption) {
        for (int i = 0; i < panel->getButtonCount(); ++i) {
            if (panel->getButtonCaption(i) == caption)
                return i;
        }
        return -1;
    }

    /** An alert whose answer is recorded in m_answers. */
    OverlayPanel* openAlert(const std::vector<std::string>& otherButtons) {
        AlertSpec alert;
        alert.title = "Fail";
        alert.message = "Face analysis is not set up on this computer.";
        alert.cancelButton = "OK!";
        alert.otherButtons = otherButtons;
        alert.tag = 7;
        alert.clicked = [this](int tag, int index) {
            m_answers.push_back("tag " + std::to_string(tag) + " button " + std::to_string(index));
        };
        showAlert(alert);
        advance(0);
        return top();
    }

    std::vector<std::string> m_answers;
};

TEST_F(OverlayKeysTest, EscapeClosesTheOverlayOnTopAsItsCancelButtonDoes) {
    startAnimatedScene();
    const auto sheetState = [this] {
        // ", a share" is added only when the shares file exists; the expected "sheet gone |" puts
        // the separator right after "gone", so a cancelled sheet records no share.
        const bool recorded = std::ifstream(DesktopSharingClient::sharesFilePath()).good();
        return std::string(m_sharing->sheet() ? "sheet up" : "sheet gone") + (recorded ? ", a share" : "");
    };
    // Reset at each opening, so adState counts loads since that opening, and both ways must show
    // 1.
    int loadsBefore = 0; // the interstitial's loads when it opened
    const auto openAd = [&] {
        OverlayPanel* ad = openInterstitial();
        loadsBefore = m_banner->interstitialLoadCount();
        return ad;
    };
    const auto adState = [&] {
        return "interstitial loads " + std::to_string(m_banner->interstitialLoadCount() - loadsBefore) +
               (m_banner->hasInterstitialBeenUsed() ? ", used" : ", unused");
    };
    const auto leaderboardState = [] {
        return std::string(GameKitHelper::sharedGameKitHelper()->presenter() ? "view up" : "view gone");
    };
    const auto noState = [] { return std::string(); };
    const struct {
        const char* name;
        std::function<OverlayPanel*()> open;
        const char* cancel; // the caption of the button Escape stands for
        std::function<std::string()> effects;
        const char* shows; // in what Escape leaves
    } rows[] = {
        {"one-button alert", [this] { return openAlert({}); }, "OK!", noState, "tag 7 button 0;"},
        {"alert with several buttons",
         [this] {
             return openAlert({"Go!", "Later"});
         },
         "OK!", noState, "tag 7 button 0;"},
        {"picker", [this] { return openPicker(); }, "Cancel",
         [this] { return std::string(m_picker->overlay() ? "picker up" : "picker gone"); }, "picker gone"},
        {"share sheet", [this] { return openShareSheet(); }, "Cancel", sheetState, "sheet gone |"},
        {"interstitial", openAd, "Close", adState, "interstitial loads 1"},
        {"leaderboard", [this] { return openLeaderboard(); }, "Done", leaderboardState, "view gone"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // What a player sees after closing it: by a touch on its button, then by Escape.
        std::string seen[2];
        // Way 0 taps the cancel button's centre; way 1 presses Escape. The two resulting
        // descriptions must be identical.
        for (int way = 0; way < 2; ++way) {
            m_answers.clear();
            OverlayPanel* panel = row.open();
            ASSERT_TRUE(panel);
            const int cancel = buttonCaptioned(panel, row.cancel);
            ASSERT_GE(cancel, 0);
            stepFrames(3); // a full-window overlay holds the game by now
            if (way == 0) {
                const CCPoint at = panel->getButtonCenter(cancel);
                tap(at.x, at.y);
                advance(0);
            } else {
                pressKey(SDLK_ESCAPE);
            }
            // Two frames after closing, before the state is read.
            stepFrames(2);
            std::string answers;
            for (const std::string& answer : m_answers)
                answers += answer + "; ";
            // E.g. "sheet gone | overlays 0, game running", or for an alert " | tag 7 button 0;
            // overlays 0, game running".
            seen[way] = row.effects() + " | " + answers + "overlays " +
                        std::to_string(viewController()->modalCount()) +
                        (director()->isAnimating() ? ", game running" : ", game held");
        }
        EXPECT_EQ(seen[0], seen[1]);
        EXPECT_NE(std::string::npos, seen[1].find(row.shows)) << seen[1];
        EXPECT_NE(std::string::npos, seen[1].find("overlays 0, game running")) << seen[1];
    }
}

TEST_F(OverlayKeysTest, EnterPressesTheOnlyButtonOfAnAlertAndNothingElse) {
    startAnimatedScene();
    openAlert({});
    // Return and keypad Enter each press the cancel of a one-button alert, recording button 0
    // twice.
    pressKey(SDLK_RETURN);
    EXPECT_EQ(0, viewController()->modalCount());
    openAlert({});
    pressKey(SDLK_KP_ENTER);
    EXPECT_EQ(0, viewController()->modalCount());
    EXPECT_EQ((std::vector<std::string>{"tag 7 button 0", "tag 7 button 0"}), m_answers);

    // An alert with a choice, and the overlays whose only button is no answer, stay up.
    m_answers.clear();
    openAlert({"Go!"});
    // With a second button, Return answers nothing and the alert stays; Escape then closes it.
    pressKey(SDLK_RETURN);
    EXPECT_EQ(1, viewController()->modalCount());
    EXPECT_TRUE(m_answers.empty());
    pressKey(SDLK_ESCAPE);
    openInterstitial();
    stepFrames(3);
    const unsigned int drawn = director()->getTotalFrames();
    pressKey(SDLK_RETURN);
    EXPECT_EQ(1, viewController()->modalCount()) << "Enter does not close an advertisement";
    // Exactly one more frame across the key press, while the interstitial stays up.
    EXPECT_EQ(drawn + 1, director()->getTotalFrames()) << "the held frame is drawn again after a key";
    close(top());
}

TEST_F(OverlayKeysTest, WithNoOverlayUpTheKeysReachNothing) {
    startAnimatedScene();
    CCScene* scene = director()->getRunningScene();
    LogCapture log;
    // The three keys are pressed with nothing up; the scene must be the same, still animating,
    // with nothing logged.
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_RETURN, SDLK_KP_ENTER})
        pressKey(key);
    stepFrames(2);
    EXPECT_EQ(0, viewController()->modalCount());
    EXPECT_EQ(scene, director()->getRunningScene());
    EXPECT_TRUE(director()->isAnimating());
    const std::vector<std::string> lines = log.lines();
    // front() is streamed only when the expectation fails, which means lines is not empty.
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(OverlayKeysTest, TheAlertsTitleAndMessageStandOnAnOpaqueBar) {
    // A red game under the alert: where the game shows through, a pixel's red stands above its green.
    CCScene* game = CCScene::create();
    game->addChild(CCLayerColor::create(ccc4(255, 0, 0, 255)));
    director()->runWithScene(game);
    OverlayPanel* alert = openAlert({});
    stepFrames(1);
    std::vector<unsigned char> rgba;
    ASSERT_TRUE(controller()->window()->readPixels(rgba));
    const int width = controller()->window()->getFrameWidth();
    // A pixel counts as red when its red channel exceeds green by more than 4; rows are `width`
    // pixels of 4 bytes each.
    const auto reddish = [&](int x, int y) {
        const unsigned char* pixel = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return pixel[0] > pixel[1] + 4;
    };
    const CCRect bar = alert->getTitleBar()->boundingBox();
    ASSERT_TRUE(alert->getTitleBar()->isVisible());
    ASSERT_GT(bar.size.height, 100) << "the title and the message";
    int shown = 0;
    // Rows 0 up to one short of the bar's height are scanned as the bar's rows; none may show red.
    for (int y = 0; y < static_cast<int>(bar.size.height) - 1; ++y) {
        for (int x = 0; x < width; ++x)
            shown += reddish(x, y);
    }
    EXPECT_EQ(0, shown) << "pixels of the game under the alert's texts";
    // A pixel 10 rows past the bar, at x 10, must show the red game.
    EXPECT_TRUE(reddish(10, static_cast<int>(bar.size.height) + 10))
        << "the rest of the alert lets the game show";
    close(alert);
}

} // namespace
