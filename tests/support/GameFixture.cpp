#include "tests/support/GameFixture.h"

#include "games/GameList.h"
#include "shell/GameAnimations.h"
#include "shell/GameRegistry.h"
#include "shell/GameSkeleton.h"
#include "shell/GameTables.h"

USING_NS_CC;

namespace onetap_test {

namespace {
std::vector<std::string> s_effectsPlayed; // filled by the skeleton's effect listener

void recordEffect(const char* file) {
    s_effectsPlayed.push_back(file ? file : "");
}
} // namespace

void GameFixture::SetUp() {
    HeadlessFixture::SetUp();
    fillGameTables();
    registerAllGames();
    runGameLaunchSteps(); // the pin game's level list from the shipped resources
    loadGameAnimations(); // as the launch does, before any game starts
    m_recorder = std::make_unique<PlatformRecorder>();
    GameOverLayer::setGameOverCount(0);
    s_effectsPlayed.clear();
    setGameEffectListener(&recordEffect);
    setRandomSeedOverride(1); // every game replays the same draws unless a test seeds otherwise
}

void GameFixture::TearDown() {
    setGameEffectListener(NULL);
    clearRandomSeedOverride();
    HeadlessFixture::TearDown();
    m_recorder.reset();
}

CCLayer* GameFixture::startGame(int gameId, int level) {
    const GameRecord* record = findGame(gameId);
    if (!record)
        return NULL;
    CCScene* scene = makeGameScene(*record, level);
    if (!scene)
        return NULL;
    if (director()->getRunningScene())
        director()->replaceScene(scene);
    else
        director()->runWithScene(scene);
    stepFrames(1);
    return gameLayer();
}

CCLayer* GameFixture::gameLayer() const {
    CCScene* scene = director()->getRunningScene();
    CCArray* children = scene ? scene->getChildren() : NULL;
    return children && children->count() > 0 ? dynamic_cast<CCLayer*>(children->objectAtIndex(0)) : NULL;
}

bool GameFixture::runUntil(const std::function<bool()>& done, int maxFrames, float dt) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        stepFrames(1, dt);
        if (done())
            return true;
    }
    return false;
}

bool GameFixture::runUntilPanel(int maxFrames, float dt) {
    return runUntil([this]() { return panel() != NULL; }, maxFrames, dt);
}

GameOverLayer* GameFixture::panel() const {
    return GameOverLayer::findIn(director()->getRunningScene());
}

PanelSeen GameFixture::panelSeen() const {
    PanelSeen seen;
    if (GameOverLayer* shown = panel()) {
        seen.shown = true;
        seen.gameId = shown->getGameId();
        seen.failed = shown->isFailed();
        seen.score = shown->getScore();
    }
    return seen;
}

int GameFixture::storedBest(int gameId) const {
    const char* key = gameId >= 0 && gameId < kGameIdSlots ? g_maxLevelKeys[gameId] : NULL;
    return key ? CCUserDefault::sharedUserDefault()->getIntegerForKey(key, 0) : 0;
}

const std::vector<std::string>& GameFixture::effectsPlayed() const {
    return s_effectsPlayed;
}

bool GameFixture::touchClaimedBy(CCTouchDelegate* game, float x, float y) {
    CCTouch* touch = new CCTouch();
    const CCPoint view = director()->convertToUI(ccp(x, y));
    touch->setTouchInfo(0, view.x, view.y);
    const bool claimed = game->ccTouchBegan(touch, NULL);
    touch->release();
    return claimed;
}

int GameFixture::effectCount(const char* file) const {
    int count = 0;
    for (const std::string& played : s_effectsPlayed)
        count += played == file ? 1 : 0;
    return count;
}

} // namespace onetap_test
