// ui::Widget: the base of the touchable widgets (buttons, labels) that a ui::TouchGroup serves.
#ifndef ONETAP_ENGINE_EXTENSIONS_UI_UIWIDGET_H
#define ONETAP_ENGINE_EXTENSIONS_UI_UIWIDGET_H

#include <map>
#include <string>

#include "nodes/CCNode.h"
#include "extensions/ui/UILayoutParameter.h"

NS_CC_BEGIN
namespace ui {

typedef enum {
    TOUCH_EVENT_BEGAN,
    TOUCH_EVENT_MOVED,
    TOUCH_EVENT_ENDED,
    TOUCH_EVENT_CANCELED,
} TouchEventType;

/** A widget's touch listener: target->sel(widget, event). */
typedef void (CCObject::*SEL_TouchEvent)(CCObject* sender, TouchEventType type);
#define toucheventselector(_SELECTOR) (cocos2d::ui::SEL_TouchEvent)(&_SELECTOR)

/** Where texture names are looked up: image files, or the sprite-frame cache. */
typedef enum {
    UI_TEX_TYPE_LOCAL,
    UI_TEX_TYPE_PLIST,
} TextureResType;

typedef enum {
    BRIGHT_NONE = -1,
    BRIGHT_NORMAL,
    BRIGHT_HIGHLIGHT,
} BrightStyle;

/**
 * An RGBA node with a logical size, anchor (0.5,0.5).
 *
 * - The node's own content size stays (0,0), so the anchor never shifts its position; its renderers
 *   are children placed around the origin. getContentSize() returns the logical size.
 * - Touch is off by default (Button turns it on). setEnabled(false) also disables the widget
 *   children; a disabled widget is neither drawn nor hit. setVisible(false) hides it but hits still
 *   land on it.
 * - The listener's target is not retained.
 */
class Widget : public CCNodeRGBA {
public:
    Widget();
    virtual ~Widget();

    static Widget* create();
    virtual bool init();

    /** Draws nothing while disabled. */
    virtual void visit();

    /** Enables or disables this widget and every widget below it. */
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_bEnabled; }

    /** Whether a touch group may select this widget. */
    virtual void setTouchEnabled(bool enabled) { m_bTouchEnabled = enabled; }
    bool isTouchEnabled() const { return m_bTouchEnabled; }

    /** A widget that is not bright shows its disabled look. */
    void setBright(bool bright);
    bool isBright() const { return m_bBright; }
    void setBrightStyle(BrightStyle style);

    /** Focus: held while a claimed touch stays over the widget; shows the pressed look. */
    bool isFocused() const { return m_bFocus; }
    void setFocused(bool focused);

    /** Sets the listener (target not retained); NULL target or selector removes it. */
    void addTouchEventListener(CCObject* target, SEL_TouchEvent selector);

    /** Whether a world point falls in the logical rectangle around the anchor, edges inclusive. */
    virtual bool hitTest(const CCPoint& point);

    /** Called by the touch group. Began selects (and returns true) only when enabled, touch-enabled
     *  and hit; the widget then takes focus and fires TOUCH_EVENT_BEGAN. */
    virtual bool onTouchBegan(CCTouch* touch, CCEvent* event);
    /** Focus follows the hit test, then TOUCH_EVENT_MOVED. */
    virtual void onTouchMoved(CCTouch* touch, CCEvent* event);
    /** TOUCH_EVENT_ENDED if the widget still had focus, else TOUCH_EVENT_CANCELED. */
    virtual void onTouchEnded(CCTouch* touch, CCEvent* event);
    /** TOUCH_EVENT_CANCELED. */
    virtual void onTouchCancelled(CCTouch* touch, CCEvent* event);

    /** The logical size. */
    virtual void setSize(const CCSize& size);
    const CCSize& getSize() const { return m_size; }
    virtual const CCSize& getContentSize() const;

    virtual void setAnchorPoint(const CCPoint& point);
    virtual void setColor(const ccColor3B& color);
    virtual void setOpacity(GLubyte opacity);

    /** The parent if it is a widget, else NULL. */
    Widget* getWidgetParent();
    /** The first widget in this subtree (itself excluded) with that name. */
    Widget* getChildByName(const char* name);

    const CCPoint& getTouchStartPos() const { return m_touchStartPos; }
    const CCPoint& getTouchMovePos() const { return m_touchMovePos; }
    const CCPoint& getTouchEndPos() const { return m_touchEndPos; }

    void setName(const char* name) { m_sName = name ? name : ""; }
    const char* getName() const { return m_sName.c_str(); }

    /** Keeps one parameter per layout type (retained). */
    void setLayoutParameter(LayoutParameter* parameter);
    LayoutParameter* getLayoutParameter(LayoutParameterType type);

protected:
    /** Makes the renderer children; called first thing by init(). */
    virtual void initRenderer() {}
    /** Renderers follow a new logical size or anchor. */
    virtual void onSizeChanged() {}
    virtual void updateRendererAnchor() {}
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    /** Pushes the widget's colour / opacity to its renderers. */
    virtual void updateTextureColor() {}
    virtual void updateTextureOpacity() {}

    /** Sets a renderer's colour / opacity from the widget's. */
    void updateColorToRenderer(CCNode* renderer);
    void updateOpacityToRenderer(CCNode* renderer);

    void fireTouchEvent(TouchEventType type);

    bool m_bEnabled;                                    // drawn and hit
    bool m_bBright;                                     // normal/pressed look rather than disabled
    bool m_bTouchEnabled;                               // may be selected by a touch group
    bool m_bFocus;                                      // a claimed touch is over it
    BrightStyle m_eBrightStyle;                         // current look
    CCSize m_size;                                      // logical size
    CCPoint m_touchStartPos;                            // location of the last began
    CCPoint m_touchMovePos;                             // location of the last move
    CCPoint m_touchEndPos;                              // location of the last end
    CCObject* m_pTouchEventListener;                    // not retained
    SEL_TouchEvent m_pfnTouchEventSelector;             // listener
    std::string m_sName;                                // for getChildByName
    std::map<int, LayoutParameter*> m_layoutParameters; // by type, retained
};

} // namespace ui
NS_CC_END

#endif
