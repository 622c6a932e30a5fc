#include "games/photoslots/PhotoSlotGame.h"

USING_NS_CC;

// A slot's photo arrives fitted into half of the hand-over's 388.8 x 405 box.
static const CCSize s_slotPhotoSize(194.4f, 202.5f);
// The two rows of slots lie this far above and below the visible centre; slot 1 stands this far right
// of a centred slot 0, or a pair of slots this far either side of the centre (photos 15.6 points apart
// either way).
static const float s_rowOffset = 120;
static const float s_besideCentreOffset = 210;
static const float s_pairOffset = 105;

bool PhotoSlotGame::init(int gameId) {
    if (!PhotoGameLayer::init(gameId))
        return false;
    m_photoSlot = 0;
    for (bool& filled : m_slotFilled)
        filled = false;
    placeSlots();
    addPhotoPlaceholder(slotPosition(0), s_slotPhotoSize);
    return true;
}

void PhotoSlotGame::placeSlots() {
    m_slotY0 = m_center.y + s_rowOffset;
    m_slotY2 = m_center.y - s_rowOffset;
    m_slotX1 = m_center.x + s_besideCentreOffset;
}

void PairedSlotsGame::placeSlots() {
    PhotoSlotGame::placeSlots();
    m_slotX0 = m_center.x - s_pairOffset;
    m_slotX1 = m_center.x + s_pairOffset;
}

CCPoint PhotoSlotGame::slotPosition(int slot) const {
    switch (slot) {
    case 0:
        return ccp(slotZeroX(), m_slotY0);
    case 1:
        return ccp(m_slotX1, m_slotY0);
    default:
        return ccp(m_center.x, m_slotY2);
    }
}

void PhotoSlotGame::setPickedPhoto(CCSprite* photo) {
    const int slot = m_photoSlot;
    if (!photo || slot < 0 || slot >= kPhotoSlotCount) {
        CCLOG("photo game %d: no photo slot %d; photo dropped", m_gameId, slot);
        return;
    }
    placePhoto(photo, slotPosition(slot), kPickedPhotoTag + slot);
    m_slotFilled[slot] = true;
    m_photoPlaceholder->setVisible(false);
}
