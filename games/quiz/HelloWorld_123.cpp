/*
 * Runs the number quiz layer and registers it. init builds the board, shows a first formula and
 * leaves the clock stopped; the first press in onAnswer schedules update, which drains m_timeLeft
 * and shrinks the gauge. A press on the button whose tag equals m_answer scores, draws the next
 * formula and refills the time. A wrong press or an empty gauge goes through endGame, which sets
 * m_isOver so later presses and frames are ignored, then shows the result panel after a delay.
 * Registration loads the pools at launch and clears them at exit, and openScene builds no scene
 * while the two-number pool is empty.
 */
#include "games/quiz/HelloWorld_123.h"

#include <cstdio>

#include "games/quiz/FormulaPools.h"
#include "shell/Bridge.h"
#include "shell/GameOverLayer.h"
#include "shell/GameRegistry.h"
#include "shell/GameSkeleton.h"
#include "shell/GameWidgets.h"
#include "shell/Helpers.h"

USING_NS_CC;
using namespace cocos2d::ui;

// ---------------------------------------------------------------- constants (design units, seconds)
static const int s_gameId = 17;                        // the panel is always given this id
static const float s_answerTime = 1.8f;                // time for one formula
static const ccColor3B s_formulaColor = {177, 23, 88}; // the formula's text
static const int s_answerButtons = 3;                  // buttons 1 to 3, top to bottom
static const float s_lowestButtonY = 200;              // button 3, above the visible bottom
static const float s_buttonSpacing = 120;              // between button rows
static const float s_buttonScale = 0.75f;
static const float s_endDelay = 0.5f;        // from the end to the result panel
// Four terms of at most one million, sign included, take 32 characters; with three operators and
// "=?" that is 37, well inside the buffer.
static const size_t s_formulaTextSize = 100; // the text holds at most 99 characters

// ------------------------------------------------------------------------------------------------

CCScene* HelloWorld_123::scene(int gameId) {
    return createGameScene<HelloWorld_123>(gameId);
}

// The level argument is ignored.
CCScene* HelloWorld_123::openScene(int gameId, int) {
    // NOTE: the quiz cannot ask anything without two-number formulas, so it does not open at all.
    if (!formulaPoolFor(0)) {
        CCLOG("quiz: no formulas loaded; the quiz does not open");
        return NULL;
    }
    return scene(gameId);
}

std::string HelloWorld_123::operatorText(int op) {
    return op == -1 ? "-" : "+";
}

std::string HelloWorld_123::getFormulaText() const {
    // Empty before init has created the label.
    return m_formulaLabel ? m_formulaLabel->getStringValue() : "";
}

// ------------------------------------------------------------------------------------------------

bool HelloWorld_123::init(int gameId) {
    if (!CCLayer::init())
        return false;
    openGameInit(gameId, m_gameId, m_origin, m_visibleSize, m_center);
    const float cx = m_center.x;

    CCSprite* background = makeGameSprite("math123bg.png");
    background->setPosition(m_center);
    background->setScaleY(2);
    addChild(background);

    TouchGroup* widgets = TouchGroup::create();
    addChild(widgets);

    m_formulaLabel = Label::create();
    m_formulaLabel->setColor(s_formulaColor);
    m_formulaLabel->setFontSize(80);
    m_formulaLabel->setFontName("Arial");
    m_formulaLabel->setPosition(ccp(cx, m_center.y + 150));
    widgets->addWidget(m_formulaLabel);

    for (int i = 1; i <= s_answerButtons; ++i) {
        // Rows are counted from the bottom: button 3 sits 200 above the visible bottom, button 2
        // at 320 and button 1 at 440, so 1 is the top row.
        const CCPoint at = ccp(cx, m_origin.y + s_lowestButtonY + (s_answerButtons - i) * s_buttonSpacing);
        Button* button =
            makeGameButton("math123btnbgred.png", i, at, this, toucheventselector(HelloWorld_123::onAnswer));
        setButtonTitle(button, CCString::createWithFormat("%d", i)->getCString(), "Arial", 70);
        button->setTitleColor(ccc3(255, 255, 255));
        button->setScale(s_buttonScale);
        widgets->addWidget(button);
    }

    m_scoreLabel = makeNumberLabel(0);
    m_scoreLabel->setPosition(ccp(m_origin.x + 70, m_origin.y + m_visibleSize.height - 130));
    addChild(m_scoreLabel);

    CCSprite* gauge = makeGameSprite("gauge.png");
    gauge->setPosition(ccp(cx + 80, m_origin.y + m_visibleSize.height - 100));
    gauge->setScaleX(0.8f);
    gauge->setScaleY(1.2f);
    addChild(gauge, 2);
    m_timeBar = makeGameSprite("inside_gauge.png");
    m_timeBar->setAnchorPoint(ccp(0, 0));
    // Anchored at its left corner, so scaling its x shrinks the bar toward its left end inside the
    // gauge.
    m_timeBar->setPosition(ccp(16, 20));
    gauge->addChild(m_timeBar);

    // The clock stays stopped here because update is scheduled only by the first press, so the
    // full 1.8 s waits however long the player idles.
    m_isStarted = false;
    m_isOver = false;
    m_score = 0;
    m_timeLeft = s_answerTime;
    makeFormula();

    showBanner();
    return true;
}

