// The platform runner's record in the game registry. Its run cycles come from the shared runners'
// sheet (shell/GameAnimations.h), loaded when the game opens.
#include "cocos2d.h"
#include "games/treedash/HelloWorld_Treedash.h"
#include "shell/GameRegistry.h"

USING_NS_CC;

void registerTreedashGame() {
    GameRecord record;
    record.gameId = kTreedashGameId;
    record.name = "platform runner";
    record.makeScene = &HelloWorld_Treedash::scene;
    record.designSize = CCSize(640, 960);
    record.policy = kResolutionNoBorder;
    record.animationSheets = {"runners.plist"};
    record.requiredFiles = {"white.png",     "red.png",           "green.png",      "blue.png",
                            "yellow.png",    "stagelabel.png",    "stagelabel.fnt", "runners.png",
                            "runners.plist", "runners_anim.plist"};
    registerGame(record);
}
