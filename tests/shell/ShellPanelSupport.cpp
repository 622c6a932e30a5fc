/*
 * Implements the shell tests' helpers. TinyGame keeps file-level counters of the scenes it made
 * and the last level asked for, and its endGame puts GameOverLayer on itself. ShellPanelFixture
 * sets up the registry, a fresh PlatformRecorder, the default config, the game tables, the English
 * texts and zeroed counters before each test. Its tap helpers turn a node's position into world
 * coordinates, and its box lookups scan the running scene's direct children. setGameRecord and
 * restoreGameRecord share a static map holding the first registered record for each id, so every
 * set should be paired with a restore.
 */
#include "tests/shell/ShellPanelSupport.h"

#include <map>

#include "games/GameList.h"
#include "shell/Bridge.h"
#include "shell/Config.h"
#include "shell/GameOverLayer.h"
#include "shell/GameTables.h"
#include "shell/Localization.h"
#include "shell/MyMessageBox.h"

USING_NS_CC;

namespace onetap_test {

namespace {
// These counters are shared by every TinyGame scene. The fixture's SetUp clears them through
// resetCounters.
int s_scenesMade = 0;
int s_lastLevel = 0;
} // namespace

CCPoint worldPositionOf(CCNode* node) {
    CCNode* parent = node->getParent();
    // A node's position is in its parent's space. A node without a parent gets its own position
    // back unchanged.
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

std::vector<std::string> labelTexts(CCNode* root) {
    std::vector<ui::Label*> labels;
    collectNodes<ui::Label>(root, labels);
    std::vector<std::string> texts;
    for (ui::Label* label : labels) {
        texts.push_back(label->getStringValue());
    }
    return texts;
}

// ------------------------------------------------------------------------------------------------ TinyGame

CCScene* TinyGame::scene(int gameId, int level) {
    CCScene* scene = CCScene::create();
    // The layer is autoreleased after init, so the scene's addChild holds the reference that keeps
    // it alive. m_gameId is set after init.
    TinyGame* layer = new TinyGame();
    layer->init();
    layer->autorelease();
    layer->m_gameId = gameId;
    scene->addChild(layer);
    ++s_scenesMade;
    s_lastLevel = level;
    return scene;
}

int TinyGame::scenesMade() {
    return s_scenesMade;
}

int TinyGame::lastLevel() {
    return s_lastLevel;
}

void TinyGame::resetCounters() {
    s_scenesMade = 0;
    s_lastLevel = 0;
}

void TinyGame::endGame(bool failed, float score) {
    // The panel is shown on this layer with the game's id, the failed flag and the score.
    GameOverLayer::showOn(this, m_gameId, failed, score);
}

// ------------------------------------------------------------------------------------------------ fixture

void ShellPanelFixture::SetUp() {
    HeadlessFixture::SetUp();
    registerAllGames();
    m_recorder = new PlatformRecorder();
    resetConfigToDefaults();
    fillGameTables();
    loadLocalizedStrings(kLanguageEnglish);
    GameOverLayer::setGameOverCount(0);
    resetFullScreenAdAlternation();
    TinyGame::resetCounters();
}

void ShellPanelFixture::TearDown() {
    HeadlessFixture::TearDown();
    // The config is reset again after the engine's teardown, so values a test changed do not reach
    // the next fixture.
    resetConfigToDefaults();
    delete m_recorder;
    m_recorder = nullptr;
}

TinyGame* ShellPanelFixture::runTinyGame(int gameId) {
    CCScene* scene = TinyGame::scene(gameId, 0);
    if (director()->getRunningScene()) {
        director()->replaceScene(scene);
    } else {
        director()->runWithScene(scene);
    }
    stepFrames(1);
    // TinyGame::scene adds only the layer, so the scene's first child is the TinyGame.
    return static_cast<TinyGame*>(scene->getChildren()->objectAtIndex(0));
}

void ShellPanelFixture::tapNode(CCNode* node) {
    const CCPoint at = worldPositionOf(node);
    tap(at.x, at.y);
    stepFrames(1);
}

// Only direct children of the running scene that are MyMessageBox are counted. With no running
// scene, the loop is skipped and the count is 0.
int ShellPanelFixture::boxesWithTag(int tag) {
    CCScene* scene = director()->getRunningScene();
    int count = 0;
    CCObject* child = NULL;
    CCARRAY_FOREACH(scene ? scene->getChildren() : NULL, child) {
        MyMessageBox* box = dynamic_cast<MyMessageBox*>(child);
        if (box && box->getTag() == tag) {
            ++count;
        }
    }
    return count;
}

// found is overwritten on each match, so the result is the last matching child in the scene's
// child order.
CCNode* ShellPanelFixture::topBoxWithTag(int tag) {
    CCScene* scene = director()->getRunningScene();
    CCNode* found = NULL;
    CCObject* child = NULL;
    CCARRAY_FOREACH(scene ? scene->getChildren() : NULL, child) {
        MyMessageBox* box = dynamic_cast<MyMessageBox*>(child);
        if (box && box->getTag() == tag) {
            found = box;
        }
    }
    return found;
}

void ShellPanelFixture::pressBoxButton(CCNode* box, bool ok) {
    std::vector<CCMenu*> menus;
    collectNodes<CCMenu>(box, menus);
    // If this assertion fails, it returns from this helper only. The calling test goes on, but it
    // is already marked failed.
    ASSERT_EQ(1u, menus.size());
    // The box's menu holds OK first, then Cancel.
    CCNode* item = static_cast<CCNode*>(menus[0]->getChildren()->objectAtIndex(ok ? 0 : 1));
    tapNode(item);
}

} // namespace onetap_test

namespace onetap_test {

namespace {
/** The records tests replaced, as registered before (absent: the id had no record). */
std::map<int, std::unique_ptr<GameRecord>>& keptRecords() {
    // A nullptr value records that the id had no registered record before the test replaced it.
    static std::map<int, std::unique_ptr<GameRecord>> s_kept;
    return s_kept;
}
} // namespace

void setGameRecord(int gameId, GameRecord record) {
    // Only the first set for an id keeps the old record. Several sets still restore to what was
    // registered before the test, not to an earlier replacement.
    if (!keptRecords().count(gameId)) {
        const GameRecord* registered = findGame(gameId);
        keptRecords()[gameId] = registered ? std::make_unique<GameRecord>(*registered) : nullptr;
    }
    // The record is forced to carry the id it is registered under.
    record.gameId = gameId;
    registerGame(record);
}

void restoreGameRecord(int gameId) {
    const auto it = keptRecords().find(gameId);
    if (it == keptRecords().end())
        return;
    // The restore re-registers the kept copy, or removes the id if it had no record. The entry is
    // then erased, so a later set keeps the record anew.
    if (it->second)
        registerGame(*it->second);
    else
        unregisterGame(gameId);
    keptRecords().erase(it);
}

} // namespace onetap_test
