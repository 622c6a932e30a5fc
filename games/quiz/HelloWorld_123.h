// The number quiz (game id 17): a formula of two to four numbers ends in "=?", and one of three buttons
// 1, 2 and 3 names its value. A right press scores, brings the next formula and refills the 1.8 s bar;
// a wrong press or an empty bar ends the game. Formulas grow longer as the score rises.
#ifndef ONETAP_GAMES_QUIZ_HELLOWORLD_123_H
#define ONETAP_GAMES_QUIZ_HELLOWORLD_123_H

#include <string>

#include "cocos2d.h"
#include "cocos-ext.h"

class HelloWorld_123 : public cocos2d::CCLayer {
public:
    HelloWorld_123() = default;
    virtual ~HelloWorld_123() = default;

    /** A scene with a new quiz (the skeleton's factory). */
    static cocos2d::CCScene* scene(int gameId);
    /**
     * The registry's factory: the quiz's scene, or NULL (logged) while the two-number pool is empty,
     * since there is then no formula to ask.
     */
    static cocos2d::CCScene* openScene(int gameId, int level);

    virtual void update(float dt);
    virtual void onEnter();
    virtual void onExit();

    using cocos2d::CCLayer::init;
    /** The background, the formula, the three answer buttons, the score, the time gauge, a formula. */
    virtual bool init(int gameId);

    /** Listener of the answer buttons: acts on the press; the first press starts the clock. */
    void onAnswer(cocos2d::CCObject* sender, cocos2d::ui::TouchEventType type);

    /** "-" for -1, "+" for any other operator. */
    static std::string operatorText(int op);

    // ---- read-only views for tests and the autoplay runner
    bool isStarted() const { return m_isStarted; }
    bool isOver() const { return m_isOver; }
    int getScore() const { return m_score; }
    int getAnswer() const { return m_answer; }
    float getTimeLeft() const { return m_timeLeft; }
    std::string getFormulaText() const;
    cocos2d::CCSprite* getTimeBar() const { return m_timeBar; }
    cocos2d::CCLabelAtlas* getScoreLabel() const { return m_scoreLabel; }

protected:
    /** Picks the next formula from the pool for the score and shows it. */
    void makeFormula();
    void addScore();
    void endGame();
    void delayedGameOver(float dt);
    void showGameOver(cocos2d::CCObject* sender);

    // ---- skeleton
    int m_gameId = 0;
    cocos2d::CCPoint m_origin;     // visible origin
    cocos2d::CCSize m_visibleSize; // visible size
    cocos2d::CCPoint m_center;     // centre of the visible area
    bool m_isStarted = false;      // the first press came; the clock runs
    bool m_isOver = false;         // the game has ended; presses and update do nothing
    int m_score = 0;               // right answers
    cocos2d::CCLabelAtlas* m_scoreLabel = NULL;

    // ---- nodes on screen
    cocos2d::ui::Label* m_formulaLabel = NULL; // the formula, ending in "=?"
    cocos2d::CCSprite* m_timeBar = NULL;       // x scale = time left / time for one formula

    // ---- state of play
    int m_answer = 0;     // the tag of the right button for the shown formula
    float m_timeLeft = 0; // seconds left for the shown formula
};

/** Registers the number quiz (called from the list of games). */
void registerNumberQuiz();

#endif
