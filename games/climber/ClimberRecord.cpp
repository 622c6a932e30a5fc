// The climber's records in the game registry, one per variant. The climber keeps the design resolution
// in force, and the sixteen-rows variant keeps its lowest time as the best result.
#include "games/climber/HelloWorld.h"
#include "shell/GameRegistry.h"

void registerClimberGame() {
    static const struct {
        int gameId;
        const char* name;
    } s_variants[] = {{13, "climber classic"},      {14, "climber hard"},
                      {15, "climber stealth"},      {16, "climber darkness"},
                      {27, "climber sixteen rows"}, {28, "climber fifteen seconds"}};
    for (const auto& variant : s_variants) {
        GameRecord record;
        record.gameId = variant.gameId;
        record.name = variant.name;
        record.makeScene = &HelloWorld::scene;
        record.setsResolution = false;
        record.lowestWins = HelloWorld::variantForGameId(variant.gameId) == kClimberSixteen;
        record.animationSheets = {"birds.plist"};
        record.requiredFiles = {"tavrobg1.png",      "tavrobg2.png",
                                "tavrostick2.png",   "black.png",
                                "graycircle.png",    "faster.png",
                                "kuang.png",         "ready_tile-hd.png",
                                "ready_tip.png",     "num-hd.png",
                                "birds.png",         "birds.plist",
                                "birds_anim.plist",  "particle-car-red-explode.plist",
                                "particle-spark.png"};
        registerGame(record);
    }
}
