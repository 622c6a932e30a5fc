/*
 * Builds and runs the result panel shown over an ended game. showOn refuses a second panel on the
 * same layer. init raises the file-wide game-over count, sets the 640 x 960 design resolution,
 * lays out the title, frame, score or failure text and buttons in two touch groups, and may open
 * one prompt. The count paces the rate and share prompts, the recommended-app button and the
 * full-screen advertisement in onEnter. Every button goes to onButton, which dispatches by tag,
 * while m_pressGuard blocks presses during a scene change or an unlock prompt until a message-box
 * handler or a failed start releases it.
 */
#include "shell/GameOverLayer.h"

#include <cstdlib>

#include "shell/Bridge.h"
#include "shell/GameTables.h"
#include "shell/GameWidgets.h"
#include "shell/Helpers.h"
#include "shell/ImagePrefetch.h"
#include "shell/MyMessageBox.h"
#include "shell/GameRegistry.h"
#include "shell/Config.h"
#include "shell/Localization.h"

USING_NS_CC;
using namespace cocos2d::ui;

namespace {

// Alpha of the black backdrop out of 255, so the ended game stays faintly visible beneath the
// panel.
const GLubyte s_dimAlpha = 200;
const char* const s_buttonFont = "Futura";

// Game overs of the run: paces the prompts, the recommended app and the advertisements.
int s_gameOverCount = 0;

// Example: count 6 with interval 3 or -3 gives true, with interval 4 false; interval 0 always
// gives false, so a zero setting turns the paced event off, while a count of 0 is a multiple of
// any non-zero interval.
bool isMultipleOf(int count, int interval) {
    // Widened so that the reply's most negative integer has an absolute value too.
    return interval != 0 && count % std::llabs((long long)interval) == 0;
}

bool isChineseLanguage() {
    return CCApplication::languageFromCode(CCApplication::currentLanguageCode()) == kLanguageChinese;
}

// Font before text: each setter renders the label afresh, and an empty label renders nothing.
Label* makeLabel(const char* text, int fontSize, const CCPoint& position) {
    Label* label = Label::create();
    label->setFontSize(fontSize);
    label->setText(text);
    label->setPosition(position);
    return label;
}

// The same image serves the normal and pressed states, with none for disabled; the tag is what
// onButton dispatches on.
Button* makeButton(const char* image, int tag, const CCPoint& position) {
    Button* button = Button::create();
    button->setTouchEnabled(true);
    button->loadTextures(image, image, "");
    button->setTag(tag);
    button->setPosition(position);
    return button;
}

} // namespace

// ------------------------------------------------------------------------------------------------ making

GameOverLayer* GameOverLayer::findIn(CCNode* node) {
    // The node itself is checked before its children, so the first panel met depth first wins; a
    // node without children has a NULL array and the loop ends at once.
    if (!node)
        return NULL;
    if (GameOverLayer* panel = dynamic_cast<GameOverLayer*>(node))
        return panel;
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (GameOverLayer* panel = findIn(static_cast<CCNode*>(children->objectAtIndex(i))))
            return panel;
    }
    return NULL;
}

GameOverLayer* GameOverLayer::showOn(CCNode* gameLayer, int gameId, bool failed, float score, int zOrder) {
    if (!gameLayer) {
        CCLOG("GameOverLayer: no game layer to show the panel on");
        return NULL;
    }
    // Only direct children of gameLayer are checked here, unlike the depth-first search of findIn.
    CCObject* child = NULL;
    CCARRAY_FOREACH(gameLayer->getChildren(), child) {
        if (dynamic_cast<GameOverLayer*>(child)) {
            CCLOG("GameOverLayer: game %d already shows its panel", gameId);
            return NULL;
        }
    }
    GameOverLayer* panel = new GameOverLayer();
    // Autoreleased before init, so a panel whose init fails is freed when the pool drains;
    // addChild keeps a successful one alive.
    panel->autorelease();
    if (!panel->init(gameId, failed, score)) {
        return NULL;
    }
    gameLayer->addChild(panel, zOrder);
    return panel;
}

