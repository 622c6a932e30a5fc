// Layers: full-screen nodes that can receive touches; CCLayerRGBA and the solid CCLayerColor.
#ifndef ONETAP_ENGINE_NODES_CCLAYER_H
#define ONETAP_ENGINE_NODES_CCLAYER_H

#include "nodes/CCNode.h"
#include "nodes/CCProtocols.h"
#include "touch/CCTouchDelegateProtocol.h"

NS_CC_BEGIN

typedef enum {
    kCCTouchesAllAtOnce, // standard delegate: one call per event with a set of touches
    kCCTouchesOneByOne,  // targeted delegate: one call per touch, claims and swallows
} ccTouchesMode;

/**
 * Anchor (0.5, 0.5), anchor ignored for position, content size = win size at init().
 * Touch: while enabled and running the layer is registered with the director's touch dispatcher
 * (registerWithTouchDispatcher: standard at priority 0 in kCCTouchesAllAtOnce mode, the default;
 * targeted and swallowing at the touch priority in kCCTouchesOneByOne mode). onEnter registers before
 * the children enter, so at equal priority children are served before their parent.
 */
class CC_DLL CCLayer : public CCNode, public CCTouchDelegate {
public:
    CCLayer();
    virtual ~CCLayer();
    virtual bool init();
    static CCLayer* create(void);

    virtual void onEnter();
    virtual void onExit();
    virtual void onEnterTransitionDidFinish();

    /** Registers this layer with the touch dispatcher for the current touch mode; override to customise. */
    virtual void registerWithTouchDispatcher(void);

    /** Claims every touch (override it to decide). */
    virtual bool ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent);
    virtual void ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent);
    virtual void ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent);
    virtual void ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent);
    virtual void ccTouchesBegan(CCSet* pTouches, CCEvent* pEvent);
    virtual void ccTouchesMoved(CCSet* pTouches, CCEvent* pEvent);
    virtual void ccTouchesEnded(CCSet* pTouches, CCEvent* pEvent);
    virtual void ccTouchesCancelled(CCSet* pTouches, CCEvent* pEvent);

    /** On a running layer registers or unregisters at once; otherwise onEnter does it. */
    virtual bool isTouchEnabled();
    virtual void setTouchEnabled(bool value);
    /** Changing the mode of an enabled layer re-registers it. */
    virtual void setTouchMode(ccTouchesMode mode);
    virtual int getTouchMode();
    /** Priority of the targeted registration; changing it re-registers an enabled layer. */
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority();

    /** No accelerometer or keypad on this platform: the flags are only stored. */
    virtual bool isAccelerometerEnabled();
    virtual void setAccelerometerEnabled(bool value);
    virtual bool isKeypadEnabled();
    virtual void setKeypadEnabled(bool value);
    virtual void keyBackClicked(void) {}
    virtual void keyMenuClicked(void) {}

protected:
    bool m_bTouchEnabled;         // registered while running
    bool m_bAccelerometerEnabled; // stored only
    bool m_bKeypadEnabled;        // stored only

private:
    int m_nTouchPriority;       // targeted priority
    ccTouchesMode m_eTouchMode; // standard or targeted
};

/** A layer with colour and opacity (cascading off by default), like CCNodeRGBA. */
class CC_DLL CCLayerRGBA : public CCLayer, public CCRGBAProtocol {
public:
    CCLayerRGBA();
    virtual ~CCLayerRGBA();
    virtual bool init();
    static CCLayerRGBA* create(void);

    virtual GLubyte getOpacity();
    virtual GLubyte getDisplayedOpacity();
    virtual void setOpacity(GLubyte opacity);
    virtual void updateDisplayedOpacity(GLubyte parentOpacity);
    virtual bool isCascadeOpacityEnabled();
    virtual void setCascadeOpacityEnabled(bool cascadeOpacityEnabled);

    virtual const ccColor3B& getColor();
    virtual const ccColor3B& getDisplayedColor();
    virtual void setColor(const ccColor3B& color);
    virtual void updateDisplayedColor(const ccColor3B& parentColor);
    virtual bool isCascadeColorEnabled();
    virtual void setCascadeColorEnabled(bool cascadeColorEnabled);

    virtual void setOpacityModifyRGB(bool bValue) { CC_UNUSED_PARAM(bValue); }
    virtual bool isOpacityModifyRGB() { return false; }

protected:
    GLubyte _displayedOpacity;   // used for drawing
    GLubyte _realOpacity;        // as set
    ccColor3B _displayedColor;   // used for drawing
    ccColor3B _realColor;        // as set
    bool _cascadeOpacityEnabled; // push opacity to children
    bool _cascadeColorEnabled;   // push colour to children
};

/**
 * A solid rectangle over its content box (win size at init, or the given size), in the displayed colour
 * and opacity, blended (SRC_ALPHA, ONE_MINUS_SRC_ALPHA). Children are not faded with it.
 */
class CC_DLL CCLayerColor : public CCLayerRGBA, public CCBlendProtocol {
public:
    CCLayerColor();
    virtual ~CCLayerColor();

    /** Transparent black over the win size. */
    static CCLayerColor* create();
    static CCLayerColor* create(const ccColor4B& color);
    static CCLayerColor* create(const ccColor4B& color, GLfloat width, GLfloat height);

    virtual bool init();
    virtual bool initWithColor(const ccColor4B& color);
    virtual bool initWithColor(const ccColor4B& color, GLfloat width, GLfloat height);

    virtual void draw();
    virtual void setContentSize(const CCSize& size);

    void changeWidthAndHeight(GLfloat w, GLfloat h);
    void changeWidth(GLfloat w);
    void changeHeight(GLfloat h);

    virtual void setBlendFunc(ccBlendFunc blendFunc) { m_tBlendFunc = blendFunc; }
    virtual ccBlendFunc getBlendFunc(void) { return m_tBlendFunc; }

protected:
    ccBlendFunc m_tBlendFunc; // (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) by default
};

NS_CC_END

#endif
