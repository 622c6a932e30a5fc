// The grid trap's record: id 20 at 640 x 1136 no-border; its score is steps, so the lowest wins.
#include "games/pawtrap/HelloWorld_Pawtrap.h"
#include "shell/GameRegistry.h"

void registerPawtrapGame() {
    GameRecord record;
    record.gameId = 20;
    record.name = "grid trap";
    record.makeScene = &HelloWorld_Pawtrap::scene;
    record.designSize = cocos2d::CCSize(640, 1136);
    record.policy = cocos2d::kResolutionNoBorder;
    record.lowestWins = true;
    record.requiredFiles = {"bg.png", "pot1.png", "pot2.png", "ptp_blue.png"};
    registerGame(record);
}
