// Menu items: the touchable entries of a CCMenu. An item is selected while a touch holds it and
// activated (its handler called) when that touch ends.
#ifndef ONETAP_ENGINE_MENUS_CCMENUITEM_H
#define ONETAP_ENGINE_MENUS_CCMENUITEM_H

#include "base/CCGeometry.h"
#include "nodes/CCNode.h"

NS_CC_BEGIN

class CCSpriteFrame;

/**
 * Base item: a colour node (cascading colour and opacity on) with a target and a handler.
 * The target is not retained: keep it alive as long as the item.
 */
class CC_DLL CCMenuItem : public CCNodeRGBA {
public:
    CCMenuItem();
    virtual ~CCMenuItem();

    static CCMenuItem* create();
    static CCMenuItem* create(CCObject* target, SEL_MenuHandler selector);
    bool initWithTarget(CCObject* target, SEL_MenuHandler selector);

    /** The item's box in its parent's space (position minus the anchor offset, content size). */
    CCRect rect();

    /** Calls target->selector(this) when the item is enabled. */
    virtual void activate();
    /** A touch now holds the item. */
    virtual void selected();
    /** The touch left the item, ended or was cancelled. */
    virtual void unselected();

    virtual bool isEnabled();
    virtual void setEnabled(bool enabled);
    virtual bool isSelected();

    /** Replaces the handler (target not retained). */
    void setTarget(CCObject* target, SEL_MenuHandler selector);

protected:
    bool m_bSelected;              // held by a touch
    bool m_bEnabled;               // reacts to touches and activation
    CCObject* m_pListener;         // handler target, not retained
    SEL_MenuHandler m_pfnSelector; // handler
};

/**
 * An item showing a label (any node; usually a CCLabelTTF). Its size is the label's size, the label
 * sits at (0,0) with anchor (0,0). Pressing zooms it to 1.2 times its scale in 0.1 s, releasing
 * zooms back; a disabled item shows its label in the disabled colour (126,126,126).
 */
class CC_DLL CCMenuItemLabel : public CCMenuItem {
public:
    CCMenuItemLabel();
    virtual ~CCMenuItemLabel();

    static CCMenuItemLabel* create(CCNode* label, CCObject* target, SEL_MenuHandler selector);
    static CCMenuItemLabel* create(CCNode* label);
    bool initWithLabel(CCNode* label, CCObject* target, SEL_MenuHandler selector);

    /** Sets the label's text (the label must be a CCLabelProtocol) and takes its new size. */
    void setString(const char* label);

    CCNode* getLabel() { return m_pLabel; }
    /** Replaces the label node; NULL removes it. */
    void setLabel(CCNode* label);

    const ccColor3B& getDisabledColor() { return m_tDisabledColor; }
    void setDisabledColor(const ccColor3B& color) { m_tDisabledColor = color; }

    /** Stops the zoom, snaps back to the scale before the press and calls the handler. */
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);

protected:
    CCNode* m_pLabel;           // child showing the text
    ccColor3B m_tDisabledColor; // label colour while disabled
    ccColor3B m_tColorBackup;   // label colour to restore when enabled again
    float m_fOriginalScale;     // scale before the press zoom
};

/**
 * An item made of up to three nodes: normal, selected and disabled images (children at (0,0),
 * anchor (0,0)). Its size is the normal image's size. Only the image of the current state shows;
 * without a selected image the normal one stays while pressed.
 */
class CC_DLL CCMenuItemSprite : public CCMenuItem {
public:
    CCMenuItemSprite();

    static CCMenuItemSprite* create(CCNode* normalSprite, CCNode* selectedSprite,
                                    CCNode* disabledSprite = NULL);
    static CCMenuItemSprite* create(CCNode* normalSprite, CCNode* selectedSprite, CCObject* target,
                                    SEL_MenuHandler selector);
    static CCMenuItemSprite* create(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite,
                                    CCObject* target, SEL_MenuHandler selector);
    bool initWithNormalSprite(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite,
                              CCObject* target, SEL_MenuHandler selector);

    CCNode* getNormalImage() { return m_pNormalImage; }
    void setNormalImage(CCNode* image);
    CCNode* getSelectedImage() { return m_pSelectedImage; }
    void setSelectedImage(CCNode* image);
    CCNode* getDisabledImage() { return m_pDisabledImage; }
    void setDisabledImage(CCNode* image);

    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);

protected:
    /** Shows the image of the enabled/disabled state. */
    virtual void updateImagesVisibility();
    /** Puts image (a new child with that tag) in place of the one in slot. */
    void replaceImage(CCNode*& slot, CCNode* image, int tag);

    CCNode* m_pNormalImage;   // shown normally
    CCNode* m_pSelectedImage; // shown while pressed
    CCNode* m_pDisabledImage; // shown while disabled
};

/** A CCMenuItemSprite whose images are sprites made from image files. */
class CC_DLL CCMenuItemImage : public CCMenuItemSprite {
public:
    static CCMenuItemImage* create();
    static CCMenuItemImage* create(const char* normalImage, const char* selectedImage);
    static CCMenuItemImage* create(const char* normalImage, const char* selectedImage,
                                   const char* disabledImage);
    static CCMenuItemImage* create(const char* normalImage, const char* selectedImage, CCObject* target,
                                   SEL_MenuHandler selector);
    static CCMenuItemImage* create(const char* normalImage, const char* selectedImage,
                                   const char* disabledImage, CCObject* target, SEL_MenuHandler selector);
    bool init();
    /** NULL or "" names mean no image for that state. A file that fails to load is logged and
     *  left out (an item without a normal image has size (0,0)). */
    bool initWithNormalImage(const char* normalImage, const char* selectedImage, const char* disabledImage,
                             CCObject* target, SEL_MenuHandler selector);

    void setNormalSpriteFrame(CCSpriteFrame* frame);
    void setSelectedSpriteFrame(CCSpriteFrame* frame);
    void setDisabledSpriteFrame(CCSpriteFrame* frame);
};

NS_CC_END

#endif
