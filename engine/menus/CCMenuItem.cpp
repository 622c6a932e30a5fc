/*
 * Implements a menu item base and three visual kinds: one wrapping a label, one switching among up
 * to three image nodes, and one that builds those nodes from files or sprite frames. A menu drives
 * each item through selected, unselected and activate. The base only records the selected flag and
 * calls the listener, while subclasses add the visual response on top. The label kind zooms with a
 * tagged scale action and greys its label when disabled, and the sprite kinds toggle the
 * visibility of tagged image children. Labels and images are children anchored at (0,0), and the
 * item's content size follows the label or the normal image.
 */
#include "menus/CCMenuItem.h"

#include "cocos2d.h"

NS_CC_BEGIN

namespace {

/** Tag of the press/release zoom of a label item, so a new zoom can replace the running one. */
const int s_zoomActionTag = static_cast<int>(0xc0c05002);

// Child tags for the normal, selected and disabled image slots of a sprite item.
enum { kNormalTag = 0x1, kSelectedTag = 0x2, kDisableTag = 0x3 };

/** Makes a sprite from a file name; NULL for NULL or "" and, with a log line, for a failed load. */
CCSprite* spriteFromFile(const char* file) {
    // NULL and empty names give no image, with no attempt to load.
    if (!file || !*file)
        return NULL;
    CCSprite* sprite = CCSprite::create(file);
    if (!sprite)
        CCLOG("CCMenuItemImage: cannot load image \"%s\"", file);
    return sprite;
}

} // namespace

// ------------------------------------------------------------------------------------------------ CCMenuItem

CCMenuItem::CCMenuItem() : m_bSelected(false), m_bEnabled(false), m_pListener(NULL), m_pfnSelector(NULL) {}

CCMenuItem::~CCMenuItem() {}

CCMenuItem* CCMenuItem::create() {
    return CCMenuItem::create(NULL, NULL);
}

CCMenuItem* CCMenuItem::create(CCObject* target, SEL_MenuHandler selector) {
    CCMenuItem* item = new CCMenuItem();
    // The init result is ignored; initWithTarget as shown always returns true.
    item->initWithTarget(target, selector);
    item->autorelease();
    return item;
}

bool CCMenuItem::initWithTarget(CCObject* target, SEL_MenuHandler selector) {
    // Menu alignment and the rect() math rely on this centre anchor.
    setAnchorPoint(ccp(0.5f, 0.5f));
    m_pListener = target;
    m_pfnSelector = selector;
    m_bEnabled = true;
    m_bSelected = false;
    return true;
}

CCRect CCMenuItem::rect() {
    const CCPoint& position = getPosition();
    const CCSize& size = getContentSize();
    const CCPoint& anchor = getAnchorPoint();
    // The rect is in the parent's space. For example, position (100,50), size 80x20 and anchor
    // (0.5,0.5) give origin (60,40) and size 80x20.
    return CCRectMake(position.x - size.width * anchor.x, position.y - size.height * anchor.y, size.width,
                      size.height);
}

void CCMenuItem::activate() {
    // A disabled item, or one without a listener or a selector, ignores activation; the selector
    // gets this item as sender.
    if (m_bEnabled && m_pListener && m_pfnSelector)
        (m_pListener->*m_pfnSelector)(this);
}

void CCMenuItem::selected() {
    m_bSelected = true;
}

void CCMenuItem::unselected() {
    m_bSelected = false;
}

bool CCMenuItem::isEnabled() {
    return m_bEnabled;
}

void CCMenuItem::setEnabled(bool enabled) {
    m_bEnabled = enabled;
}

bool CCMenuItem::isSelected() {
    return m_bSelected;
}

void CCMenuItem::setTarget(CCObject* target, SEL_MenuHandler selector) {
    m_pListener = target;
    m_pfnSelector = selector;
}

// ------------------------------------------------------------------------------------------------
// CCMenuItemLabel

CCMenuItemLabel::CCMenuItemLabel()
    : m_pLabel(NULL), m_tDisabledColor(ccc3(126, 126, 126)), m_tColorBackup(ccWHITE), m_fOriginalScale(1.0f) {
}

CCMenuItemLabel::~CCMenuItemLabel() {}

CCMenuItemLabel* CCMenuItemLabel::create(CCNode* label, CCObject* target, SEL_MenuHandler selector) {
    CCMenuItemLabel* item = new CCMenuItemLabel();
    item->initWithLabel(label, target, selector);
    item->autorelease();
    return item;
}

CCMenuItemLabel* CCMenuItemLabel::create(CCNode* label) {
    return CCMenuItemLabel::create(label, NULL, NULL);
}

