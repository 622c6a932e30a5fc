// Keypad arithmetic (game id 18): a + b or a - b stands in a row of boxes; the player types the result
// on a keypad within 3 s. A right value scores and brings the next question 0.2 s later; the game ends
// when the time of a question runs out.
#ifndef ONETAP_GAMES_KEYPAD_HELLOWORLD_YOUSTUPID_H
#define ONETAP_GAMES_KEYPAD_HELLOWORLD_YOUSTUPID_H

#include <string>
#include <vector>

#include "cocos2d.h"
#include "cocos-ext.h"

/** Tags of the keypad: 0 to 9 type a digit, kKeypadUndo removes the last one. */
constexpr int kKeypadUndo = 10;

class HelloWorld_YouStupid : public cocos2d::CCLayer {
public:
    HelloWorld_YouStupid() = default;
    virtual ~HelloWorld_YouStupid() = default;

    /** A scene with a new game (the skeleton's factory). */
    static cocos2d::CCScene* scene(int gameId);

    virtual void update(float dt);

    using cocos2d::CCLayer::init;
    /** The background, the keypad, the question row, the score and the gauge; the first question. */
    virtual bool init(int gameId);

    /** Listener of the keypad: acts on the press (digits, undo, then the check). */
    void onKey(cocos2d::CCObject* sender, cocos2d::ui::TouchEventType type);

    /**
     * Asks a + b (operation 1) or a − b (operation 2): the question row, an empty answer, a full 3 s,
     * keypad and timer running.
     */
    void askQuestion(int a, int operation, int b);

    /** The value the typed digits spell in decimal (0 for none). */
    static int typedValue(const std::vector<int>& digits);

    // ---- read-only views for tests and the autoplay runner
    bool isOver() const { return m_isOver; }
    int getScore() const { return m_score; }
    int getOperandA() const { return m_operandA; }
    int getOperandB() const { return m_operandB; }
    int getOperation() const { return m_operation; }
    /** The right value of the current question. */
    int getResult() const;
    float getTimeLeft() const { return m_timeLeft; }
    const std::vector<int>& getDigits() const { return m_digits; }
    std::string getAnswerText() const;
    std::string getFirstBoxText() const;
    cocos2d::ui::Button* getOperatorBox() const { return m_operatorBox; }
    cocos2d::CCSprite* getTimeBar() const { return m_timeBar; }

protected:
    /** Draws the next question (a from 1 to 50; a fair coin; b up to 50, or up to a) and asks it. */
    void newQuestion(float dt);
    void addScore();
    void endGame();
    void delayedGameOver(float dt);
    void showGameOver(cocos2d::CCObject* sender);

    // ---- skeleton
    int m_gameId = 0;
    cocos2d::CCPoint m_origin;     // visible origin
    cocos2d::CCSize m_visibleSize; // visible size
    cocos2d::CCPoint m_center;     // centre of the visible area
    bool m_isOver = false;         // waiting for the next question, or ended: keypad and timer rest
    int m_score = 0;               // questions answered
    cocos2d::CCLabelBMFont* m_scoreLabel = NULL;

    // ---- nodes on screen
    cocos2d::CCSprite* m_timeBar = NULL;       // x scale = time left / time for one question
    cocos2d::ui::Button* m_firstBox = NULL;    // a
    cocos2d::ui::Button* m_operatorBox = NULL; // "+", or the minus sign (centred as "+" is)
    cocos2d::ui::Button* m_secondBox = NULL;   // b
    cocos2d::ui::Button* m_answerBox = NULL;   // the typed digits

    // ---- state of play
    int m_operandA = 0;
    int m_operandB = 0;
    int m_operation = 1;       // 1 addition, 2 subtraction
    std::vector<int> m_digits; // typed for this question, in typing order
    float m_timeLeft = 0;      // seconds left for this question
};

/** Registers keypad arithmetic (called from the list of games). */
void registerKeypadArithmetic();

#endif
