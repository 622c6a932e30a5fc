// Colour match's record: id 8 at 640 x 960 fixed width.
#include "games/matchcolor/HelloWorld_MatchColor.h"
#include "shell/GameRegistry.h"

void registerMatchColorGame() {
    GameRecord record;
    record.gameId = 8;
    record.name = "colour match";
    record.makeScene = &HelloWorld_MatchColor::scene;
    record.designSize = cocos2d::CCSize(640, 960);
    record.policy = cocos2d::kResolutionFixedWidth;
    registerGame(record);
}
