// The dial game's records in the game registry: game id 5 (four sectors) and 6 (eight sectors), both
// 640 x 960 no-border.
#include "cocos2d.h"
#include "games/dial/HelloWorld3.h"
#include "shell/GameRegistry.h"

USING_NS_CC;

void registerDialGame() {
    const struct {
        int gameId;
        const char* name;
    } variants[] = {{5, "dial of four"}, {6, "dial of eight"}};
    for (const auto& variant : variants) {
        GameRecord record;
        record.gameId = variant.gameId;
        record.name = variant.name;
        record.makeScene = [](int gameId, int) { return HelloWorld3::scene(gameId); };
        record.designSize = CCSize(640, 960);
        record.policy = kResolutionNoBorder;
        record.requiredFiles = {"circlebg.png", "circlebg2.png", "white.png", "b_1.png",
                                "b_2.png",      "b_3.png",       "b_4.png",   "b_5.png",
                                "b_6.png",      "b_7.png",       "b_8.png",   "num-hd.png"};
        registerGame(record);
    }
}
