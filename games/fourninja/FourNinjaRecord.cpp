// Four runners in the game registry: game id 4, played with several fingers.
#include "games/fourninja/HelloWorld_FourNinja.h"
#include "shell/GameRegistry.h"

USING_NS_CC;

// Fills the registry record for game id 4, whose scene comes from the layer's scene function, and
// registers it.
void registerFourNinja() {
    GameRecord record;
    record.gameId = 4;
    record.name = "four runners";
    record.makeScene = &HelloWorld_FourNinja::scene;
    // The game lays out its cross in 640 by 960 design points, scaled to fill the screen without
    // borders.
    record.designSize = CCSize(640, 960);
    record.policy = kResolutionNoBorder;
    // Several touches let each finger jump a different runner at the same moment.
    record.severalTouches = true;
    record.animationSheets = {"runners.plist"};
    // Files that must be present for the game to run.
    record.requiredFiles = {"white.png",
                            "black.png",
                            "block.png",
                            "tutorial_hand_left.png",
                            "tutorial_hand_right.png",
                            "stagelabel.png",
                            "stagelabel.fnt",
                            "runners.png",
                            "runners.plist",
                            "runners_anim.plist",
                            "particle-car-red-explode.plist",
                            "particle-spark.png"};
    registerGame(record);
}
