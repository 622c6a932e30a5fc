// The three-ball turner's record in the game registry: game id 9, 640 x 960 no-border, several touches.
#include "cocos2d.h"
#include "games/duet/HelloWorld_Duet.h"
#include "shell/GameRegistry.h"

USING_NS_CC;

void registerDuetGame() {
    GameRecord record;
    record.gameId = 9;
    record.name = "three-ball turner";
    record.makeScene = [](int gameId, int) { return HelloWorld_Duet::scene(gameId); };
    record.designSize = CCSize(640, 960);
    record.policy = kResolutionNoBorder;
    record.severalTouches = true;
    registerGame(record);
}
