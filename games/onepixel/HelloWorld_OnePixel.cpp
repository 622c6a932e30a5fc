#include "games/onepixel/HelloWorld_OnePixel.h"

#include "shell/Bridge.h"
#include "shell/GameOverLayer.h"
#include "shell/GameRegistry.h"
#include "shell/GameSkeleton.h"
#include "shell/GameWidgets.h"
#include "shell/Helpers.h"
#include "shell/Localization.h"

USING_NS_CC;

// ---------------------------------------------------------------- constants (design units, seconds)
static const int s_gameId = 24;
static const float s_timeLimit = 15.0f;    // from the first hit
static const float s_hitDistanceSQ = 2500; // a hit is closer than 50 points
static const int s_shrinkingHits = 5;      // the dot halves on each hit while the score is below this
static const float s_smallDotScale = 8;    // on frames 1000 to 1500 device pixels wide
static const float s_largeDotScale = 16;   // on narrower and wider frames
static const float s_edgeMargin = 50;      // the dot keeps this far from the sides and below the label
static const float s_bottomMargin = 150;   // and this far above the bottom (the banner)
static const float s_burstScale = 20;      // the dot's burst at the end
static const float s_burstTime = 0.7f;     // each way
static const float s_endDelay = 1.5f;      // from the end to the result panel
static const char* const s_hintWord = "onepixel_keyzen";

// ------------------------------------------------------------------------------------------------

CCScene* HelloWorld_OnePixel::scene(int gameId) {
    return createGameScene<HelloWorld_OnePixel>(gameId);
}

float HelloWorld_OnePixel::dotScaleForFrameWidth(float frameWidth) {
    return frameWidth < 1000 || frameWidth > 1500 ? s_largeDotScale : s_smallDotScale;
}

bool HelloWorld_OnePixel::isHit(const CCPoint& touch, const CCPoint& dot) {
    return ccpDistanceSQ(touch, dot) < s_hitDistanceSQ;
}

// ------------------------------------------------------------------------------------------------

bool HelloWorld_OnePixel::init(int gameId) {
    if (!CCLayer::init())
        return false;
    openGameInit(gameId, m_gameId, m_origin, m_visibleSize, m_center);

    addChild(makeNineSliceBackground("white.png", CCSize(1000, 2000), m_center));

    m_dot = makeGameSprite("blackpoint.png");
    m_dot->setPosition(m_center);
    CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView();
    m_dot->setScale(dotScaleForFrameWidth(view ? view->getFrameSize().width : 0));
    addChild(m_dot);

    m_scoreLabel = CCLabelTTF::create("", "Verdana-Bold", 50);
    m_scoreLabel->setColor(ccc3(0, 0, 0));
    m_scoreLabel->setPosition(ccp(m_center.x, m_origin.y + m_visibleSize.height - 100));
    addChild(m_scoreLabel);

    m_isStarted = false;
    m_isOver = false;
    m_score = 0;
    m_hintLayer = NULL;

    showHint();
    showBanner();
    return true;
}

void HelloWorld_OnePixel::showHint() {
    // NOTE: this game's counter key puts "hintTimes100" before its word.
    const std::string key = hintKey("") + s_hintWord;
    m_hintLayer = showFirstRunHint(this, key, kHintRuns, ccc4(0, 0, 0, 0));
    if (!m_hintLayer)
        return;
    CCLabelTTF* first = CCLabelTTF::create(localizedString("onepixelhintc"), "Arial", 30);
    first->setColor(ccc3(0, 255, 0));
    first->setPosition(ccp(m_center.x, m_origin.y + 700));
    m_hintLayer->addChild(first);
    CCLabelTTF* second = CCLabelTTF::create(localizedString("onepixelhint1"), "Arial", 30);
    second->setColor(ccc3(255, 0, 0));
    second->setPosition(ccp(m_center.x, m_origin.y + 600));
    m_hintLayer->addChild(second);
}

void HelloWorld_OnePixel::onEnter() {
    CCLayer::onEnter();
    addTargetedGameDelegate(this);
}

void HelloWorld_OnePixel::onExit() {
    removeAllTouchDelegates();
    CCLayer::onExit();
}

// ------------------------------------------------------------------------------------------------

bool HelloWorld_OnePixel::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (m_isOver)
        return false;
    removeFirstRunHint(m_hintLayer); // the same touch is judged too
    if (isHit(touch->getLocation(), m_dot->getPosition())) {
        if (!m_isStarted) {
            m_isStarted = true;
            scheduleUpdate();
        }
        movePoint();
    } else {
        endGame();
    }
    playGameEffect("tap_1.mp3");
    return true;
}

void HelloWorld_OnePixel::ccTouchMoved(CCTouch*, CCEvent*) {}

void HelloWorld_OnePixel::ccTouchEnded(CCTouch*, CCEvent*) {}

void HelloWorld_OnePixel::movePoint() {
    ++m_score;
    // NOTE: x is drawn before y, each into its own variable, so a seed gives the same dots whatever
    // order a compiler evaluates arguments in.
    const float x = randomBetween(m_origin.x + s_edgeMargin, m_origin.x + m_visibleSize.width - s_edgeMargin);
    const float labelBottom =
        m_scoreLabel->getPositionY() - m_scoreLabel->getContentSize().height - s_edgeMargin;
    const float y = randomBetween(m_origin.y + s_bottomMargin, labelBottom);
    m_dot->setPosition(ccp(x, y));
    if (m_score < s_shrinkingHits)
        m_dot->setScale(m_dot->getScale() / 2);
}

// ------------------------------------------------------------------------------------------------

void HelloWorld_OnePixel::update(float dt) {
    if (m_isOver)
        return;
    m_elapsed += dt;
    if (m_elapsed >= s_timeLimit)
        endGame();
    updateLabel();
}

void HelloWorld_OnePixel::updateLabel() {
    // The whole seconds elapsed come off the limit: "15" through the first second, "0" at the limit.
    setLabelNumber(m_scoreLabel, (int)s_timeLimit - (int)m_elapsed);
}

void HelloWorld_OnePixel::endGame() {
    markGameEnded(this);
    m_isOver = true;
    m_dot->runAction(CCSequence::create(CCScaleTo::create(s_burstTime, s_burstScale),
                                        CCScaleTo::create(s_burstTime, m_dot->getScale()), NULL));
    playGameEffect("die1.mp3");
    scheduleOnce(schedule_selector(HelloWorld_OnePixel::delayedGameOver), s_endDelay);
}

void HelloWorld_OnePixel::delayedGameOver(float) {
    showGameOver(NULL);
}

void HelloWorld_OnePixel::showGameOver(CCObject*) {
    GameOverLayer::showOn(this, m_gameId, false, (float)m_score);
}

// ------------------------------------------------------------------------------------------------

void registerOnePixelGame() {
    GameRecord record;
    record.gameId = s_gameId;
    record.name = "one-pixel game";
    record.makeScene = [](int gameId, int) { return HelloWorld_OnePixel::scene(gameId); };
    record.designSize = CCSize(640, 960);
    record.policy = kResolutionNoBorder;
    record.requiredFiles = {"white.png", "blackpoint.png"};
    registerGame(record);
}
