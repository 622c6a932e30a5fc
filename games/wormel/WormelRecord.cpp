// The worm game's record in the game registry.
#include "cocos2d.h"
#include "games/wormel/HelloWorld_Wormel.h"
#include "shell/GameRegistry.h"

// Registers game id 19 with the game registry, building the scene through
// HelloWorld_Wormel::scene, which ignores the level. The design size of 640 x 960 is kept under
// the fixed-width policy, so the full 640-point width stays on screen while the visible height
// follows the screen's shape.
USING_NS_CC;

void registerWormelGame() {
    GameRecord record;
    record.gameId = 19;
    record.name = "worm across logs";
    record.makeScene = &HelloWorld_Wormel::scene;
    record.designSize = CCSize(640, 960);
    record.policy = kResolutionFixedWidth;
    // Every image the game loads, by file name.
    record.requiredFiles = {"wormel_bg1.png",    "wormel_bg2.png",    "wormel_bg3.png",
                            "wormel_bg4.png",    "Log2.png",          "wormelcircle.png",
                            "oval_right.png",    "eye.png",           "mouth.png",
                            "segment_blue.png",  "segment_green.png", "segment_red2.png",
                            "segment_happy.png", "segment_sexy.png",  "segment_expensive.png",
                            "ready_tip.png",     "num-hd.png"};
    registerGame(record);
}
