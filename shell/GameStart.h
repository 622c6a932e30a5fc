// The start screen: the first scene of the run and the bottom of the scene stack. A countdown from 6,
// then one start button that opens the pin game at the level after the best level won so far (or the
// rate-to-unlock prompt first, when the configuration asks for it).
#ifndef ONETAP_SHELL_GAMESTART_H
#define ONETAP_SHELL_GAMESTART_H

#include <string>
#include <vector>

#include "cocos2d.h"
#include "cocos-ext.h"

#include "shell/PressGuard.h"

/** The game id of the last pressed start-screen button (its tag); the platform routes picked photos by it. */
extern int g_currentGameId;

class GameStart : public cocos2d::CCLayer {
public:
    /** The start button's tag (also the value it writes to g_currentGameId). */
    static const int kStartButtonTag = 10;
    /** The countdown's first value: the button shows one second after 0, 7 s after entering. */
    static const int kCountdownStart = 6;

    /** A new scene holding a new start screen. */
    static cocos2d::CCScene* scene();
    /** A new start screen, initialised and autoreleased; NULL when init fails. */
    static GameStart* create();
    /** The image files the start screen is built from (its background and its start button): a
     *  launch without them would show a screen with no way into the games. */
    static const std::vector<std::string>& requiredResources();

    virtual bool init();
    /** Sets 640 x 960 no-border, every time the screen is entered, and frees the start button. */
    virtual void onEnter();

    /** The two handlers of the unlock prompt (the message box's shared handling). */
    void onMessageBoxOk(cocos2d::CCObject* sender);
    void onMessageBoxCancel(cocos2d::CCObject* sender);

    // ---- read-only views for tests and the autoplay runner
    int getCountdown() const { return m_countdown; }
    cocos2d::ui::Label* getCountdownLabel() const { return m_countdownLabel; }
    /** The start button once the countdown has run out, else NULL. */
    cocos2d::ui::Button* getStartButton() const { return m_startButton; }

protected:
    /** Every second: 6, 5, ... 0, then the start button in the label's place. */
    void tickCountdown(float dt);
    /** Acts on the press only; opens the pin game or the unlock prompt. */
    void onStartButton(cocos2d::CCObject* sender, cocos2d::ui::TouchEventType type);
    /**
     * Pushes the start screen's game (the pin game) at the level its record gives; false (logged) when
     * there is no such game or no level to open.
     */
    bool startStartScreenGame();

    cocos2d::CCPoint m_origin;                    // visible origin
    cocos2d::CCSize m_visibleSize;                // visible size
    cocos2d::ui::TouchGroup* m_touchGroup = NULL; // the countdown label and the start button
    int m_countdown = 0;                          // 6 at init, down to -1
    cocos2d::ui::Label* m_countdownLabel = NULL;  // shows m_countdown
    cocos2d::ui::Button* m_startButton = NULL;    // made when the countdown runs out
    PressGuard m_pressGuard;                      // one press acts until the screen can act again
};

#endif
