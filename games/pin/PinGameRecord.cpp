#include "games/pin/PinGameRecord.h"

#include "cocos2d.h"
#include "games/pin/AALevels.h"
#include "games/pin/HelloWorld_AA.h"
#include "shell/Config.h"
#include "shell/GameOverLayer.h"
#include "shell/GameRegistry.h"
#include "shell/GameTables.h"

USING_NS_CC;

int startLevelFor(int storedBest, int levelCount) {
    if (levelCount <= 0)
        return 0;
    // NOTE: widened so that a stored INT_MAX cannot overflow; a negative "next level" counts as past
    // the end, as an unsigned comparison would have it.
    const long long next = static_cast<long long>(storedBest) + 1;
    if (next == 0)
        return 1;
    if (next < 0 || next > levelCount)
        return levelCount;
    return static_cast<int>(next);
}

namespace {
int startScreenLevel() {
    const char* bestKey = g_maxLevelKeys[kPinGameId];
    const int storedBest = bestKey ? CCUserDefault::sharedUserDefault()->getIntegerForKey(bestKey) : 0;
    return startLevelFor(storedBest, aaLevelCount());
}

void loadLevelList() {
    loadAALevels("aalevels.plist");
}
} // namespace

void replayPinGame(GameOverLayer& panel) {
    const int count = aaLevelCount();
    if (count <= 0) {
        CCLOG("GameOverLayer: the pin game has no levels");
        return;
    }
    // NOTE: the level comes back from the game as its score; anything outside 1 .. count is brought
    // back into the list rather than handed to the game.
    const int score = panel.getScore();
    const int played = score < 1 ? 1 : (score > count ? count : score);
    const bool lastLevelAgain = !panel.isFailed() && played == count;
    const int target = (panel.isFailed() || lastLevelAgain) ? played : played + 1;

    if (!lastLevelAgain && target == kPinUnlockLevel && g_configUnlock != 0 &&
        !CCUserDefault::sharedUserDefault()->getBoolForKey(g_keyHasRate)) {
        panel.openUnlockPrompt();
        return;
    }
    if (!aaLevelAt(target)) {
        CCLOG("GameOverLayer: pin level %d is not in the list", target);
        return;
    }
    panel.startGame(target);
}

void registerPinGame() {
    GameRecord record;
    record.gameId = kPinGameId;
    record.name = "pin game";
    record.makeScene = &HelloWorld_AA::scene;
    record.designSize = CCSize(750, 1334);
    record.policy = kResolutionNoBorder;
    record.replayCaptionKey = "aanext";
    record.failedReplayCaptionKey = "aaretry";
    record.replayRule = &replayPinGame;
    record.startScreenLevel = &startScreenLevel;
    record.launchStep = &loadLevelList;
    record.exitStep = &freeAALevels;
    record.requiredFiles = {"aalevels.plist", "tavrobg2.png", "tavro_bigCircle.png", "tavroball.png",
                            "tavroline.png"};
    registerGame(record);
}
