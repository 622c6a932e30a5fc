// The fixture every game's test starts from: the headless engine, every game registered, the platform
// recorded, and a game started by id through the registry the way the panel's replay starts it.
#ifndef ONETAP_TESTS_SUPPORT_GAMEFIXTURE_H
#define ONETAP_TESTS_SUPPORT_GAMEFIXTURE_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "shell/GameOverLayer.h"
#include "shell/GameRegistry.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/PlatformRecorder.h"

namespace onetap_test {

/** What the result panel of a finished game was given. */
struct PanelSeen {
    bool shown = false;
    int gameId = 0;
    bool failed = false;
    int score = 0;
};

/** The id of every game the list registers, in order (registers them all). */
std::vector<int> registeredGameIds();

/**
 * A game's test: every game registered, the launch's level list and animations loaded, the platform
 * and the games' sounds recorded, and the games' random draws seeded with 1 (setRandomSeedOverride)
 * until TearDown.
 */
class GameFixture : public HeadlessFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    /**
     * Starts the registered game as the running scene (its record's design resolution, then its scene
     * factory with level) and runs one frame so that it has entered. Returns the game's layer (the
     * scene's first child), or NULL when the id has no game.
     */
    cocos2d::CCLayer* startGame(int gameId, int level = 0);
    /** The same, cast to the game's class (NULL when the layer is of another class). */
    template <class Game> Game* startGameAs(int gameId, int level = 0) {
        return dynamic_cast<Game*>(startGame(gameId, level));
    }

    /** The running scene's game layer (its first child), or NULL. */
    cocos2d::CCLayer* gameLayer() const;

    /** Steps frames until done() holds (checked after each frame) or maxFrames ran; true when it held. */
    bool runUntil(const std::function<bool()>& done, int maxFrames, float dt = 1.0f / 60);
    /** Steps frames until the result panel is up; true when it came within maxFrames. */
    bool runUntilPanel(int maxFrames, float dt = 1.0f / 60);
    /**
     * Plays the running game as a careless player would, seeded with the game id, until its result
     * panel is up or maxFrames ran: random taps, random fingers held in a several-touch game, drags
     * aimed as the record says in a game played by dragging. True when the panel came.
     */
    bool monkeyPlayUntilPanel(const GameRecord& record, int maxFrames);

    /** The result panel of the running scene, or NULL. */
    GameOverLayer* panel() const;
    /** What the running scene's panel was given (shown false without one). */
    PanelSeen panelSeen() const;
    /** The stored best result of a game id (its g_maxLevelKeys key), 0 when none. */
    int storedBest(int gameId) const;

    PlatformRecorder& platform() { return *m_recorder; }

    /** Every sound effect the games played since SetUp, in order (file names). */
    const std::vector<std::string>& effectsPlayed() const;
    /** How often the effect of this file was played since SetUp. */
    int effectCount(const char* file) const;

    /** Hands a touch at design point (x, y) straight to the game's ccTouchBegan: whether it is claimed. */
    bool touchClaimedBy(cocos2d::CCTouchDelegate* game, float x, float y);

private:
    std::unique_ptr<PlatformRecorder> m_recorder;
};

} // namespace onetap_test

#endif
