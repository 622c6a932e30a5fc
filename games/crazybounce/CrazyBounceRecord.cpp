// The heptagon bounce's record in the game registry: game id 7, 640 x 960 fixed width.
#include "cocos2d.h"
#include "games/crazybounce/HelloWorld_CrazyBounce.h"
#include "shell/GameRegistry.h"

USING_NS_CC;

// Fills one GameRecord and passes it to registerGame; makeScene ignores its second argument and
// builds the scene from the game id alone.
void registerCrazyBounceGame() {
    GameRecord record;
    record.gameId = 7;
    record.name = "heptagon bounce";
    record.makeScene = [](int gameId, int) { return HelloWorld_CrazyBounce::scene(gameId); };
    record.designSize = CCSize(640, 960);
    record.policy = kResolutionFixedWidth;
    // The seven ball images here are the seven colours the game loads when it starts.
    record.requiredFiles = {"7bianxing.png",   "white.png",       "ball_blue.png",   "ball_cyan.png",
                            "ball_green.png",  "ball_orange.png", "ball_purple.png", "ball_red.png",
                            "ball_yellow.png", "num-hd.png"};
    registerGame(record);
}
