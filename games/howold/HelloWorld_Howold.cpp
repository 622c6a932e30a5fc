#include "games/howold/HelloWorld_Howold.h"

#include <algorithm>

#include "shell/Bridge.h"
#include "shell/Config.h"
#include "shell/FaceResults.h"
#include "shell/GameRegistry.h"
#include "shell/GameSkeleton.h"
#include "shell/GameStart.h"
#include "shell/GameWidgets.h"
#include "shell/Localization.h"
#include "shell/MyMessageBox.h"
#include "shell/Settings.h"

USING_NS_CC;
USING_NS_CC_EXT;
using namespace cocos2d::ui;

// ---------------------------------------------------------------- constants (design units, seconds)
static const int s_ratePromptCount = 3;  // results drawn when the photo buttons may ask for a rating
static const int s_sharePromptCount = 5; // ... and for a share
static const float s_pollInterval = 1.0f;
// NOTE: the face client's own time-out bounds the request; this covers the photo's encoding before it
// and the hand-back after it, so a client that answers late still gets its own "Fail" alert first.
static const float s_answerGraceSeconds = 2.0f;
static const float s_iconScale = 0.4f;
static const int s_iconZOrder = 2;
static const int s_boxZOrder = 200; // in the photo holder, over the photo and the ages
static const int s_waitingZOrder = 200;
static const float s_ageFontSize = 60;
static const char* const s_buttonFont = "Futura";

/** The results drawn in this run, shared by every instance of the game; never saved. */
static int s_detectionCount = 0;

namespace {
struct ButtonSpec {
    int tag;
    const char* image;
    const char* titleKey;
    float titleSize;
    float dx, y; // from the visible centre's x; y from the visible bottom, or from the top when negative
    float scale;
};

const ButtonSpec s_buttons[] = {
    {kHowoldPickPhotoButton, "how_bluebtnbg.png", "pickphoto", 65, -150, -150, 0.5f},
    {kHowoldTakePhotoButton, "how_bluebtnbg.png", "takephoto", 65, 150, -150, 0.5f},
    {kHowoldShareButton, "how_redbtnbg.png", "shareage", 30, 0, 220, 1},
    {kHowoldRateButton, "how_redbtnbg.png", "rateus", 30, 150, 140, 1},
    {kHowoldBackButton, "how_redbtnbg.png", "backhome", 30, -150, 140, 1},
};
} // namespace

// ------------------------------------------------------------------------------------------------

CCScene* HelloWorld_Howold::scene(int gameId) {
    return createPhotoGameScene<HelloWorld_Howold>(gameId);
}

int HelloWorld_Howold::getDetectionCount() {
    return s_detectionCount;
}

void HelloWorld_Howold::setDetectionCount(int count) {
    s_detectionCount = count;
}

bool HelloWorld_Howold::isWaiting() const {
    return m_waitingOverlay && m_waitingOverlay->isVisible();
}

// ------------------------------------------------------------------------------------------------ screen

bool HelloWorld_Howold::init(int gameId) {
    if (!CCLayer::init())
        return false;
    openGameInit(gameId, m_gameId, m_origin, m_visibleSize, m_center);
    // NOTE: the photo hand-over routes by this id; and nothing from an earlier visit is polled here.
    g_currentGameId = kFaceAgeGameId;
    g_photoPickerFailed = 0;
    g_faceDetectFailed = 0;
    g_faceResultReady = 0;

    for (const char* file : {"howoldbg.png", "facebg2.png"}) {
        CCSprite* background = makeGameSprite(file);
        background->setPosition(m_center);
        addChild(background);
    }

    TouchGroup* widgets = TouchGroup::create();
    addChild(widgets);

    CCLabelTTF* title = CCLabelTTF::create(localizedString("appname"), s_buttonFont, 50);
    title->setColor(ccc3(255, 255, 255));
    title->setPosition(ccp(m_center.x, m_origin.y + m_visibleSize.height - 60));
    addChild(title);

    addButtons(widgets);

    m_photoHolder = CCLayer::create();
    m_photoHolder->setTag(kFaceAgePhotoHolderTag);
    addChild(m_photoHolder);

    m_maleIcon = makeGameSprite("men.png");
    m_femaleIcon = makeGameSprite("women.png");
    for (CCSprite* icon : {m_maleIcon, m_femaleIcon}) {
        icon->setScale(s_iconScale);
        icon->setVisible(false);
        addChild(icon, s_iconZOrder);
    }

    addWaitingOverlay();
    schedule(schedule_selector(HelloWorld_Howold::pollFaceResult), s_pollInterval);

    showBanner();
    return true;
}

