// The photo games with three photo slots (ids 30 to 35): slots 0 and 1 side by side in a row above
// slot 2 at the centre. They differ only in where slot 0 stands: at the visible centre's x with slot 1
// right of it (ids 31 to 34), or at an x of its own, the two slots a pair about the centre (ids 30 and
// 35, PairedSlotsGame).
#ifndef ONETAP_GAMES_PHOTOSLOTS_PHOTOSLOTGAME_H
#define ONETAP_GAMES_PHOTOSLOTS_PHOTOSLOTGAME_H

#include "games/photoslots/PhotoGameLayer.h"

/** The photo slots of a game and the tag of slot 0's photo (slot s's photo has kPickedPhotoTag + s). */
constexpr int kPhotoSlotCount = 3;

class PhotoSlotGame : public PhotoGameLayer {
public:
    /** The slot positions and the placeholder frame at slot 0. */
    bool init(int gameId) override;

    /**
     * The slot setter: the photo goes to slot m_photoSlot's position, replaces the photo placed there
     * before, is tagged 100, 101 or 102 by its slot and added at z order 3; the slot is marked filled
     * and the placeholder hidden. A slot number out of 0 to 2 drops the photo with a log line.
     */
    void setPickedPhoto(cocos2d::CCSprite* photo) override;

    /** Where slot s (0 to 2) shows its photo. */
    cocos2d::CCPoint slotPosition(int slot) const;
    /** The slot the next photo fills; the game sets it. */
    void setPhotoSlot(int slot) { m_photoSlot = slot; }
    bool isSlotFilled(int slot) const { return slot >= 0 && slot < kPhotoSlotCount && m_slotFilled[slot]; }

protected:
    /** Sets the slot positions from the visible centre (called by init before the placeholder is made). */
    virtual void placeSlots();
    /** x of slot 0: the visible centre's x. */
    virtual float slotZeroX() const { return m_center.x; }

    int m_photoSlot = 0;                     // the slot the next photo fills
    float m_slotX1 = 0;                      // x of slot 1
    float m_slotY0 = 0;                      // y of slots 0 and 1
    float m_slotY2 = 0;                      // y of slot 2
    bool m_slotFilled[kPhotoSlotCount] = {}; // the slot holds a photo
};

/** Slot 0 at an x of its own (m_slotX0): slots 0 and 1 a pair about the visible centre. */
class PairedSlotsGame : public PhotoSlotGame {
protected:
    void placeSlots() override;
    float slotZeroX() const override { return m_slotX0; }

    float m_slotX0 = 0; // x of slot 0
};

#endif