GameOverLayer::GameOverLayer()
    : m_gameId(0), m_failed(false), m_score(0), m_initialised(false), m_homeButton(NULL),
      m_leaderboardButton(NULL) {}

// The hidden buttons are not in the node tree, so the retain taken in prepareHiddenButtons is what
// keeps them alive; it is balanced here.
GameOverLayer::~GameOverLayer() {
    CC_SAFE_RELEASE(m_homeButton);
    CC_SAFE_RELEASE(m_leaderboardButton);
}

int GameOverLayer::getGameOverCount() {
    return s_gameOverCount;
}

void GameOverLayer::setGameOverCount(int count) {
    s_gameOverCount = count;
}

const std::vector<std::string>& GameOverLayer::images() {
    // The frame, the red button (replay, share, home), the rate and the leaderboard button are made on
    // every panel; the recommended app's button only on some.
    static const std::vector<std::string> s_images = {"kuang.png", "redbtnbg.png", "RateButton.png",
                                                      "leaderBoardButton.png", "recommendbtn.png"};
    return s_images;
}

void GameOverLayer::prefetchImages() {
    ::prefetchImages(images());
}

bool GameOverLayer::init(int gameId, bool failed, float score) {
    if (m_initialised) {
        CCLOG("GameOverLayer: init called twice on one panel (game %d), refused", gameId);
        return false;
    }
    // Set before anything that can fail, so even a panel whose initWithColor failed refuses a
    // second init.
    m_initialised = true;
    adoptPrefetchedImages();
    // Raised before the layout and prompts because addRecommendButton, openPrompts and later
    // onEnter read the new value; the first panel of a run sees 1.
    ++s_gameOverCount;
    m_score = static_cast<int>(score);
    m_failed = failed;

    // Applied before initWithColor and before the visible size is read, so the layer's size and
    // every position below use the 640 x 960 no-border coordinates.
    applyDesignResolution(640, 960, kResolutionNoBorder);
    if (!initWithColor(ccc4(0, 0, 0, s_dimAlpha))) {
        return false;
    }
    CCDirector* director = CCDirector::sharedDirector();
    m_visibleSize = director->getVisibleSize();
    m_origin = director->getVisibleOrigin();
    m_gameId = gameId;

    // Horizontal centre of the visible area, shared by every centred widget.
    const float cx = m_origin.x + m_visibleSize.width / 2;
    TouchGroup* widgets = TouchGroup::create();
    TouchGroup* frameGroup = TouchGroup::create();

    Label* title = makeLabel(localizedString("appname"), 35, ccp(cx, m_origin.y + m_visibleSize.height - 80));
    widgets->addWidget(title);
    const float titleY = title->getPositionY();

    // Fallback when the frame image cannot be loaded: the panel content sits 20 points below the
    // title.
    float panelY = titleY - 20;
    CCSprite* frame = CCSprite::create("kuang.png");
    if (frame) {
        frame->setScale(0.8f);
        // Puts the scaled frame's top edge 20 points below the title's bottom: with a frame 500
        // high and a title 40 high, panelY = titleY - 200 - 20 - 20 = titleY - 240.
        panelY = static_cast<float>(static_cast<double>(titleY) - frame->getContentSize().height * 0.8 / 2 -
                                    title->getContentSize().height / 2.0 - 20);
        frame->setPosition(ccp(cx, panelY));
        frameGroup->addChild(frame);
    } else {
        CCLOG("GameOverLayer: kuang.png missing");
    }

    const GameRecord* record = findGame(gameId);
    if (record && record->panelNoteKey) {
        Label* noRoom = makeLabel(localizedString(record->panelNoteKey), 40, ccp(cx, panelY - 200));
        noRoom->setColor(ccc3(255, 255, 255));
        // CCBlink with duration 10 and 20 blinks, repeated forever, toggles the note about every
        // half second.
        noRoom->runAction(CCRepeatForever::create(CCBlink::create(10, 20)));
        widgets->addWidget(noRoom);
    }

    // Only a finished game touches the stored best; a lost one shows the failure text instead.
    if (!failed) {
        Label* scoreLabel =
            makeLabel(CCString::createWithFormat("%d", m_score)->getCString(), 60, ccp(cx, panelY + 50));
        scoreLabel->setColor(ccc3(0, 0, 0));
        widgets->addWidget(scoreLabel);

        // updateBest takes the float score, but the label shows the best truncated to int, like
        // the integer that is stored.
        const float best = updateBest(score);
        const char* bestText =
            CCString::createWithFormat("%s: %d", localizedString("best"), static_cast<int>(best))
                ->getCString();
        Label* bestLabel = makeLabel(bestText, 45, ccp(cx, panelY - 50));
        bestLabel->setColor(ccc3(0, 0, 0));
        widgets->addWidget(bestLabel);
    } else {
        Label* failLabel = makeLabel(localizedString("fail"), 90, ccp(cx, panelY));
        failLabel->setColor(ccc3(0, 0, 0));
        widgets->addWidget(failLabel);
    }

    addButtons(widgets, cx);
    addRecommendButton(widgets, cx);
    prepareHiddenButtons(cx);

    // Z order 2 over 1 keeps every label and button drawn above the frame sprite.
    addChild(widgets, 2);
    addChild(frameGroup, 1);

    openPrompts();
    return true;
}