bool CCMenuItemLabel::initWithLabel(CCNode* label, CCObject* target, SEL_MenuHandler selector) {
    CCMenuItem::initWithTarget(target, selector);
    m_fOriginalScale = 1.0f;
    m_tColorBackup = ccWHITE;
    setDisabledColor(ccc3(126, 126, 126));
    setLabel(label);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void CCMenuItemLabel::setLabel(CCNode* label) {
    if (label) {
        // The new label is added before the old one is removed, and its (0,0) anchor makes it
        // cover the item's box from the origin. A NULL label removes the old one but keeps the old
        // content size.
        addChild(label);
        label->setAnchorPoint(ccp(0, 0));
        setContentSize(label->getContentSize());
    }
    if (m_pLabel)
        removeChild(m_pLabel, true);
    m_pLabel = label;
}

void CCMenuItemLabel::setString(const char* text) {
    CCLabelProtocol* label = dynamic_cast<CCLabelProtocol*>(m_pLabel);
    // Only labels implementing CCLabelProtocol can change text; for others this is a no-op.
    if (!label)
        return;
    label->setString(text);
    // New text resizes the label, so the item's box is updated to keep hit tests matching.
    setContentSize(m_pLabel->getContentSize());
}

void CCMenuItemLabel::activate() {
    if (m_bEnabled) {
        // stopAllActions cancels the press zoom and any other action on the item, and the scale
        // snaps back before the listener runs.
        stopAllActions();
        setScale(m_fOriginalScale);
        CCMenuItem::activate();
    }
}

void CCMenuItemLabel::selected() {
    // A disabled item neither records the selection nor zooms.
    if (!m_bEnabled)
        return;
    CCMenuItem::selected();
    // A press during a running zoom stops it without re-reading the scale, which is mid-zoom. For
    // example, scale 1 gives a target of 1.2, and a second press at 1.1 still targets 1.2 rather
    // than 1.32.
    CCAction* running = getActionByTag(s_zoomActionTag);
    if (running) {
        stopAction(running); // keep the scale from before the first press
    } else {
        m_fOriginalScale = getScale();
    }
    CCAction* zoom = CCScaleTo::create(0.1f, m_fOriginalScale * 1.2f);
    zoom->setTag(s_zoomActionTag);
    runAction(zoom);
}

void CCMenuItemLabel::unselected() {
    // A disabled item neither clears the selection nor scales back.
    if (!m_bEnabled)
        return;
    CCMenuItem::unselected();
    stopActionByTag(s_zoomActionTag);
    // The zoom back targets the scale saved at the first press.
    CCAction* zoom = CCScaleTo::create(0.1f, m_fOriginalScale);
    zoom->setTag(s_zoomActionTag);
    runAction(zoom);
}

void CCMenuItemLabel::setEnabled(bool enabled) {
    CCRGBAProtocol* label = dynamic_cast<CCRGBAProtocol*>(m_pLabel);
    // Only a real change touches the colour, so repeated disables do not overwrite the backup with
    // the grey colour.
    if (m_bEnabled != enabled && label) {
        if (!enabled) {
            m_tColorBackup = label->getColor();
            label->setColor(m_tDisabledColor);
        } else {
            label->setColor(m_tColorBackup);
        }
    }
    CCMenuItem::setEnabled(enabled);
}

// ------------------------------------------------------------------------------------------------
// CCMenuItemSprite

CCMenuItemSprite::CCMenuItemSprite() : m_pNormalImage(NULL), m_pSelectedImage(NULL), m_pDisabledImage(NULL) {}

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normalSprite, CCNode* selectedSprite,
                                           CCNode* disabledSprite) {
    return CCMenuItemSprite::create(normalSprite, selectedSprite, disabledSprite, NULL, NULL);
}

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normalSprite, CCNode* selectedSprite, CCObject* target,
                                           SEL_MenuHandler selector) {
    return CCMenuItemSprite::create(normalSprite, selectedSprite, NULL, target, selector);
}

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normalSprite, CCNode* selectedSprite,
                                           CCNode* disabledSprite, CCObject* target,
                                           SEL_MenuHandler selector) {
    CCMenuItemSprite* item = new CCMenuItemSprite();
    item->initWithNormalSprite(normalSprite, selectedSprite, disabledSprite, target, selector);
    item->autorelease();
    return item;
}

