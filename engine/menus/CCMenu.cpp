/*
 * Implements a layer that turns single touches into selection and activation of its CCMenuItem
 * children, plus helpers that line them up. registerWithTouchDispatcher hooks the menu into the
 * director's touch dispatcher. Began picks an item with itemForTouch and moves the state to
 * tracking, and moved re-runs itemForTouch to switch the selection. Ended, cancelled and onExit
 * clear the item and return the state to waiting. The tracked item is a raw pointer to a child, so
 * removeChild clears it as well. menuItems filters the children by type for both hit testing and
 * alignment.
 */
#include "menus/CCMenu.h"

#include <vector>

#include "cocos2d.h"

NS_CC_BEGIN

namespace {

// Gap between items used by alignItemsVertically and alignItemsHorizontally.
const float s_defaultPadding = 5.0f;

/** The menu's items, in children order. */
std::vector<CCMenuItem*> menuItems(CCNode* menu) {
    std::vector<CCMenuItem*> items;
    CCArray* children = menu->getChildren();
    if (!children)
        return items;
    CCObject* object = NULL;
    CCARRAY_FOREACH(children, object) {
        // Children that are not menu items are skipped, so they neither take touches nor move
        // during alignment.
        if (CCMenuItem* item = dynamic_cast<CCMenuItem*>(object))
            items.push_back(item);
    }
    return items;
}

} // namespace

// The menu ignores touches until initWithArray sets the enabled flag.
CCMenu::CCMenu() : m_bEnabled(false), m_eState(kCCMenuStateWaiting), m_pSelectedItem(NULL) {}

CCMenu::~CCMenu() {}

CCMenu* CCMenu::create() {
    return CCMenu::create(NULL, NULL);
}

CCMenu* CCMenu::create(CCMenuItem* item, ...) {
    va_list args;
    va_start(args, item);
    CCMenu* menu = CCMenu::createWithItems(item, args);
    va_end(args);
    return menu;
}

CCMenu* CCMenu::createWithItems(CCMenuItem* firstItem, va_list args) {
    CCArray* items = NULL;
    // The argument list is read up to its first NULL; a NULL first item leaves the array NULL and
    // gives an empty menu.
    if (firstItem) {
        items = CCArray::create(firstItem, NULL);
        while (CCMenuItem* item = va_arg(args, CCMenuItem*))
            items->addObject(item);
    }
    return CCMenu::createWithArray(items);
}

CCMenu* CCMenu::createWithItem(CCMenuItem* item) {
    return CCMenu::create(item, NULL);
}

CCMenu* CCMenu::createWithArray(CCArray* arrayOfItems) {
    CCMenu* menu = new CCMenu();
    if (menu->initWithArray(arrayOfItems)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return NULL;
}

bool CCMenu::init() {
    return initWithArray(NULL);
}

bool CCMenu::initWithArray(CCArray* arrayOfItems) {
    if (!CCLayerRGBA::init())
        return false;
    setTouchPriority(kCCMenuHandlerPriority);
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
    m_bEnabled = true;

    CCSize winSize = CCDirector::sharedDirector()->getWinSize();
    // With the anchor ignored for positioning, the menu's origin sits at the screen centre, so
    // item positions are offsets from the centre.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(ccp(0.5f, 0.5f));
    setContentSize(winSize);
    setPosition(ccp(winSize.width / 2, winSize.height / 2));

    if (arrayOfItems) {
        int z = 0;
        CCObject* object = NULL;
        CCARRAY_FOREACH(arrayOfItems, object) {
            // Every element is cast without a check, so the array must hold only menu items; z
            // grows by one per item.
            addChild(static_cast<CCMenuItem*>(object), z);
            ++z;
        }
    }
    m_pSelectedItem = NULL;
    m_eState = kCCMenuStateWaiting;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void CCMenu::removeChild(CCNode* child, bool cleanup) {
    // The tracked pointer is not retained; without this, a removed item could later be unselected
    // or activated.
    if (m_pSelectedItem == child)
        m_pSelectedItem = NULL;
    CCLayerRGBA::removeChild(child, cleanup);
}

void CCMenu::registerWithTouchDispatcher() {
    // The final true swallows claimed touches so that lower-priority handlers never see them.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

void CCMenu::setHandlerPriority(int newPriority) {
    CCDirector::sharedDirector()->getTouchDispatcher()->setPriority(newPriority, this);
}

void CCMenu::onExit() {
    // Leaving mid-touch drops the selection so the item does not keep its pressed look and the
    // next began is not refused by the state check.
    if (m_eState == kCCMenuStateTrackingTouch) {
        if (m_pSelectedItem) {
            m_pSelectedItem->unselected();
            m_pSelectedItem = NULL;
        }
        m_eState = kCCMenuStateWaiting;
    }
    CCLayerRGBA::onExit();
}

bool CCMenu::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    CC_UNUSED_PARAM(event);
    if (m_eState != kCCMenuStateWaiting || !isVisible() || !m_bEnabled)
        return false;
    // A hidden ancestor hides the menu without changing its own flag, so the whole chain up to the
    // root is checked.
    for (CCNode* ancestor = getParent(); ancestor != NULL; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible())
            return false;
    }
    m_pSelectedItem = itemForTouch(touch);
    if (!m_pSelectedItem)
        return false;
    m_eState = kCCMenuStateTrackingTouch;
    m_pSelectedItem->selected();
    return true;
}

void CCMenu::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    CC_UNUSED_PARAM(touch);
    CC_UNUSED_PARAM(event);
    // NOTE: the item tracked since began/moved is activated as it is; no new hit test here.
    CCMenuItem* item = m_pSelectedItem;
    // The state is reset before the handler runs, so the menu is already waiting even if the
    // handler removes the item or the menu.
    m_pSelectedItem = NULL;
    m_eState = kCCMenuStateWaiting;
    if (item) {
        item->retain(); // the handler may remove the item (or the whole menu)
        item->unselected();
        item->activate();
        item->release();
    }
}

