/*
 * The start screen: init lays out the background and a large countdown label, and a one-second
 * scheduled tick counts it down and then replaces it with the start button. A press on that button
 * records its tag in g_currentGameId, then opens either the unlock prompt or the start-screen
 * game's scene. m_pressGuard lets one press act until onEnter or a prompt handler releases it.
 * Pushing the game's scene keeps this screen on the stack, so coming back runs onEnter again,
 * which reapplies the design resolution and frees the button.
 */
#include "shell/GameStart.h"

#include "shell/Bridge.h"
#include "shell/Config.h"
#include "shell/GameTables.h"
#include "shell/Localization.h"
#include "shell/MyMessageBox.h"
#include "shell/GameRegistry.h"

USING_NS_CC;
using namespace cocos2d::ui;

// Written on every began touch routed to onStartButton, before the tag is checked.
int g_currentGameId = 0;

static const float s_tickInterval = 1.0f; // one countdown step per second
static const float s_startButtonScale = 0.6f;
static const char* const s_backgroundImage = "tavrobg1.png";
static const char* const s_startButtonImage = "startbtn.png";

// ------------------------------------------------------------------------------------------------

// ------------------------------------------------------------------------------------------------

const std::vector<std::string>& GameStart::requiredResources() {
    // Built once, on the first call, from the same constants that init and tickCountdown load.
    static const std::vector<std::string> s_files = {s_backgroundImage, s_startButtonImage};
    return s_files;
}

CCScene* GameStart::scene() {
    CCScene* scene = CCScene::create();
    GameStart* layer = GameStart::create();
    // A failed create still yields a scene, just an empty one.
    if (layer)
        scene->addChild(layer);
    return scene;
}

GameStart* GameStart::create() {
    GameStart* layer = new GameStart();
    if (!layer->init()) {
        // The layer is not yet autoreleased, so a failed init deletes it directly.
        delete layer;
        return NULL;
    }
    layer->autorelease();
    return layer;
}

bool GameStart::init() {
    if (!CCLayer::init())
        return false;
    CCDirector* director = CCDirector::sharedDirector();
    m_visibleSize = director->getVisibleSize();
    m_origin = director->getVisibleOrigin();
    const CCPoint center = ccp(m_origin.x + m_visibleSize.width / 2, m_origin.y + m_visibleSize.height / 2);

    CCSprite* background = CCSprite::create(s_backgroundImage);
    if (background) {
        background->setPosition(center);
        addChild(background);
    } else {
        CCLOG("start screen: image %s missing; no background", s_backgroundImage);
    }

    m_countdown = kCountdownStart;
    m_countdownLabel = Label::create();
    m_countdownLabel->setFontName("Arial"); // the font first: the text is then rendered once
    m_countdownLabel->setFontSize(200);
    // The label starts at kCountdownStart (6).
    m_countdownLabel->setText(CCString::createWithFormat("%d", m_countdown)->getCString());
    m_countdownLabel->setColor(ccc3(255, 255, 255));
    m_countdownLabel->setPosition(center);

    m_touchGroup = TouchGroup::create();
    m_touchGroup->addWidget(m_countdownLabel);
    addChild(m_touchGroup);

    hideBanner();
    // Counting begins when the layer enters (scheduled selectors wait for a running node).
    schedule(schedule_selector(GameStart::tickCountdown), s_tickInterval);
    return true;
}

void GameStart::onEnter() {
    CCLayer::onEnter();
    applyDesignResolution(640, 960, kResolutionNoBorder);
    // Back on the start screen: the button may be pressed again.
    m_pressGuard.release();
}

void GameStart::tickCountdown(float) {
    // The counter drops before it is shown, so the ticks show 5 to 0 over six seconds. The seventh
    // tick, at -1, replaces the label with the button, 7 s after the layer started running.
    --m_countdown;
    if (m_countdown >= 0) {
        m_countdownLabel->setText(CCString::createWithFormat("%d", m_countdown)->getCString());
        return;
    }
    // Stopping the tick here builds the button only once.
    unscheduleAllSelectors();
    m_countdownLabel->setVisible(false);

    const CCPoint center = ccp(m_origin.x + m_visibleSize.width / 2, m_origin.y + m_visibleSize.height / 2);
    m_startButton = Button::create();
    m_startButton->setTouchEnabled(true);
    m_startButton->addTouchEventListener(this, toucheventselector(GameStart::onStartButton));
    // The same image serves the normal and pressed states, with none for disabled.
    m_startButton->loadTextures(s_startButtonImage, s_startButtonImage, "");
    m_startButton->setTag(kStartButtonTag);
    m_startButton->setPosition(center);
    m_startButton->setScale(s_startButtonScale);
    m_touchGroup->addWidget(m_startButton);
}

// ------------------------------------------------------------------------------------------------

void GameStart::onStartButton(CCObject* sender, TouchEventType type) {
    if (type != TOUCH_EVENT_BEGAN)
        return;
    const int tag = static_cast<CCNode*>(sender)->getTag();
    // The tag is recorded before the check, so any widget routed here writes its own tag.
    g_currentGameId = tag;
    if (tag != kStartButtonTag)
        return;
    // NOTE: one press acts; a second finger or a second press before the game's scene arrives does not.
    if (!m_pressGuard.take())
        return;

    // The prompt comes first only when the review configuration is off, the player has not rated
    // yet, and unlocking is configured.
    const bool promptFirst = !g_configForReview &&
                             !CCUserDefault::sharedUserDefault()->getBoolForKey(g_keyHasRate) &&
                             g_configUnlock;
    if (promptFirst) {
        // The guard is freed when the prompt closes.
        if (!MyMessageBox::create(localizedString("unlocktitle2"), this,
                                  menu_selector(GameStart::onMessageBoxOk),
                                  menu_selector(GameStart::onMessageBoxCancel), kMessageBoxUnlock))
            m_pressGuard.release();
        return;
    }
    // A failed start frees the guard at once, since no scene change will bring onEnter back.
    if (!startStartScreenGame())
        m_pressGuard.release();
}

bool GameStart::startStartScreenGame() {
    const GameRecord* record = findStartScreenGame();
    if (!record) {
        CCLOG("start screen: no game to open");
        return false;
    }
    const int level = record->startScreenLevel();
    // A level of zero or below means there is nothing to open.
    if (level < 1) {
        CCLOG("start screen: %s has no level to open", record->name);
        return false;
    }
    CCScene* scene = makeGameScene(*record, level);
    if (!scene)
        return false;
    // pushScene keeps the start screen beneath the game; popping back calls onEnter, which frees
    // the guard.
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

void GameStart::onMessageBoxOk(CCObject* sender) {
    // The guard is freed on either answer, so the button works again once the prompt closes.
    m_pressGuard.release();
    MyMessageBox::handleOk(sender);
}

void GameStart::onMessageBoxCancel(CCObject* sender) {
    m_pressGuard.release();
    MyMessageBox::handleCancel(sender);
}