void HelloWorld_Howold::addButtons(TouchGroup* widgets) {
    for (const ButtonSpec& spec : s_buttons) {
        const float y = spec.y < 0 ? m_origin.y + m_visibleSize.height + spec.y : m_origin.y + spec.y;
        Button* button = makeGameButton(spec.image, spec.tag, ccp(m_center.x + spec.dx, y), this,
                                        toucheventselector(HelloWorld_Howold::onButton));
        setButtonTitle(button, localizedString(spec.titleKey), s_buttonFont, spec.titleSize);
        button->setTitleColor(ccc3(255, 255, 255));
        button->setScale(spec.scale);
        widgets->addWidget(button);
    }
}

void HelloWorld_Howold::addWaitingOverlay() {
    m_waitingOverlay = CCLayer::create();
    m_waitingOverlay->addChild(makeNineSliceBackground("blackhalf.png", CCSize(1000, 2000), m_center));
    CCLabelTTF* text = CCLabelTTF::create(localizedString("waitingtext"), "Arial", 35);
    text->setPosition(m_center);
    m_waitingOverlay->addChild(text);
    m_waitingOverlay->setVisible(false);
    addChild(m_waitingOverlay, s_waitingZOrder);
}

// ------------------------------------------------------------------------------------------------ input

void HelloWorld_Howold::onButton(CCObject* sender, TouchEventType type) {
    if (type != TOUCH_EVENT_BEGAN || isWaiting())
        return;
    switch (static_cast<CCNode*>(sender)->getTag()) {
    case kHowoldPickPhotoButton:
    case kHowoldTakePhotoButton:
        askForPhoto(static_cast<CCNode*>(sender)->getTag());
        break;
    case kHowoldShareButton:
        saveScreenshot();
        shareGame(kFaceAgeGameId);
        break;
    case kHowoldRateButton:
        rateApp();
        break;
    case kHowoldBackButton:
        CCDirector::sharedDirector()->popScene();
        break;
    default:
        break;
    }
}

void HelloWorld_Howold::askForPhoto(int button) {
    showBanner();
    m_photoRefused = false;
    g_photoPickerFailed = 0;
    g_faceDetectFailed = 0;
    g_faceResultReady = 0;

    // NOTE: while a prompt is due, every press shows it again instead of the picker: the rate prompt
    // until the player has rated, the share prompt until the player has shared.
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    const SEL_MenuHandler onOk = menu_selector(HelloWorld_Howold::onMessageBoxOk);
    const SEL_MenuHandler onCancel = menu_selector(HelloWorld_Howold::onMessageBoxCancel);
    if (s_detectionCount == s_ratePromptCount && !defaults->getBoolForKey(g_keyHasRate) &&
        g_configUnlock != 0) {
        MyMessageBox::create(localizedString("ratedesc_howold"), this, onOk, onCancel, kMessageBoxRate);
        return;
    }
    if (s_detectionCount == s_sharePromptCount && defaults->getIntegerForKey(g_keyIsShared) == 0 &&
        g_configHintShare != 0) {
        MyMessageBox::create(localizedString("hintshare_howold"), this, onOk, onCancel, kMessageBoxShare);
        return;
    }
    if (button == kHowoldPickPhotoButton)
        pickPhotoFromLibrary();
    else
        takePhotoWithCamera();
}

void HelloWorld_Howold::onMessageBoxOk(CCObject* sender) {
    MyMessageBox::handleOk(sender);
}

void HelloWorld_Howold::onMessageBoxCancel(CCObject* sender) {
    MyMessageBox::handleCancel(sender);
}

// ------------------------------------------------------------------------------------------------ waiting

void HelloWorld_Howold::showWaiting() {
    m_maleIconBeforeWaiting = m_maleIcon->isVisible();
    m_femaleIconBeforeWaiting = m_femaleIcon->isVisible();
    m_photoRefused = false;
    m_waitingOverlay->setVisible(true);
    m_maleIcon->setVisible(false);
    m_femaleIcon->setVisible(false);
    m_waitedSeconds = 0;
    m_waitLimitSeconds = static_cast<float>(currentSettings().faceTimeout()) + s_answerGraceSeconds;
}

void HelloWorld_Howold::hideWaiting() {
    m_maleIcon->setVisible(false);
    m_femaleIcon->setVisible(false);
    m_waitingOverlay->setVisible(false);
}

void HelloWorld_Howold::keepLastResults() {
    m_photoRefused = true;
    m_waitingOverlay->setVisible(false);
    m_maleIcon->setVisible(m_maleIconBeforeWaiting);
    m_femaleIcon->setVisible(m_femaleIconBeforeWaiting);
}