void CCMenu::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    CC_UNUSED_PARAM(touch);
    CC_UNUSED_PARAM(event);
    if (m_pSelectedItem)
        m_pSelectedItem->unselected();
    m_pSelectedItem = NULL;
    m_eState = kCCMenuStateWaiting;
}

void CCMenu::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    CC_UNUSED_PARAM(event);
    CCMenuItem* current = itemForTouch(touch);
    // Staying on the same item, or staying off every item, changes nothing.
    if (current == m_pSelectedItem)
        return;
    if (m_pSelectedItem)
        m_pSelectedItem->unselected();
    m_pSelectedItem = current;
    if (m_pSelectedItem)
        m_pSelectedItem->selected();
}

CCMenuItem* CCMenu::itemForTouch(CCTouch* touch) {
    CCPoint location = touch->getLocation();
    for (CCMenuItem* item : menuItems(this)) {
        if (!item->isVisible() || !item->isEnabled())
            continue;
        CCPoint local = item->convertToNodeSpace(location);
        // rect() is in the parent's space; zeroing its origin leaves a box from (0,0) to the
        // content size in the item's own space, where the converted touch lies.
        CCRect box = item->rect();
        box.origin = CCPointZero;
        if (box.containsPoint(local))
            return item;
    }
    return NULL;
}

void CCMenu::alignItemsVertically() {
    alignItemsVerticallyWithPadding(s_defaultPadding);
}

void CCMenu::alignItemsVerticallyWithPadding(float padding) {
    std::vector<CCMenuItem*> items = menuItems(this);
    // Starting at -padding cancels the padding added after the last item. For example, heights 20
    // and 30 with padding 5 give 55, so y starts at 27.5: the first centre is 17.5, then y is 2.5
    // and the second centre is -12.5.
    float height = -padding;
    for (CCMenuItem* item : items)
        height += item->getContentSize().height * item->getScaleY() + padding;
    float y = height / 2.0f;
    for (CCMenuItem* item : items) {
        float itemHeight = item->getContentSize().height * item->getScaleY();
        // Items are placed by their centre, matching the (0.5,0.5) anchor that CCMenuItem sets at
        // init.
        item->setPosition(ccp(0, y - itemHeight / 2.0f));
        y -= itemHeight + padding;
    }
}

void CCMenu::alignItemsHorizontally() {
    alignItemsHorizontallyWithPadding(s_defaultPadding);
}

void CCMenu::alignItemsHorizontallyWithPadding(float padding) {
    std::vector<CCMenuItem*> items = menuItems(this);
    float width = -padding;
    for (CCMenuItem* item : items)
        width += item->getContentSize().width * item->getScaleX() + padding;
    // Widths 40 and 60 with padding 10 give 110, so x starts at -55: the centres fall at -35 and
    // 25, spanning -55 to 55.
    float x = -width / 2.0f;
    for (CCMenuItem* item : items) {
        float itemWidth = item->getContentSize().width * item->getScaleX();
        item->setPosition(ccp(x + itemWidth / 2.0f, 0));
        x += itemWidth + padding;
    }
}

NS_CC_END
