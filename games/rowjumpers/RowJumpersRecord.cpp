// Row jumpers in the game registry: game id 3, fixed height, played with several fingers.
#include "games/rowjumpers/HelloWorld2.h"
#include "shell/GameRegistry.h"

USING_NS_CC;

void registerRowJumpers() {
    GameRecord record;
    record.gameId = 3;
    record.name = "row jumpers";
    record.makeScene = &HelloWorld2::scene;
    // The layout depends on a 960-point design height: the band images and band tops are placed in
    // those units.
    record.designSize = CCSize(640, 960);
    record.policy = kResolutionFixedHeight;
    // Several touches let one event carry fingers in different bands, and ccTouchesBegan jumps
    // each band it finds.
    record.severalTouches = true;
    record.animationSheets = {"runners.plist"};
    // Every image, font, sheet and particle file the game loads by name is listed here.
    record.requiredFiles = {"bg1.png",
                            "bg2.png",
                            "bg3.png",
                            "bg4.png",
                            "circle.png",
                            "circle1.png",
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
