// Colour match's record: id 8 at 640 x 960 fixed width.
#include "games/matchcolor/HelloWorld_MatchColor.h"
#include "shell/GameRegistry.h"

// Fills one GameRecord and hands it to registerGame. Scenes for it come from
// HelloWorld_MatchColor::scene, which passes the game id to createGameScene. The required files
// list the block, item, background and streak images and both explosion plists that the layer
// loads by name, plus two further images.
void registerMatchColorGame() {
    GameRecord record;
    record.gameId = 8;
    record.name = "colour match";
    record.makeScene = &HelloWorld_MatchColor::scene;
    record.designSize = cocos2d::CCSize(640, 960);
    record.policy = cocos2d::kResolutionFixedWidth;
    record.requiredFiles = {"block_red.png",
                            "block_green.png",
                            "creeps_red.png",
                            "creeps_green.png",
                            "creepblk1.png",
                            "creepblk2.png",
                            "creepblk3.png",
                            "streak.png",
                            "num-hd.png",
                            "particle-car-red-explode.plist",
                            "particle-car-green-explode.plist",
                            "particle-spark.png"};
    registerGame(record);
}
