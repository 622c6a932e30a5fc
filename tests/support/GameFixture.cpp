/*
 * Implements GameFixture. SetUp fills the game tables, registers the games, runs the launch steps,
 * creates a recorder, zeroes the game-over count, installs a listener that appends played effects
 * to a file-level list, and fixes the random seed. TearDown removes the listener and the seed
 * override. Tests start a game by id and step frames with runUntil until a predicate holds, most
 * often that the game-over panel found by GameOverLayer::findIn is shown. monkeyPlayUntilPanel
 * feeds random drags, taps or multi-finger holds, seeded from the game id, so each game's random
 * play repeats from run to run.
 */
#include "tests/support/GameFixture.h"

#include <random>

#include "games/GameList.h"
#include "shell/GameRegistry.h"
#include "shell/GameSkeleton.h"
#include "shell/GameTables.h"

USING_NS_CC;

namespace onetap_test {

namespace {
// A single-touch game gets a tap on 8% of frames. Each finger of a several-touch game presses on
// 4% of its idle frames.
const double s_monkeyTapChance = 0.08; // per frame
const double s_monkeyDragChance = 0.5; // per frame without a drag, in games played by dragging
const int s_monkeyDragFrames = 4;      // a monkey's drag: press, moves over these frames, release

// The list is cleared in each SetUp. effectsPlayed and effectCount read it.
std::vector<std::string> s_effectsPlayed; // filled by the skeleton's effect listener

void recordEffect(const char* file) {
    // A null file is stored as an empty string, so every call adds exactly one entry.
    s_effectsPlayed.push_back(file ? file : "");
}
} // namespace

std::vector<int> registeredGameIds() {
    // All games are registered first, so the list is filled even when this is called outside the
    // fixture.
    registerAllGames();
    std::vector<int> ids;
    for (const GameRecord& record : registeredGames())
        ids.push_back(record.gameId);
    return ids;
}

void GameFixture::SetUp() {
    HeadlessFixture::SetUp();
    fillGameTables();
    registerAllGames();
    runGameLaunchSteps(); // the pin game's level list from the shipped resources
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
    // NULL is returned when the id is not registered or its record makes no scene.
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
    // The game's layer is taken as the running scene's first child. NULL comes back when there is
    // no scene, no child, or the child is not a CCLayer.
    return children && children->count() > 0 ? dynamic_cast<CCLayer*>(children->objectAtIndex(0)) : NULL;
}

bool GameFixture::runUntil(const std::function<bool()>& done, int maxFrames, float dt) {
    // done is checked only after each step, so the loop always runs at least one frame. It returns
    // false after maxFrames steps, and at once when maxFrames is 0 or less.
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

bool GameFixture::monkeyPlayUntilPanel(const GameRecord& record, int maxFrames) {
    // The generator is seeded with the game id, so the same game gets the same input every run.
    std::mt19937 random(record.gameId);
    std::uniform_real_distribution<float> unit(0, 1);
    int heldFrames[3] = {0, 0, 0}; // frames left for each finger of a several-touch game
    int dragStep = -1;             // frames into the drag under way, -1 without one
    CCPoint dragFrom, dragTo;
    CCPoint heldAt[3];
    // Points are drawn uniformly over the visible rectangle, in design coordinates.
    const auto randomPoint = [&]() {
        const CCPoint origin = director()->getVisibleOrigin();
        const CCSize size = director()->getVisibleSize();
        return ccp(origin.x + unit(random) * size.width, origin.y + unit(random) * size.height);
    };

    return runUntil(
        [&]() {
            if (record.monkeyDrag) {
                // Games played by dragging: drags aimed as the game's record says a careless player would.
                if (dragStep >= 0) {
                    // dragStep goes from 1 to 4, and the finger moves to dragStep/4 of the way.
                    // Frame 1 is at 25%, and frame 4 reaches dragTo, where the touch is released.
                    const CCPoint at =
                        ccpLerp(dragFrom, dragTo, static_cast<float>(++dragStep) / s_monkeyDragFrames);
                    touchMove(0, at.x, at.y);
                    if (dragStep == s_monkeyDragFrames) {
                        touchUp(0, at.x, at.y);
                        dragStep = -1;
                    }
                } else if (unit(random) < s_monkeyDragChance) {
                    const float choice = unit(random), target = unit(random);
                    // choice and target go to the record's monkeyDrag. When it returns false,
                    // nothing is pressed on this frame.
                    if (record.monkeyDrag(gameLayer(), choice, target, dragFrom, dragTo)) {
                        touchDown(0, dragFrom.x, dragFrom.y);
                        dragStep = 0;
                    }
                }
            } else if (!record.severalTouches) {
                if (unit(random) < s_monkeyTapChance) {
                    const CCPoint point = randomPoint();
                    tap(point.x, point.y);
                }
            } else {
                for (int finger = 0; finger < 3; ++finger) {
                    // A held finger counts down and lifts when its count reaches 0. An idle finger
                    // may press at a random point for 1 to 40 frames. A finger that lifts on this
                    // frame cannot press again until the next one.
                    if (heldFrames[finger] > 0 && --heldFrames[finger] == 0)
                        touchUp(finger, heldAt[finger].x, heldAt[finger].y);
                    else if (heldFrames[finger] == 0 && unit(random) < s_monkeyTapChance / 2) {
                        heldAt[finger] = randomPoint();
                        heldFrames[finger] = 1 + static_cast<int>(unit(random) * 40);
                        touchDown(finger, heldAt[finger].x, heldAt[finger].y);
                    }
                }
            }
            return panel() != NULL;
        },
        maxFrames);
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
    // The key lookup only covers ids from 0 to kGameIdSlots - 1. An id outside that range, or one
    // with a NULL key, reads as 0, and so does a key that was never stored.
    const char* key = gameId >= 0 && gameId < kGameIdSlots ? g_maxLevelKeys[gameId] : NULL;
    return key ? CCUserDefault::sharedUserDefault()->getIntegerForKey(key, 0) : 0;
}

const std::vector<std::string>& GameFixture::effectsPlayed() const {
    return s_effectsPlayed;
}

bool GameFixture::touchClaimedBy(CCTouchDelegate* game, float x, float y) {
    CCTouch* touch = new CCTouch();
    // The design point is converted to UI coordinates, as a real touch would carry. ccTouchBegan
    // is called directly on the delegate, with no dispatcher in between, and its answer is
    // returned.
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
