/*
 * A timed mental-arithmetic game. Each question shows two operands joined by plus or minus, and
 * the player types the result on a keypad of digit keys and undo. The typed digits are echoed in
 * the answer box and compared with the result after every press. A match scores a point and asks a
 * new question after a short delay. The update loop drains a three-second allowance per question,
 * shown on a shrinking gauge. When the allowance runs out, the game ends and the result panel
 * follows. The m_isOver flag is shared by onKey and update: it freezes both the keys and the timer
 * from a right answer until askQuestion clears it, and for good after the end.
 */
#include "games/keypad/HelloWorld_YouStupid.h"

#include <cstdlib>

#include "shell/Bridge.h"
#include "shell/GameOverLayer.h"
#include "shell/GameRegistry.h"
#include "shell/GameSkeleton.h"
#include "shell/GameWidgets.h"
#include "shell/Helpers.h"

USING_NS_CC;
using namespace cocos2d::ui;

// ---------------------------------------------------------------- constants (design units, seconds)
static const int s_gameId = 18;
// The time bar's x scale is the time left divided by this value, falling from 1 to 0 over a
// question.
static const float s_questionTime = 3.0f;      // for one question; the gauge's scale reads it too
static const float s_nextQuestionDelay = 0.2f; // after a right value
static const float s_endDelay = 0.2f;          // from the end to the result panel
static const int s_panelZOrder = 200;          // above the widget layer at 100
static const int s_widgetZOrder = 100;
// Key offsets are multiplied by this step. Key 1 sits at the centre plus (-140, 140).
static const float s_keyStep = 140; // a 120-point key and a gap of 20
static const float s_keyScale = 1.2f;
static const size_t s_maxDigits = 3; // no result exceeds 100; more digits are ignored
static const ccColor3B s_questionColor = {255, 0, 0};
static const char* const s_backgrounds[] = {"green1.png", "blue1.png", "yellow1.png", "gray1.png"};

namespace {
/** Key tag -> offset from the centre, in key steps: 1 2 3 / 4 5 6 / 7 8 9 / . 0 undo. */
CCPoint keyOffset(int key) {
    if (key == 0)
        return ccp(0, -2);
    if (key == kKeypadUndo)
        return ccp(1, -2);
    const int row = (key - 1) / 3;
    const int column = (key - 1) % 3;
    return ccp(column - 1, 1 - row);
}

/** A box of the question row: red title, no presses (only the keypad answers). */
Button* makeQuestionBox(TouchGroup* widgets, const char* image, const CCPoint& position, float fontSize) {
    Button* box = Button::create();
    box->loadTextures(image, image, "");
    box->setTouchEnabled(false);
    box->setPosition(position);
    box->setTitleFontSize(fontSize);
    box->setTitleColor(s_questionColor);
    widgets->addWidget(box);
    return box;
}

std::string numberText(int value) {
    return CCString::createWithFormat("%d", value)->getCString();
}
} // namespace

// ------------------------------------------------------------------------------------------------

CCScene* HelloWorld_YouStupid::scene(int gameId) {
    return createGameScene<HelloWorld_YouStupid>(gameId);
}

// Digits are kept most significant first, so {4, 2} gives 42. An empty list gives 0.
int HelloWorld_YouStupid::typedValue(const std::vector<int>& digits) {
    int value = 0;
    for (int digit : digits)
        value = value * 10 + digit;
    return value;
}

int HelloWorld_YouStupid::getResult() const {
    // An operation of 1 means addition, and any other value means subtraction.
    return m_operation == 1 ? m_operandA + m_operandB : m_operandA - m_operandB;
}

std::string HelloWorld_YouStupid::getAnswerText() const {
    // Empty before init has built the box.
    return m_answerBox ? m_answerBox->getTitleText() : "";
}

std::string HelloWorld_YouStupid::getFirstBoxText() const {
    return m_firstBox ? m_firstBox->getTitleText() : "";
}

// ------------------------------------------------------------------------------------------------

