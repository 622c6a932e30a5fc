// The worm game's record in the game registry.
#include "cocos2d.h"
#include "games/wormel/HelloWorld_Wormel.h"
#include "shell/GameRegistry.h"

USING_NS_CC;

void registerWormelGame() {
    GameRecord record;
    record.gameId = 19;
    record.name = "worm across logs";
    record.makeScene = &HelloWorld_Wormel::scene;
    record.designSize = CCSize(640, 960);
    record.policy = kResolutionFixedWidth;
    registerGame(record);
}