void GameOverLayer::addButtons(TouchGroup* group, float cx) {
    // Right column 60 points in from the visible edge, shared with the hidden leaderboard button.
    const float right = m_origin.x + m_visibleSize.width - 60;

    Button* rate = makeButton("RateButton.png", kGameOverRateButton, ccp(right, m_origin.y + 300));
    rate->setScale(0.8f);
    rate->addTouchEventListener(this, toucheventselector(GameOverLayer::onButton));
    group->addWidget(rate);

    const GameRecord* record = findGame(m_gameId);
    const char* replayKey = "restart";
    // Without a record the caption stays "restart"; with one, the record's caption for a lost or a
    // finished game is used.
    if (record)
        replayKey = m_failed ? record->failedReplayCaptionKey : record->replayCaptionKey;
    Button* replay = makeButton("redbtnbg.png", kGameOverReplayButton, ccp(cx, m_origin.y + 250));
    setButtonTitle(replay, localizedString(replayKey), s_buttonFont, 42);
    replay->addTouchEventListener(this, toucheventselector(GameOverLayer::onButton));
    group->addWidget(replay);

    Button* share = makeButton("redbtnbg.png", kGameOverShareButton, ccp(cx, m_origin.y + 450));
    setButtonTitle(share, localizedString("share"), s_buttonFont, 42);
    share->addTouchEventListener(this, toucheventselector(GameOverLayer::onButton));
    group->addWidget(share);
}

void GameOverLayer::addRecommendButton(TouchGroup* group, float cx) {
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    const bool visitedFirst = defaults->getBoolForKey(g_keyGoRecommend);
    const bool visitedSecond = defaults->getBoolForKey(g_keyGoRecommend2);
    // Once both recommended apps are marked visited, the button never appears again.
    if (visitedFirst && visitedSecond) {
        return;
    }
    int index;
    if (!visitedFirst && !visitedSecond) {
        // Neither visited: truncating to int turns a value below 1 into index 0 and one from 1 up
        // into index 1.
        index = static_cast<int>(randomBetween(0.01f, 1.99f));
    } else {
        // Index 1 when only g_keyGoRecommend is set, index 0 when only g_keyGoRecommend2 is.
        index = visitedFirst ? 1 : 0;
    }

    const std::string& appId = g_recommendAppIds[index];
    // Skipped when the mode setting is 0, the chosen id is unusable or equals this app's own store
    // id, or this game over is off the recommend interval (interval 0 skips it every time).
    if (g_configRecommendMode == 0 || !isUsableRecommendedAppId(appId) ||
        appId == std::string(g_appStoreId) || !isMultipleOf(s_gameOverCount, g_recommendInterval)) {
        return;
    }

    Button* recommend =
        makeButton("recommendbtn.png", kGameOverRecommendButton + index, ccp(cx, m_origin.y + 150));
    const std::string& name = isChineseLanguage() ? g_recommendAppNamesZh[index] : g_recommendAppNames[index];
    setButtonTitle(recommend, name.c_str(), s_buttonFont, 50);
    recommend->setTitleColor(ccc3(255, 0, 0));
    recommend->addTouchEventListener(this, toucheventselector(GameOverLayer::onButton));
    // Pulses between 90% and 60% scale, half a second each way.
    recommend->runAction(CCRepeatForever::create(
        CCSequence::create(CCScaleTo::create(0.5f, 0.9f), CCScaleTo::create(0.5f, 0.6f), NULL)));
    group->addWidget(recommend);
}

