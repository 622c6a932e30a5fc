// The result panel that closes every game but the face-age game: score, best, replay, share, rate.
#ifndef ONETAP_SHELL_GAMEOVERLAYER_H
#define ONETAP_SHELL_GAMEOVERLAYER_H

#include <string>
#include <vector>

#include "cocos2d.h"
#include "cocos-ext.h"

#include "shell/PressGuard.h"

/** Tags of the panel's buttons; the listener acts by tag. */
enum GameOverButtonTag {
    kGameOverHomeButton = 1,        // prepared, not shown
    kGameOverLeaderboardButton = 2, // prepared, not shown
    kGameOverRateButton = 3,
    kGameOverReplayButton = 4,
    kGameOverShareButton = 5,
    kGameOverRecommendButton = 100, // + the recommended app's index (0 or 1)
};

/**
 * A black layer at alpha 200 over the ended game with the game's title, the score and the best result
 * (or the failure text), and the buttons: replay (or the pin game's next level), share, rate, and on
 * some game overs a recommended app. It counts the game overs of the run, which pace the rate prompt
 * (every g_ratePromptInterval-th), the share prompt (every g_sharePromptInterval-th), the recommended
 * app (every g_recommendInterval-th) and the full-screen advertisement (the first, then every
 * g_configAdTimes-th).
 *
 * Games show it with showOn, which refuses a second panel on the same game layer, so an end reached
 * twice in one frame still counts and shows once.
 */
class GameOverLayer : public cocos2d::CCLayerColor {
public:
    /**
     * The one way a game shows the panel: makes it, initialises it and adds it to gameLayer at zOrder.
     * Returns NULL (and counts nothing) when gameLayer already holds a panel or is NULL.
     */
    static GameOverLayer* showOn(cocos2d::CCNode* gameLayer, int gameId, bool failed, float score,
                                 int zOrder = 100);

    /** Every image the panel draws with: its frame and its buttons. */
    static const std::vector<std::string>& images();
    /** Starts decoding the panel's images, while the game plays (see ImagePrefetch.h). */
    static void prefetchImages();

    /** The panel in node's tree (depth first), or NULL. */
    static GameOverLayer* findIn(cocos2d::CCNode* node);

    GameOverLayer();
    virtual ~GameOverLayer();

    /** The layer's own onEnter, then a full-screen advertisement on the paced game overs. */
    virtual void onEnter() override;

    using cocos2d::CCLayerColor::init;
    /**
     * Counts the game over and builds the panel (design resolution 640 x 960 no-border over the ended
     * game); a lost game shows the failure text and leaves the best result alone. May open the rate or
     * the share prompt. A second init of the same panel is refused (false, nothing counted).
     */
    virtual bool init(int gameId, bool failed, float score);

    /**
     * The best result after this game, stored under the game's g_maxLevelKeys key when it improves:
     * games whose record says lowestWins keep the lowest result (a stored value below 1 means none yet),
     * every other id the highest. Not flushed. Without a key nothing is stored and score is returned.
     */
    float updateBest(float score);

    /** Listener of every button: acts on the press only (see the button tags). */
    void onButton(cocos2d::CCObject* sender, cocos2d::ui::TouchEventType type);
    /** The same game again at level (a game's replay rule passes its next level). */
    void startGame(int level);
    /** The rate-to-unlock prompt over the panel; the panel takes no press until it closes. */
    void openUnlockPrompt();

    /** Handlers of the prompts the panel opens. */
    void onMessageBoxOk(cocos2d::CCObject* sender);
    void onMessageBoxCancel(cocos2d::CCObject* sender);

    int getGameId() const { return m_gameId; }
    bool isFailed() const { return m_failed; }
    int getScore() const { return m_score; }
    /** The prepared, never shown home and leaderboard buttons (held by the panel). */
    cocos2d::ui::Button* getHomeButton() const { return m_homeButton; }
    cocos2d::ui::Button* getLeaderboardButton() const { return m_leaderboardButton; }

    /** Game overs counted in this run. */
    static int getGameOverCount();
    /** Test hook: sets the count, so that the next panel counts count + 1. */
    static void setGameOverCount(int count);

private:
    void addButtons(cocos2d::ui::TouchGroup* group, float centerX);
    void addRecommendButton(cocos2d::ui::TouchGroup* group, float centerX);
    void prepareHiddenButtons(float centerX);
    void openPrompts();
    /** Replay (tag 4): the game's own replay rule, or the same game again. */
    void replayOrNext();

    cocos2d::CCPoint m_origin;                // visible origin at init
    cocos2d::CCSize m_visibleSize;            // visible size at init
    int m_gameId;                             // the game that ended
    bool m_failed;                            // the game was lost
    int m_score;                              // its score (the pin game: the level played)
    bool m_initialised;                       // init ran once
    PressGuard m_pressGuard;                  // a scene change or a prompt is under way
    cocos2d::ui::Button* m_homeButton;        // retained, not in the tree
    cocos2d::ui::Button* m_leaderboardButton; // retained, not in the tree
};

#endif
