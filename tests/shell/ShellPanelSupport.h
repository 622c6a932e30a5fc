// Shared pieces of the shell's panel, box and bridge tests: a fixture with the shell set up, node
// lookup, taps on real nodes, and a tiny game that ends into the result panel.
#ifndef ONETAP_TESTS_SHELL_SHELLPANELSUPPORT_H
#define ONETAP_TESTS_SHELL_SHELLPANELSUPPORT_H

#include <string>
#include <vector>

#include "cocos2d.h"
#include "cocos-ext.h"

#include "shell/GameRegistry.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/PlatformRecorder.h"

namespace onetap_test {

/** The first node under root (depth first, root included) with the tag whose type is T, or NULL. */
template <typename T> T* findNodeByTag(cocos2d::CCNode* root, int tag) {
    if (!root) {
        return NULL;
    }
    if (root->getTag() == tag) {
        if (T* found = dynamic_cast<T*>(root)) {
            return found;
        }
    }
    cocos2d::CCObject* child = NULL;
    CCARRAY_FOREACH(root->getChildren(), child) {
        if (T* found = findNodeByTag<T>(static_cast<cocos2d::CCNode*>(child), tag)) {
            return found;
        }
    }
    return NULL;
}

/** Every node under root of type T, depth first. */
template <typename T> void collectNodes(cocos2d::CCNode* root, std::vector<T*>& out) {
    if (!root) {
        return;
    }
    if (T* found = dynamic_cast<T*>(root)) {
        out.push_back(found);
    }
    cocos2d::CCObject* child = NULL;
    CCARRAY_FOREACH(root->getChildren(), child) {
        collectNodes<T>(static_cast<cocos2d::CCNode*>(child), out);
    }
}

/** Where the node's anchor point is on screen, in design coordinates. */
cocos2d::CCPoint worldPositionOf(cocos2d::CCNode* node);

/** The texts of every widget label under root. */
std::vector<std::string> labelTexts(cocos2d::CCNode* root);

/**
 * The smallest game: a layer that ends on request into the result panel through the shell's one call,
 * with a scene factory for the replay table. Counts the scenes it made.
 */
class TinyGame : public cocos2d::CCLayer {
public:
    static cocos2d::CCScene* scene(int gameId, int level);
    static int scenesMade();
    static int lastLevel();
    static void resetCounters();

    /** Ends the game: shows the panel on this layer (as a game's end does). */
    void endGame(bool failed, float score);

    int m_gameId = 0;
};

/**
 * Engine fixture with a platform recorder, the configuration at its defaults (again after the test),
 * the game tables filled, the English texts loaded, the game-over count at 0 and the ad alternation
 * reset.
 */
class ShellPanelFixture : public HeadlessFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    /** Runs a tiny game scene (id gameId) and returns its layer once it has entered. */
    TinyGame* runTinyGame(int gameId);
    /** Taps the node's position and runs one frame. */
    void tapNode(cocos2d::CCNode* node);
    /** The running scene's message boxes with this tag. */
    int boxesWithTag(int tag);
    /** The last box with this tag on the running scene, or NULL. */
    cocos2d::CCNode* topBoxWithTag(int tag);
    /** Taps the OK (or Cancel) item of a box and runs one frame. */
    void pressBoxButton(cocos2d::CCNode* box, bool ok);

    PlatformRecorder* m_recorder = nullptr; // made in SetUp
};

/**
 * Replaces the registry's record of a game id for a test (the first replacement keeps the registered
 * record); restoreGameRecord puts the kept record back, or removes the id when it had none.
 */
void setGameRecord(int gameId, GameRecord record);
void restoreGameRecord(int gameId);

} // namespace onetap_test

#endif
