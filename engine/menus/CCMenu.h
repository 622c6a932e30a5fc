// CCMenu: a full-screen layer that routes one touch at a time to its menu items.
#ifndef ONETAP_ENGINE_MENUS_CCMENU_H
#define ONETAP_ENGINE_MENUS_CCMENU_H

#include <cstdarg>

#include "base/CCArray.h"
#include "menus/CCMenuItem.h"
#include "nodes/CCLayer.h"

NS_CC_BEGIN

typedef enum {
    kCCMenuStateWaiting,       // no touch tracked
    kCCMenuStateTrackingTouch, // a touch holds an item
} tCCMenuState;

/**
 * A layer (content size winSize, position the screen centre, anchor ignored) whose children are
 * CCMenuItems. On enter it registers a targeted, swallowing touch handler at
 * kCCMenuHandlerPriority (-128, before ordinary layers at 0).
 *
 * - Began: claimed only if no other touch is tracked, the menu is visible and enabled, every
 *   ancestor is visible, and a visible, enabled item contains the touch (children order, the item's
 *   box in its own space, edges inclusive). That item gets selected().
 * - Moved: the item under the touch is looked up again; when it changes the old one is unselected
 *   and the new one (if any) selected.
 * - Ended: the tracked item, if any, is unselected and activated. There is no hit test at release:
 *   a touch that moved off every item has no item left and activates nothing.
 * - Cancelled, or exit while tracking: the item is unselected.
 * Colour and opacity cascade to the items.
 */
class CC_DLL CCMenu : public CCLayerRGBA {
public:
    CCMenu();
    virtual ~CCMenu();

    static CCMenu* create();
    /** Items (NULL-terminated list) are added at z 0, 1, 2, ... */
    static CCMenu* create(CCMenuItem* item, ...);
    static CCMenu* createWithArray(CCArray* arrayOfItems);
    static CCMenu* createWithItem(CCMenuItem* item);
    static CCMenu* createWithItems(CCMenuItem* firstItem, va_list args);

    virtual bool init();
    bool initWithArray(CCArray* arrayOfItems);

    /** Stacks the items top to bottom around the menu's origin, with padding 5 or as given. */
    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    /** Lines the items up left to right around the menu's origin, with padding 5 or as given. */
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);

    using CCLayerRGBA::removeChild;
    /** Forgets the tracked item if it is the one removed. */
    virtual void removeChild(CCNode* child, bool cleanup);

    virtual void registerWithTouchDispatcher();
    /** Moves the menu's handler to another priority. */
    void setHandlerPriority(int newPriority);

    virtual bool ccTouchBegan(CCTouch* touch, CCEvent* event);
    virtual void ccTouchEnded(CCTouch* touch, CCEvent* event);
    virtual void ccTouchCancelled(CCTouch* touch, CCEvent* event);
    virtual void ccTouchMoved(CCTouch* touch, CCEvent* event);

    virtual void onExit();

    virtual bool isEnabled() { return m_bEnabled; }
    virtual void setEnabled(bool value) { m_bEnabled = value; }

protected:
    /** The first visible, enabled item containing the touch, or NULL. */
    CCMenuItem* itemForTouch(CCTouch* touch);

    bool m_bEnabled;             // takes touches
    tCCMenuState m_eState;       // tracking or waiting
    CCMenuItem* m_pSelectedItem; // item held by the tracked touch (a child, not retained)
};

NS_CC_END

#endif