void GameOverLayer::prepareHiddenButtons(float cx) {
    // NOTE: built as the panel's design has them, but not shown: no button leads home or to the
    // leaderboard. Showing them means adding them to the widget group with the other buttons.
    m_leaderboardButton = makeButton("leaderBoardButton.png", kGameOverLeaderboardButton,
                                     ccp(m_origin.x + m_visibleSize.width - 60, m_origin.y + 400));
    m_leaderboardButton->setScale(0.8f);
    m_leaderboardButton->addTouchEventListener(this, toucheventselector(GameOverLayer::onButton));
    // Retained because nothing in the tree holds it; released in the destructor.
    m_leaderboardButton->retain();

    m_homeButton = makeButton("redbtnbg.png", kGameOverHomeButton, ccp(cx, m_origin.y + 350));
    setButtonTitle(m_homeButton, localizedString("backhome"), s_buttonFont, 42);
    // Visible only when g_configForReview is 0; onButton ignores invisible senders.
    m_homeButton->setVisible(g_configForReview == 0);
    m_homeButton->addTouchEventListener(this, toucheventselector(GameOverLayer::onButton));
    m_homeButton->retain();
}

void GameOverLayer::openPrompts() {
    const SEL_MenuHandler onOk = menu_selector(GameOverLayer::onMessageBoxOk);
    const SEL_MenuHandler onCancel = menu_selector(GameOverLayer::onMessageBoxCancel);
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();

    // The rate prompt wins: when it opens, the share prompt is not considered, so one panel opens
    // at most one prompt.
    if (!defaults->getBoolForKey(g_keyHasRate) && isMultipleOf(s_gameOverCount, g_ratePromptInterval)) {
        MyMessageBox::create(localizedString("ratedesc"), this, onOk, onCancel, kMessageBoxRate);
        return;
    }
    // The share prompt needs the config switch on, a stored share flag of 0 and a count on the
    // share interval.
    if (g_configHintShare != 0 && defaults->getIntegerForKey(g_keyIsShared) == 0 &&
        isMultipleOf(s_gameOverCount, g_sharePromptInterval)) {
        MyMessageBox::create(localizedString("hintshare"), this, onOk, onCancel, kMessageBoxShare);
    }
}

void GameOverLayer::onEnter() {
    CCLayerColor::onEnter();
    // The first game over of a run always shows the advertisement; later ones only on multiples of
    // g_configAdTimes (with 3: the 1st, 3rd, 6th...; with 0 only the first).
    if (s_gameOverCount == 1 || isMultipleOf(s_gameOverCount, g_configAdTimes)) {
        showFullScreenAd();
    }
}

// ------------------------------------------------------------------------------------------------ best
// result

