// The tree chopping game's record in the game registry. Its chopper frames and "attack" animation are
// loaded at launch with every game's sheets (shell/GameAnimations.h).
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
    registerGame(record);
}