void HelloWorld_123::onEnter() {
    CCLayer::onEnter();
}

void HelloWorld_123::onExit() {
    removeAllTouchDelegates();
    CCLayer::onExit();
}

// ------------------------------------------------------------------------------------------------

void HelloWorld_123::makeFormula() {
    // The pool follows the score but may be a smaller fallback pool.
    const std::vector<COneFormula*>* pool = formulaPoolFor(m_score);
    if (!pool) {
        // Only a test can empty the pools under a running quiz; keep the formula shown.
        CCLOG("quiz: no formulas to ask");
        return;
    }
    // randomBetween(0.01, size) can return size itself; formulaIndexFor truncates and clamps, so a
    // pool of 3 yields indexes 0 to 2.
    const size_t index = formulaIndexFor(randomBetween(0.01f, (float)pool->size()), pool->size());
    const COneFormula& formula = *(*pool)[index];

    char text[s_formulaTextSize];
    const std::string op1 = operatorText(formula.m_op1);
    const std::string op2 = operatorText(formula.m_op2);
    const std::string op3 = operatorText(formula.m_op3);
    // The text's shape follows which pool came back, not the score, so a fallback pool still shows
    // its own number of terms. At score 4 with only the two-number pool filled, the text is
    // "2-1=?".
    if (pool == &g_twoTermFormulas)
        snprintf(text, sizeof(text), "%d%s%d=?", formula.m_term1, op1.c_str(), formula.m_term2);
    else if (pool == &g_threeTermFormulas)
        snprintf(text, sizeof(text), "%d%s%d%s%d=?", formula.m_term1, op1.c_str(), formula.m_term2,
                 op2.c_str(), formula.m_term3);
    else
        snprintf(text, sizeof(text), "%d%s%d%s%d%s%d=?", formula.m_term1, op1.c_str(), formula.m_term2,
                 op2.c_str(), formula.m_term3, op3.c_str(), formula.m_term4);
    m_formulaLabel->setText(text);
    // onAnswer compares this value with the pressed button's tag.
    m_answer = formula.m_result;
}

void HelloWorld_123::onAnswer(CCObject* sender, TouchEventType type) {
    // Only the start of a touch counts, so one press acts once; after the end every press is
    // ignored.
    if (type != TOUCH_EVENT_BEGAN || m_isOver)
        return;
    if (!m_isStarted) {
        m_isStarted = true;
        // The clock starts on the first press, whether that press is right or wrong.
        scheduleUpdate();
    }
    CCNode* button = dynamic_cast<CCNode*>(sender);
    // A sender that is not a node counts as a wrong press.
    if (button && button->getTag() == m_answer) {
        addScore();
        m_timeBar->setScaleX(1);
        makeFormula();
        m_timeLeft = s_answerTime;
    } else {
        endGame();
    }
}

void HelloWorld_123::addScore() {
    playGameEffect("point.mp3");
    ++m_score;
    setLabelNumber(m_scoreLabel, m_score);
}

void HelloWorld_123::update(float dt) {
    // Without this guard, frames during the end delay would keep draining the time and call
    // endGame again, scheduling a second panel.
    if (m_isOver)
        return;
    m_timeLeft -= dt;
    m_timeBar->setScaleX(m_timeLeft / s_answerTime);
    if (m_timeLeft <= 0)
        endGame();
}

// ------------------------------------------------------------------------------------------------

void HelloWorld_123::endGame() {
    markGameEnded(this);
    // Set before the delay so presses and frames do nothing during the 0.5 s before the panel.
    m_isOver = true;
    playGameEffect("die1.mp3");
    scheduleOnce(schedule_selector(HelloWorld_123::delayedGameOver), s_endDelay);
}

void HelloWorld_123::delayedGameOver(float) {
    showGameOver(NULL);
}

void HelloWorld_123::showGameOver(CCObject*) {
    GameOverLayer::showOn(this, s_gameId, false, (float)m_score);
}

// ------------------------------------------------------------------------------------------------

namespace {
void loadFormulas() {
    loadFormulaPools("formulas.plist");
}
} // namespace

void registerNumberQuiz() {
    GameRecord record;
    record.gameId = s_gameId;
    record.name = "number quiz";
    // The registry builds the scene through openScene, so a launch without two-number formulas
    // yields no scene.
    record.makeScene = &HelloWorld_123::openScene;
    record.designSize = CCSize(640, 960);
    record.policy = kResolutionFixedWidth;
    // The launch step fills the pools from the shipped file, and the exit step deletes their
    // records.
    record.launchStep = &loadFormulas;
    record.exitStep = &clearFormulaPools;
    record.requiredFiles = {"formulas.plist", "math123bg.png",    "math123btnbgred.png",
                            "gauge.png",      "inside_gauge.png", "num-hd.png"};
    registerGame(record);
}
