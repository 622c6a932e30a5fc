// The tree chopping game's record in the game registry. Its chopper frames and "attack" animation come
// from the shared chopper sheet (shell/GameAnimations.h), loaded when the game opens.
#include "cocos2d.h"
#include "games/chopla/HelloWorld_Chopla.h"
#include "shell/GameRegistry.h"

USING_NS_CC;

void registerChoplaGame() {
    GameRecord record;
    record.gameId = kChoplaGameId;
    record.name = "tree chopping";
    record.makeScene = &HelloWorld_Chopla::scene;
    record.designSize = CCSize(800, 1280);
    record.policy = kResolutionNoBorder;
    record.animationSheets = {"chopper.plist"};
    record.requiredFiles = {"background.png",      "background_winter.jpg", "grass_front_layer.png",
                            "tree_foot.png",       "wood_left.png",         "wood_left_2.png",
                            "wood_left_snow.png",  "wood_left_2_snow.png",  "wood_middle.png",
                            "wood_middle_2.png",   "wood_right.png",        "wood_right_2.png",
                            "wood_right_snow.png", "wood_right_2_snow.png", "gauge.png",
                            "inside_gauge.png",    "tap_left.png",          "tap_right.png",
                            "stagelabel.png",      "stagelabel.fnt",        "chopper.png",
                            "chopper.plist",       "chopper_anim.plist"};
    registerGame(record);
}
