#include "games/photoslots/HelloWorld_Photo29.h"

USING_NS_CC;

// The photo arrives fitted into eight tenths of the hand-over's 388.8 x 405 box.
static const CCSize s_photoSize(311.04f, 324);
static const float s_photoRise = 50; // above the visible centre

CCScene* HelloWorld_Photo29::scene() {
    return createPhotoGameScene<HelloWorld_Photo29>(kGameId);
}

bool HelloWorld_Photo29::init(int gameId) {
    if (!PhotoGameLayer::init(gameId))
        return false;
    m_photoFilled = false;
    addPhotoPlaceholder(photoPosition(), s_photoSize);
    return true;
}

CCPoint HelloWorld_Photo29::photoPosition() const {
    return ccpAdd(m_center, ccp(0, s_photoRise));
}

void HelloWorld_Photo29::setPickedPhoto(CCSprite* photo) {
    if (!photo)
        return;
    placePhoto(photo, photoPosition(), kPickedPhotoTag);
    m_photoPlaceholder->setVisible(false);
    m_photoFilled = true;
}
