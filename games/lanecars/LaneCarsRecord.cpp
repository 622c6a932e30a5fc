// Lane cars' records: one car (id 22), two cars (id 11) and three cars (id 23), each 640 x 960
// no-border and played with several fingers at once.
#include "games/lanecars/HelloWorld9.h"
#include "shell/GameRegistry.h"

// Registers the three modes under one scene factory; the game id alone picks the mode inside init.
// The files list every road image and all six cars, because init draws both at random. Several
// touches are on so that cars in different zones can move at once.
void registerLaneCarsGame() {
    const struct {
        int gameId;
        const char* name;
    } modes[] = {{22, "lane cars, one car"}, {11, "lane cars, two cars"}, {23, "lane cars, three cars"}};
    for (const auto& mode : modes) {
        GameRecord record;
        record.gameId = mode.gameId;
        record.name = mode.name;
        record.makeScene = &HelloWorld9::scene;
        record.severalTouches = true;
        record.requiredFiles = {"IMG_9.png",
                                "IMG_5.PNG",
                                "IMG_6.PNG",
                                "blue2.png",
                                "line.png",
                                "car1.png",
                                "car2.png",
                                "car3.png",
                                "car4.png",
                                "car5.png",
                                "car6.png",
                                "bluecircle.png",
                                "redcircle.png",
                                "tutorial_hand_left.png",
                                "tutorial_hand_right.png",
                                "stagelabel.png",
                                "stagelabel.fnt",
                                "particle-car-red.plist",
                                "particle-car-red-explode.plist",
                                "particle-spark.png"};
        registerGame(record);
    }
}