bool HelloWorld_YouStupid::init(int gameId) {
    if (!CCLayer::init())
        return false;
    // Fills the visible origin, size and centre that all placement below uses.
    openGameInit(gameId, m_gameId, m_origin, m_visibleSize, m_center);
    const float top = m_origin.y + m_visibleSize.height;

    // Truncation maps the range 0.01 to 3.99 onto indexes 0 to 3 of the four backgrounds.
    const int background = (int)randomBetween(0.01f, 3.99f);
    addChild(makeNineSliceBackground(s_backgrounds[background], CCSize(1000, 2000), m_center), 0);

    CCLayer* widgetLayer = CCLayer::create();
    addChild(widgetLayer, s_widgetZOrder);
    TouchGroup* widgets = TouchGroup::create();
    widgetLayer->addChild(widgets);

    // Tags run from 0 to kKeypadUndo. keyOffset assumes the tags in between are the digits 1 to 9.
    for (int key = 0; key <= kKeypadUndo; ++key) {
        const CCPoint offset = keyOffset(key);
        const CCPoint at = ccp(m_center.x + offset.x * s_keyStep, m_center.y + offset.y * s_keyStep);
        Button* button =
            makeGameButton("kuangbg.png", key, at, this, toucheventselector(HelloWorld_YouStupid::onKey));
        button->setScale(s_keyScale);
        button->setTitleColor(ccc3(255, 255, 255));
        if (key == kKeypadUndo)
            setButtonTitle(button, "undo", NULL, 40);
        else
            setButtonTitle(button, numberText(key).c_str(), NULL, 80);
        widgets->addWidget(button);
    }

    // NOTE: the question boxes carry the tags 10 to 12 but take no presses: the first operand's tag is
    // the undo key's, and a box that undid the answer would only confuse.
    const float rowY = top - 150;
    m_firstBox = makeQuestionBox(widgets, "kuangbg2.png", ccp(m_origin.x + 150, rowY), 60);
    m_firstBox->setTag(10);
    m_operatorBox = makeQuestionBox(widgets, "stage_hole.png", ccp(m_origin.x + 250, rowY), 100);
    m_secondBox = makeQuestionBox(widgets, "kuangbg2.png", ccp(m_origin.x + 350, rowY), 60);
    m_secondBox->setTag(11);
    Label* equals = Label::create();
    equals->setText("=");
    equals->setFontSize(80);
    equals->setColor(s_questionColor);
    equals->setPosition(ccp(m_origin.x + 450, rowY));
    widgets->addWidget(equals);
    m_answerBox = makeQuestionBox(widgets, "kuangbg2.png", ccp(m_origin.x + 550, rowY), 60);
    m_answerBox->setTag(12);

    m_scoreLabel = CCLabelBMFont::create("0", "stagelabel.fnt");
    m_scoreLabel->setPosition(ccp(m_origin.x + m_visibleSize.width - 60, top - 50));
    m_scoreLabel->setScale(0.5f);
    addChild(m_scoreLabel, 50);

    // The gauge is anchored at its left end, and the bar inside it is anchored at its lower-left
    // corner. Scaling the bar in x therefore shrinks it toward the left.
    CCSprite* gauge = makeGameSprite("gauge.png");
    gauge->setAnchorPoint(ccp(0, 0.5f));
    gauge->setPosition(ccp(m_origin.x + 50, top - 50));
    addChild(gauge, 2);
    m_timeBar = makeGameSprite("inside_gauge.png");
    m_timeBar->setFlipX(true);
    m_timeBar->setAnchorPoint(ccp(0, 0));
    m_timeBar->setPosition(ccp(20, 20));
    gauge->addChild(m_timeBar);

    m_score = 0;
    m_isOver = false;
    // The first question is asked at once. The argument exists only because newQuestion doubles as
    // a schedule selector.
    newQuestion(0);
    scheduleUpdate();
    showBanner();
    trackEvent("startGame");
    return true;
}

// ------------------------------------------------------------------------------------------------

void HelloWorld_YouStupid::newQuestion(float) {
    // The first operand is drawn between 1 and 50. For subtraction, the second is drawn between 1
    // and the first.
    const int a = (int)randomBetween(1, 50);
    // NOTE: the coin compares with half the generator's range, whatever RAND_MAX the C library has.
    const bool addition = rand() / ((double)RAND_MAX + 1) < 0.5;
    const int b = addition ? (int)randomBetween(1, 50) : (int)randomBetween(1, (float)a);
    askQuestion(a, addition ? 1 : 2, b);
}

