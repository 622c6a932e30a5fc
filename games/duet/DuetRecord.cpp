// The three-ball turner's record in the game registry: game id 9, 640 x 960 no-border, several touches.
#include "cocos2d.h"
#include "games/duet/HelloWorld_Duet.h"
#include "shell/GameRegistry.h"

USING_NS_CC;

// A single record with game id 9; makeScene passes only the game id on and ignores its second
// argument.
void registerDuetGame() {
    GameRecord record;
    record.gameId = 9;
    record.name = "three-ball turner";
    record.makeScene = [](int gameId, int) { return HelloWorld_Duet::scene(gameId); };
    record.designSize = CCSize(640, 960);
    record.policy = kResolutionNoBorder;
    // The game reads several touches at once, and the newest held touch picks the turn, so holding
    // one side and then the other has to reach it.
    record.severalTouches = true;
    // Files checked for the game, including the explosion's particle file and the hint's hand and
    // arrow images.
    record.requiredFiles = {"absorb_bg_green_01.png",
                            "absorb_bg_orange.png",
                            "absorb_bg_purple.png",
                            "absorb_bg_red.png",
                            "bubble_0.png",
                            "bubble_1.png",
                            "bubble_2.png",
                            "duet_block.png",
                            "duet_block2.png",
                            "streak.png",
                            "clockwise-arrow.png",
                            "counterclockwise-arrow.png",
                            "introHand.png",
                            "num-hd.png",
                            "particle-car-red-explode.plist",
                            "particle-spark.png"};
    registerGame(record);
}
