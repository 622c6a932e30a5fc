// The flappy circle's record in the game registry.
#include "cocos2d.h"
#include "games/flappy/HelloWorld6.h"
#include "shell/GameRegistry.h"

USING_NS_CC;

// Fills a record with id 10, the scene factory, a 640 x 960 design size with no-border scaling and
// the images and font the game loads, then hands it to registerGame.
void registerFlappyGame() {
    GameRecord record;
    record.gameId = 10;
    record.name = "flappy circle";
    record.makeScene = &HelloWorld6::scene;
    record.designSize = CCSize(640, 960);
    record.policy = kResolutionNoBorder;
    record.requiredFiles = {"back-hd.png",       "bottomborder.png", "Pipes01-hd3.png", "head.png",
                            "tuoyuan1_01.png",   "tuoyuan1_02.png",  "tuoyuan2_01.png", "tuoyuan2_02.png",
                            "tuoyuan3_01.png",   "tuoyuan3_02.png",  "tuoyuan4_01.png", "tuoyuan4_02.png",
                            "ready_tile-hd.png", "ready_tip.png",    "stagelabel.png",  "stagelabel.fnt"};
    registerGame(record);
}
