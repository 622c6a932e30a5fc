// The photo game with one photo (game id 29): a picked photo shows above the visible centre, in place
// of the one before.
#ifndef ONETAP_GAMES_PHOTOSLOTS_HELLOWORLD_PHOTO29_H
#define ONETAP_GAMES_PHOTOSLOTS_HELLOWORLD_PHOTO29_H

#include "games/photoslots/PhotoGameLayer.h"

class HelloWorld_Photo29 : public PhotoGameLayer {
public:
    static const int kGameId = 29;
    /** A scene with a new game, under the tag the photo hand-over looks for. */
    static cocos2d::CCScene* scene();

    /** The placeholder frame where the photo goes. */
    bool init(int gameId) override;

    /**
     * The one-photo setter: the photo goes to the visible centre + (0, 50), replaces the photo placed
     * before, is tagged 100 and added at z order 3; the placeholder is hidden and the game filled.
     */
    void setPickedPhoto(cocos2d::CCSprite* photo) override;

    // ---- read-only views for tests
    bool isPhotoFilled() const { return m_photoFilled; }
    /** Where the photo shows. */
    cocos2d::CCPoint photoPosition() const;

protected:
    bool m_photoFilled = false; // a photo is on the layer
};

#endif