void HelloWorld_YouStupid::askQuestion(int a, int operation, int b) {
    m_operandA = a;
    m_operation = operation;
    m_operandB = b;
    // The minus sign, not the hyphen: it stands at the height of "+", in the middle of its circle.
    m_operatorBox->setTitleText(operation == 1 ? "+" : "\u2212");
    m_firstBox->setTitleText(numberText(m_operandA));
    m_secondBox->setTitleText(numberText(m_operandB));
    // Each question starts clean: no typed digits, an empty answer box, a full timer, and open
    // keys.
    m_digits.clear();
    m_answerBox->setTitleText("");
    m_timeLeft = s_questionTime;
    m_timeBar->setScaleX(1);
    m_isOver = false;
}

void HelloWorld_YouStupid::onKey(CCObject* sender, TouchEventType type) {
    // Only the start of a touch counts. Presses are ignored after the end and during the pause
    // after a right answer.
    if (m_isOver || type != TOUCH_EVENT_BEGAN)
        return;
    CCNode* key = dynamic_cast<CCNode*>(sender);
    // A sender that is not a node gets tag -1, which lands in the final branch and returns.
    const int tag = key ? key->getTag() : -1;
    if (tag >= 0 && tag <= 9) {
        // NOTE: a fourth digit could never be right and would only grow the number towards overflow.
        if (m_digits.size() >= s_maxDigits)
            return;
        m_digits.push_back(tag);
    } else if (tag == kKeypadUndo) {
        if (m_digits.empty())
            return;
        m_digits.pop_back();
    } else {
        return;
    }

    // The text is rebuilt from the digit list on every press, so undo and typing stay in step.
    std::string text;
    for (int digit : m_digits)
        text += (char)('0' + digit);
    m_answerBox->setTitleText(text);
    // The check runs after every press, undo included. For 12 + 30, typing 4 gives 4, no match;
    // typing 2 gives 42, which matches and scores.
    if (typedValue(m_digits) == getResult()) {
        addScore();
        // Freezing here stops update from draining the timer while the next question is pending.
        m_isOver = true;
        scheduleOnce(schedule_selector(HelloWorld_YouStupid::newQuestion), s_nextQuestionDelay);
    }
}

void HelloWorld_YouStupid::addScore() {
    playGameEffect("point.mp3");
    ++m_score;
    setLabelNumber(m_scoreLabel, m_score);
}

void HelloWorld_YouStupid::update(float dt) {
    if (m_isOver)
        return;
    m_timeLeft -= dt;
    // For example, after 1.5 s the bar is at half width.
    m_timeBar->setScaleX(m_timeLeft / s_questionTime);
    if (m_timeLeft <= 0)
        endGame();
}

// ------------------------------------------------------------------------------------------------

void HelloWorld_YouStupid::endGame() {
    // The game is marked ended before the delayed panel appears.
    markGameEnded(this);
    trackEvent("endGame");
    m_isOver = true;
    playGameEffect("die1.mp3");
    // The closing sound gets 0.2 s before the panel covers the screen.
    scheduleOnce(schedule_selector(HelloWorld_YouStupid::delayedGameOver), s_endDelay);
}

void HelloWorld_YouStupid::delayedGameOver(float) {
    showGameOver(NULL);
}

void HelloWorld_YouStupid::showGameOver(CCObject*) {
    GameOverLayer::showOn(this, m_gameId, false, (float)m_score, s_panelZOrder);
}

// ------------------------------------------------------------------------------------------------

void registerKeypadArithmetic() {
    GameRecord record;
    record.gameId = s_gameId;
    record.name = "keypad arithmetic";
    // The second argument is not used by this game.
    record.makeScene = [](int gameId, int) { return HelloWorld_YouStupid::scene(gameId); };
    record.designSize = CCSize(640, 960);
    record.policy = kResolutionFixedWidth;
    // Lists stagelabel.png alongside stagelabel.fnt, the bitmap font used by the score label.
    record.requiredFiles = {"kuangbg.png",      "kuangbg2.png",   "stage_hole.png", "blue1.png",
                            "gray1.png",        "green1.png",     "yellow1.png",    "gauge.png",
                            "inside_gauge.png", "stagelabel.png", "stagelabel.fnt"};
    registerGame(record);
}