void HelloWorld_Howold::pollFaceResult(float dt) {
    if (isWaiting() && !g_photoPickerFailed && !g_faceDetectFailed && !g_faceResultReady) {
        m_waitedSeconds += dt;
        if (m_waitedSeconds >= m_waitLimitSeconds) {
            CCLOG("face-age game: the face analysis has not answered in %.0f s; counted as failed",
                  m_waitedSeconds);
            g_faceDetectFailed = 1;
        }
    }

    if (g_photoPickerFailed != 0 && (isWaiting() || m_photoRefused)) {
        // A picked photo that could not be used: the last photo and its results stay as they were.
        keepLastResults();
    } else if (g_photoPickerFailed != 0 || g_faceDetectFailed != 0) {
        hideWaiting();
    } else if (g_faceResultReady != 0) {
        hideWaiting();
        showFaceResults();
        g_faceResultReady = 0;
    }
}

// ------------------------------------------------------------------------------------------------ results

void HelloWorld_Howold::showFaceResults() {
    CCSprite* photo = dynamic_cast<CCSprite*>(m_photoHolder->getChildByTag(kPickedPhotoTag));
    if (!photo) {
        // NOTE: results without a photo (left from elsewhere) would be boxes over nothing: dropped.
        CCLOG("face-age game: %u face results but no photo; nothing drawn", unsigned(g_faceResults.size()));
        g_faceResults.clear();
        g_faceResultReady = 0;
        return;
    }
    ++s_detectionCount;
    // NOTE: a box and a label per face: a flood of faces would cost every frame, so only the first few.
    const size_t drawn = std::min(g_faceResults.size(), kMaxFaceResults);
    for (size_t i = 0; i < drawn; ++i) {
        if (g_faceResults[i])
            drawFace(*g_faceResults[i], photo->getContentSize(), photo->getScale());
    }
    g_faceResults.clear();
}

void HelloWorld_Howold::drawFace(const MyFaceResult& face, const CCSize& photoSize, float scale) {
    const float shownWidth = photoSize.width * scale;
    const float shownHeight = photoSize.height * scale;
    // The service measures from the photo's top-left corner; the photo is centred on the screen.
    const CCPoint boxAt(m_center.x - shownWidth / 2 + face.m_centerX * 0.01f * shownWidth,
                        m_center.y + shownHeight / 2 - face.m_centerY * 0.01f * shownHeight);

    CCSprite* box = makeGameSprite("kkkk.png");
    box->setPosition(boxAt);
    const CCSize boxSize = box->getContentSize();
    if (boxSize.width > 0 && boxSize.height > 0) {
        box->setScaleX(shownWidth * face.m_width * 0.01f / boxSize.width);
        box->setScaleY(shownHeight * face.m_height * 0.01f / boxSize.height);
    }
    m_photoHolder->addChild(box, s_boxZOrder);
    const float boxTop = boxAt.y + boxSize.height / 2 * box->getScaleY();

    // The age sits right of the box's top centre, the gender icon left of it.
    CCLabelTTF* age = CCLabelTTF::create(CCString::createWithFormat("%d", face.m_age)->getCString(), "Arial",
                                         s_ageFontSize);
    age->setColor(ccc3(0, 255, 0));
    const CCSize ageSize = age->getContentSize();
    age->setPosition(
        ccp(boxAt.x + ageSize.width / 2 * age->getScale(), boxTop + ageSize.height / 2 * age->getScale()));
    m_photoHolder->addChild(age);

    CCSprite* icon = face.m_isMale != 0 ? m_maleIcon : m_femaleIcon;
    const CCSize iconSize = icon->getContentSize();
    icon->setPosition(ccp(boxAt.x - iconSize.width / 2 * icon->getScale(),
                          boxTop + iconSize.height / 2 * icon->getScale()));
    icon->setVisible(true);
}

// ------------------------------------------------------------------------------------------------

void registerHowoldGame() {
    GameRecord record;
    record.gameId = kFaceAgeGameId;
    record.name = "face-age game";
    record.makeScene = [](int gameId, int) { return HelloWorld_Howold::scene(gameId); };
    record.designSize = CCSize(640, 960);
    record.policy = kResolutionNoBorder;
    record.endsInPanel = false;
    record.requiredFiles = {"howoldbg.png", "facebg2.png", "blackhalf.png",     "kkkk.png",
                            "men.png",      "women.png",   "how_bluebtnbg.png", "how_redbtnbg.png"};
    registerGame(record);
}