bool CCMenuItemSprite::initWithNormalSprite(CCNode* normalSprite, CCNode* selectedSprite,
                                            CCNode* disabledSprite, CCObject* target,
                                            SEL_MenuHandler selector) {
    CCMenuItem::initWithTarget(target, selector);
    setNormalImage(normalSprite);
    setSelectedImage(selectedSprite);
    setDisabledImage(disabledSprite);
    if (m_pNormalImage)
        setContentSize(m_pNormalImage->getContentSize());
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void CCMenuItemSprite::replaceImage(CCNode*& slot, CCNode* image, int tag) {
    // Passing the current image again returns early instead of adding the same child and then
    // removing it.
    if (image == slot)
        return;
    if (image) {
        // Each slot has its own tag, and the (0,0) anchor makes the image cover the item's box
        // from the origin.
        addChild(image, 0, tag);
        image->setAnchorPoint(ccp(0, 0));
    }
    if (slot)
        removeChild(slot, true);
    slot = image;
    // Every replacement resets visibility, so an image set during a press is shown in the
    // unpressed state.
    updateImagesVisibility();
}

void CCMenuItemSprite::setNormalImage(CCNode* image) {
    replaceImage(m_pNormalImage, image, kNormalTag);
    // The item's size follows the normal image; with no normal image it becomes zero.
    setContentSize(m_pNormalImage ? m_pNormalImage->getContentSize() : CCSizeZero);
}

void CCMenuItemSprite::setSelectedImage(CCNode* image) {
    replaceImage(m_pSelectedImage, image, kSelectedTag);
}

void CCMenuItemSprite::setDisabledImage(CCNode* image) {
    replaceImage(m_pDisabledImage, image, kDisableTag);
}

void CCMenuItemSprite::selected() {
    CCMenuItem::selected();
    // Without a normal image no visibility changes are made, though the selected flag is still
    // set.
    if (!m_pNormalImage)
        return;
    if (m_pDisabledImage)
        m_pDisabledImage->setVisible(false);
    // With no selected image, the normal one stays visible during the press.
    if (m_pSelectedImage) {
        m_pNormalImage->setVisible(false);
        m_pSelectedImage->setVisible(true);
    } else {
        m_pNormalImage->setVisible(true);
    }
}

void CCMenuItemSprite::unselected() {
    CCMenuItem::unselected();
    if (!m_pNormalImage)
        return;
    m_pNormalImage->setVisible(true);
    if (m_pSelectedImage)
        m_pSelectedImage->setVisible(false);
    if (m_pDisabledImage)
        m_pDisabledImage->setVisible(false);
}

void CCMenuItemSprite::setEnabled(bool enabled) {
    // Only a change updates visibility; updateImagesVisibility also hides the selected image.
    if (m_bEnabled != enabled) {
        CCMenuItem::setEnabled(enabled);
        updateImagesVisibility();
    }
}

void CCMenuItemSprite::updateImagesVisibility() {
    // A disabled item without a disabled image keeps showing its normal image, and the selected
    // image is hidden in every case here.
    bool showDisabled = !m_bEnabled && m_pDisabledImage;
    if (m_pNormalImage)
        m_pNormalImage->setVisible(!showDisabled);
    if (m_pSelectedImage)
        m_pSelectedImage->setVisible(false);
    if (m_pDisabledImage)
        m_pDisabledImage->setVisible(showDisabled);
}

// ------------------------------------------------------------------------------------------------
// CCMenuItemImage

CCMenuItemImage* CCMenuItemImage::create() {
    CCMenuItemImage* item = new CCMenuItemImage();
    // The init result is not checked; all-NULL names give an item with no images.
    item->init();
    item->autorelease();
    return item;
}

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage) {
    return CCMenuItemImage::create(normalImage, selectedImage, NULL, NULL, NULL);
}

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage,
                                         const char* disabledImage) {
    return CCMenuItemImage::create(normalImage, selectedImage, disabledImage, NULL, NULL);
}

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage, CCObject* target,
                                         SEL_MenuHandler selector) {
    return CCMenuItemImage::create(normalImage, selectedImage, NULL, target, selector);
}

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage,
                                         const char* disabledImage, CCObject* target,
                                         SEL_MenuHandler selector) {
    CCMenuItemImage* item = new CCMenuItemImage();
    item->initWithNormalImage(normalImage, selectedImage, disabledImage, target, selector);
    item->autorelease();
    return item;
}

bool CCMenuItemImage::init() {
    return initWithNormalImage(NULL, NULL, NULL, NULL, NULL);
}

bool CCMenuItemImage::initWithNormalImage(const char* normalImage, const char* selectedImage,
                                          const char* disabledImage, CCObject* target,
                                          SEL_MenuHandler selector) {
    // Files that fail to load become NULL images, and a missing normal file leaves the item's
    // content size at zero.
    return initWithNormalSprite(spriteFromFile(normalImage), spriteFromFile(selectedImage),
                                spriteFromFile(disabledImage), target, selector);
}

void CCMenuItemImage::setNormalSpriteFrame(CCSpriteFrame* frame) {
    // Each frame gets a new sprite that replaces the slot's current image through the sprite
    // item's setters.
    setNormalImage(CCSprite::createWithSpriteFrame(frame));
}

void CCMenuItemImage::setSelectedSpriteFrame(CCSpriteFrame* frame) {
    setSelectedImage(CCSprite::createWithSpriteFrame(frame));
}

void CCMenuItemImage::setDisabledSpriteFrame(CCSpriteFrame* frame) {
    setDisabledImage(CCSprite::createWithSpriteFrame(frame));
}

NS_CC_END
