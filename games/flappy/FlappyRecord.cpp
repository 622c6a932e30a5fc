// The flappy circle's record in the game registry.
#include "cocos2d.h"
#include "games/flappy/HelloWorld6.h"
#include "shell/GameRegistry.h"

USING_NS_CC;

void registerFlappyGame() {
    GameRecord record;
    record.gameId = 10;
    record.name = "flappy circle";
    record.makeScene = &HelloWorld6::scene;
    record.designSize = CCSize(640, 960);
    record.policy = kResolutionNoBorder;
    registerGame(record);
}
