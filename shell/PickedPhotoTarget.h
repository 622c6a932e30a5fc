// What a game layer offers to receive a picked photo. The platform finds the running scene's child
// with tag 10 and hands the photo over only when that layer is a target for the routed game id.
#ifndef ONETAP_SHELL_PICKEDPHOTOTARGET_H
#define ONETAP_SHELL_PICKEDPHOTOTARGET_H

#include "cocos2d.h"
#include "shell/GameSkeleton.h"

/** The tag of the game layer in its scene, as the photo hand-over looks for it. */
constexpr int kPickedPhotoLayerTag = 10;
/** The face-age game's child that holds the photo (the hand-over makes the photo its only child). */
constexpr int kFaceAgePhotoHolderTag = 110;
/** The tag the picked photo's sprite carries. */
constexpr int kPickedPhotoTag = 100;
/** The face-age game's id: its photos are analysed for faces. */
constexpr int kFaceAgeGameId = 25;

/**
 * Mixed into a game layer (a CCNode) that takes picked photos. The face-age game (id 25) answers
 * showWaiting and has a child tagged kFaceAgePhotoHolderTag; the photo games (ids 29 to 35) take the
 * photo in setPickedPhoto.
 */
class PickedPhotoTarget {
public:
    virtual ~PickedPhotoTarget() = default;
    /** The game id this layer is; photos routed to another id are not handed to it. */
    virtual int pickedPhotoGameId() const = 0;
    /** The face-age game: its waiting display while the faces are analysed. */
    virtual void showWaiting() {}
    /** A photo game: places the photo (already scaled and tagged kPickedPhotoTag). */
    virtual void setPickedPhoto(cocos2d::CCSprite*) {}
};

/** A new scene holding one photo-taking game layer, under the tag the photo hand-over looks for. */
template <class Game> cocos2d::CCScene* createPhotoGameScene(int gameId) {
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    scene->addChild(createGameLayer<Game>(gameId), 0, kPickedPhotoLayerTag);
    return scene;
}

#endif