float GameOverLayer::updateBest(float score) {
    // Ids outside [0, kGameIdSlots) get no key, and neither do slots whose entry is NULL.
    const char* key = (m_gameId >= 0 && m_gameId < kGameIdSlots) ? g_maxLevelKeys[m_gameId] : NULL;
    if (!key) {
        CCLOG("GameOverLayer: game %d has no best-result key, nothing stored", m_gameId);
        return score;
    }
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    // Stored as an integer, so fractional scores are truncated when saved.
    float best = static_cast<float>(defaults->getIntegerForKey(key));
    const GameRecord* record = findGame(m_gameId);
    if (record && record->lowestWins) {
        // Lowest-wins example: nothing stored reads as 0 and becomes 999999, a score of 42 beats
        // it and 42 is saved and returned; a later 50 leaves 42.
        if (best < 1.0f) {
            best = 999999; // nothing stored yet
        }
        if (score < best) {
            defaults->setIntegerForKey(key, static_cast<int>(score));
            best = score;
        }
    } else if (score > best) {
        defaults->setIntegerForKey(key, static_cast<int>(score));
        best = score;
    }
    return best;
}

// ------------------------------------------------------------------------------------------------ buttons

void GameOverLayer::onButton(CCObject* sender, TouchEventType type) {
    // Acting only on the touch's beginning makes one press one action, whatever the touch does
    // afterwards.
    if (type != TOUCH_EVENT_BEGAN) {
        return;
    }
    CCNode* button = dynamic_cast<CCNode*>(sender);
    if (!button || !button->isVisible()) {
        return;
    }
    if (m_pressGuard.isTaken()) {
        return; // the panel is leaving, or a prompt it opened is still up
    }
    const int tag = button->getTag();
    switch (tag) {
    case kGameOverHomeButton:
        // Taken before the pop so presses during the scene change are ignored; nothing in this
        // file releases it afterwards.
        m_pressGuard.take();
        CCDirector::sharedDirector()->popScene();
        break;
    case kGameOverLeaderboardButton:
        // Out-of-range ids pass NULL.
        showGameLeaderboard(m_gameId >= 0 && m_gameId < kGameIdSlots ? g_leaderboardIds[m_gameId] : NULL);
        break;
    case kGameOverRateButton:
        rateApp();
        break;
    case kGameOverReplayButton:
        replayOrNext();
        break;
    case kGameOverShareButton:
        // The screenshot is saved before sharing is requested.
        saveScreenshot();
        shareGame(m_gameId);
        break;
    case kGameOverRecommendButton:
    case kGameOverRecommendButton + 1:
        // Tags 100 and 101 map back to recommended-app indices 0 and 1.
        openRecommendedApp(tag - kGameOverRecommendButton);
        break;
    default:
        break;
    }
}

void GameOverLayer::replayOrNext() {
    const GameRecord* record = findGame(m_gameId);
    // A record's replayRule, such as the pin game's next level, replaces the default restart at
    // level 0.
    if (record && record->replayRule) {
        record->replayRule(*this);
    } else {
        startGame(0);
    }
}

void GameOverLayer::openUnlockPrompt() {
    m_pressGuard.take(); // until the prompt closes
    MyMessageBox::create(localizedString("unlocktitle2"), this, menu_selector(GameOverLayer::onMessageBoxOk),
                         menu_selector(GameOverLayer::onMessageBoxCancel), kMessageBoxUnlock);
}

void GameOverLayer::startGame(int level) {
    if (!findGame(m_gameId)) {
        CCLOG("GameOverLayer: no game to replay for id %d", m_gameId);
        return;
    }
    // Taken before the scene starts so a second press cannot start it twice; released when
    // startGameScene fails, which leaves the running scene in place.
    m_pressGuard.take();
    if (!startGameScene(m_gameId, level)) {
        m_pressGuard.release();
    }
}

void GameOverLayer::onMessageBoxOk(CCObject* sender) {
    MyMessageBox::handleOk(sender);
    // Releases the guard once the box has handled the choice, so the panel takes presses again.
    m_pressGuard.release();
}

void GameOverLayer::onMessageBoxCancel(CCObject* sender) {
    MyMessageBox::handleCancel(sender);
    m_pressGuard.release();
}
