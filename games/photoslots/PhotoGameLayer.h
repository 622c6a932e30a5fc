// What the photo games (ids 29 to 35) share: a layer that takes picked photos, found by the photo
// hand-over as its scene's child with tag 10, with the visible centre, the placeholder frame shown
// until a photo arrives, and the one way a photo is put on the layer.
#ifndef ONETAP_GAMES_PHOTOSLOTS_PHOTOGAMELAYER_H
#define ONETAP_GAMES_PHOTOSLOTS_PHOTOGAMELAYER_H

#include "cocos2d.h"
#include "shell/GameSkeleton.h"
#include "shell/PickedPhotoTarget.h"

/** z order of a placed photo on its layer. */
constexpr int kPlacedPhotoZOrder = 3;

class PhotoGameLayer : public cocos2d::CCLayer, public PickedPhotoTarget {
public:
    PhotoGameLayer() = default;
    virtual ~PhotoGameLayer() = default;

    using cocos2d::CCLayer::init;
    /** The skeleton's opening; picked photos are routed to this game from now on (g_currentGameId). */
    virtual bool init(int gameId);

    int pickedPhotoGameId() const override { return m_gameId; }

    // ---- read-only views for tests
    cocos2d::CCNode* getPhotoPlaceholder() const { return m_photoPlaceholder; }
    const cocos2d::CCPoint& getCenter() const { return m_center; }

protected:
    /**
     * Moves photo to where, removes the layer's child with tag (a photo placed there before), then adds
     * photo with tag at z order 3.
     */
    void placePhoto(cocos2d::CCSprite* photo, const cocos2d::CCPoint& where, int tag);
    /** The placeholder: a light frame of size centred at position, added to the layer. */
    void addPhotoPlaceholder(const cocos2d::CCPoint& position, const cocos2d::CCSize& size);

    // ---- skeleton
    int m_gameId = 0;
    cocos2d::CCPoint m_origin;     // visible origin
    cocos2d::CCSize m_visibleSize; // visible size
    cocos2d::CCPoint m_center;     // centre of the visible area

    cocos2d::CCNode* m_photoPlaceholder = NULL; // shown until a photo arrives
};

#endif
