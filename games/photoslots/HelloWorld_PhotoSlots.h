// The photo games with three slots, one class per game id (30 to 35). The game places each picked
// photo in the slot it chose (PhotoSlotGame::setPickedPhoto); ids 30 and 35 keep slots 0 and 1 as a
// pair about the centre, ids 31 to 34 slot 0 at the centre. Each class has its game id and a scene
// factory that puts a new game under the tag the photo hand-over looks for.
#ifndef ONETAP_GAMES_PHOTOSLOTS_HELLOWORLD_PHOTOSLOTS_H
#define ONETAP_GAMES_PHOTOSLOTS_HELLOWORLD_PHOTOSLOTS_H

#include "games/photoslots/PhotoSlotGame.h"

class HelloWorld_Photo30 : public PairedSlotsGame {
public:
    static const int kGameId = 30;
    static cocos2d::CCScene* scene() { return createPhotoGameScene<HelloWorld_Photo30>(kGameId); }
};

class HelloWorld_Photo31 : public PhotoSlotGame {
public:
    static const int kGameId = 31;
    static cocos2d::CCScene* scene() { return createPhotoGameScene<HelloWorld_Photo31>(kGameId); }
};

class HelloWorld_Photo32 : public PhotoSlotGame {
public:
    static const int kGameId = 32;
    static cocos2d::CCScene* scene() { return createPhotoGameScene<HelloWorld_Photo32>(kGameId); }
};

class HelloWorld_Photo33 : public PhotoSlotGame {
public:
    static const int kGameId = 33;
    static cocos2d::CCScene* scene() { return createPhotoGameScene<HelloWorld_Photo33>(kGameId); }
};

class HelloWorld_Photo34 : public PhotoSlotGame {
public:
    static const int kGameId = 34;
    static cocos2d::CCScene* scene() { return createPhotoGameScene<HelloWorld_Photo34>(kGameId); }
};

class HelloWorld_Photo35 : public PairedSlotsGame {
public:
    static const int kGameId = 35;
    static cocos2d::CCScene* scene() { return createPhotoGameScene<HelloWorld_Photo35>(kGameId); }
};

#endif
