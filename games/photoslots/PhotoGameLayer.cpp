/*
 * Gives the photo games their shared opening, their way of placing a photo and their empty frame;
 * placePhoto replaces any earlier child under the same tag.
 */
#include "games/photoslots/PhotoGameLayer.h"

#include "shell/GameStart.h"

USING_NS_CC;

static const ccColor4F s_frameColour = {0.85f, 0.87f, 0.9f, 1}; // light grey-blue
static const float s_frameWidth = 3;

bool PhotoGameLayer::init(int gameId) {
    if (!CCLayer::init())
        return false;
    openGameInit(gameId, m_gameId, m_origin, m_visibleSize, m_center);
    g_currentGameId = m_gameId;
    return true;
}

void PhotoGameLayer::placePhoto(CCSprite* photo, const CCPoint& where, int tag) {
    photo->setPosition(where);
    // Removing the earlier child before adding the new one leaves one photo per tag, and cleanup
    // true also stops its actions.
    if (CCNode* earlier = getChildByTag(tag))
        removeChild(earlier, true);
    photo->setTag(tag);
    addChild(photo, kPlacedPhotoZOrder);
}

void PhotoGameLayer::addPhotoPlaceholder(const CCPoint& position, const CCSize& size) {
    const float halfWidth = size.width / 2;
    const float halfHeight = size.height / 2;
    CCPoint corners[] = {ccp(-halfWidth, -halfHeight), ccp(halfWidth, -halfHeight),
                         ccp(halfWidth, halfHeight), ccp(-halfWidth, halfHeight)};
    CCDrawNode* frame = CCDrawNode::create();
    // The transparent fill leaves only the outline. The corners are relative to the node, so
    // setting its position centres the frame there.
    frame->drawPolygon(corners, 4, ccc4f(0, 0, 0, 0), s_frameWidth, s_frameColour);
    frame->setPosition(position);
    addChild(frame);
    m_photoPlaceholder = frame;
}
