/*
 * Provides scene-graph layers that sit in the director's touch dispatcher, plus a layer carrying
 * colour and opacity and a layer that fills its content box with a solid colour. CCLayer stores
 * touch flags, mode and priority, registers itself when it enters the running scene and
 * unregisters on exit; changing a setting on a running layer redoes that registration at once.
 * CCLayerRGBA keeps a real colour and opacity as set and a displayed one, which is the real value
 * scaled by a cascading parent's displayed value. CCLayerColor's draw turns those displayed values
 * into four coloured vertices under the current model transform and hands them to the render
 * device.
 */
#include "nodes/CCLayer.h"

#include "nodes/CCDirector.h"
#include "nodes/CCTransformStack.h"
#include "render/CCRenderDevice.h"
#include "touch/CCTouchDispatcher.h"

NS_CC_BEGIN

// ---------------------------------------------------------------------------------------------------
// CCLayer

CCLayer::CCLayer()
    : m_bTouchEnabled(false), m_bAccelerometerEnabled(false), m_bKeypadEnabled(false), m_nTouchPriority(0),
      m_eTouchMode(kCCTouchesAllAtOnce) {
    // Ignoring the anchor for position while the anchor sits at the centre places the layer's
    // bottom-left corner at its position, yet rotation and scale still pivot about the middle of
    // the content box.
    m_bIgnoreAnchorPointForPosition = true;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
}

CCLayer::~CCLayer() {}

bool CCLayer::init() {
    // The layer fills the window by default; init also clears the touch and accelerometer flags,
    // but leaves the keypad flag as the constructor set it.
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    m_bTouchEnabled = false;
    m_bAccelerometerEnabled = false;
    return true;
}

// Every create in this file follows one pattern: on a successful init the object is autoreleased
// and returned, on a failed init it is deleted and NULL is returned.
CCLayer* CCLayer::create() {
    CCLayer* pRet = new CCLayer();
    if (pRet->init()) {
        pRet->autorelease();
        return pRet;
    }
    delete pRet;
    return NULL;
}

// With no dispatcher nothing is registered and no error is reported. All-at-once mode always uses
// priority 0 and ignores m_nTouchPriority; one-by-one mode uses that priority and passes true to
// swallow claimed touches.
void CCLayer::registerWithTouchDispatcher() {
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    if (!dispatcher) {
        return;
    }
    if (m_eTouchMode == kCCTouchesAllAtOnce) {
        dispatcher->addStandardDelegate(this, 0);
    } else {
        dispatcher->addTargetedDelegate(this, m_nTouchPriority, true);
    }
}

// Shared by setTouchEnabled and onExit; like registration, it does nothing when the director has
// no dispatcher.
static void unregisterTouches(CCLayer* layer) {
    if (CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher()) {
        dispatcher->removeDelegate(layer);
    }
}

bool CCLayer::isTouchEnabled() {
    return m_bTouchEnabled;
}

void CCLayer::setTouchEnabled(bool enabled) {
    // Returning early on an unchanged value keeps the layer from being added to the dispatcher
    // twice.
    if (m_bTouchEnabled == enabled) {
        return;
    }
    m_bTouchEnabled = enabled;
    // A layer that is not running only records the flag; onEnter registers it later.
    if (m_bRunning) {
        if (enabled) {
            registerWithTouchDispatcher();
        } else {
            unregisterTouches(this);
        }
    }
}

void CCLayer::setTouchMode(ccTouchesMode mode) {
    if (m_eTouchMode == mode) {
        return;
    }
    // The new mode is stored before the off/on toggle, so the fresh registration already uses it;
    // on a layer that is not running the toggle only flips the flag back and forth.
    m_eTouchMode = mode;
    if (m_bTouchEnabled) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

int CCLayer::getTouchMode() {
    return m_eTouchMode;
}

void CCLayer::setTouchPriority(int priority) {
    if (m_nTouchPriority == priority) {
        return;
    }
    // As in setTouchMode, the priority is stored first so the re-registration picks it up.
    m_nTouchPriority = priority;
    if (m_bTouchEnabled) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

int CCLayer::getTouchPriority() {
    return m_nTouchPriority;
}

bool CCLayer::isAccelerometerEnabled() {
    return m_bAccelerometerEnabled;
}
void CCLayer::setAccelerometerEnabled(bool enabled) {
    m_bAccelerometerEnabled = enabled;
}
bool CCLayer::isKeypadEnabled() {
    return m_bKeypadEnabled;
}
void CCLayer::setKeypadEnabled(bool enabled) {
    m_bKeypadEnabled = enabled;
}

void CCLayer::onEnter() {
    // Register before the children enter: at equal priority they are then served before this layer.
    if (m_bTouchEnabled) {
        registerWithTouchDispatcher();
    }
    CCNode::onEnter();
}

void CCLayer::onExit() {
    // Unregistering comes before CCNode::onExit, so no touch reaches the layer after its children
    // and schedulers have stopped.
    if (m_bTouchEnabled) {
        unregisterTouches(this);
    }
    CCNode::onExit();
}

void CCLayer::onEnterTransitionDidFinish() {
    CCNode::onEnterTransitionDidFinish();
}

bool CCLayer::ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent) {
    CC_UNUSED_PARAM(pTouch);
    CC_UNUSED_PARAM(pEvent);
    return true;
}

void CCLayer::ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent) {
    CC_UNUSED_PARAM(pTouch);
    CC_UNUSED_PARAM(pEvent);
}

void CCLayer::ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent) {
    CC_UNUSED_PARAM(pTouch);
    CC_UNUSED_PARAM(pEvent);
}

void CCLayer::ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent) {
    CC_UNUSED_PARAM(pTouch);
    CC_UNUSED_PARAM(pEvent);
}

void CCLayer::ccTouchesBegan(CCSet* pTouches, CCEvent* pEvent) {
    CC_UNUSED_PARAM(pTouches);
    CC_UNUSED_PARAM(pEvent);
}

void CCLayer::ccTouchesMoved(CCSet* pTouches, CCEvent* pEvent) {
    CC_UNUSED_PARAM(pTouches);
    CC_UNUSED_PARAM(pEvent);
}

void CCLayer::ccTouchesEnded(CCSet* pTouches, CCEvent* pEvent) {
    CC_UNUSED_PARAM(pTouches);
    CC_UNUSED_PARAM(pEvent);
}

void CCLayer::ccTouchesCancelled(CCSet* pTouches, CCEvent* pEvent) {
    CC_UNUSED_PARAM(pTouches);
    CC_UNUSED_PARAM(pEvent);
}

// ---------------------------------------------------------------------------------------------------
// CCLayerRGBA

CCLayerRGBA::CCLayerRGBA()
    : _displayedOpacity(255), _realOpacity(255), _displayedColor(ccWHITE), _realColor(ccWHITE),
      _cascadeOpacityEnabled(false), _cascadeColorEnabled(false) {}

CCLayerRGBA::~CCLayerRGBA() {}

bool CCLayerRGBA::init() {
    // A failed CCLayer::init makes CCLayerRGBA::init fail too, and the values below are then left
    // as the constructor set them.
    if (!CCLayer::init()) {
        return false;
    }
    _displayedOpacity = _realOpacity = 255;
    _displayedColor = _realColor = ccWHITE;
    _cascadeOpacityEnabled = _cascadeColorEnabled = false;
    return true;
}

CCLayerRGBA* CCLayerRGBA::create() {
    CCLayerRGBA* pRet = new CCLayerRGBA();
    if (pRet->init()) {
        pRet->autorelease();
        return pRet;
    }
    delete pRet;
    return NULL;
}

GLubyte CCLayerRGBA::getOpacity() {
    return _realOpacity;
}
GLubyte CCLayerRGBA::getDisplayedOpacity() {
    return _displayedOpacity;
}

void CCLayerRGBA::setOpacity(GLubyte opacity) {
    // The parent's share is its displayed opacity when it is an RGBA node with cascading on,
    // otherwise 255; with real 128 under a cascading parent showing 128, the displayed value
    // becomes 64.
    _displayedOpacity = _realOpacity = opacity;
    updateDisplayedOpacity(ccParentCascadedOpacity(this));
}

// Parents call this during their own cascade; the value is passed on to the children only when
// this layer cascades too.
void CCLayerRGBA::updateDisplayedOpacity(GLubyte parentOpacity) {
    _displayedOpacity = ccModulateOpacity(_realOpacity, parentOpacity);
    if (_cascadeOpacityEnabled) {
        ccCascadeOpacityToChildren(this, _displayedOpacity);
    }
}

bool CCLayerRGBA::isCascadeOpacityEnabled() {
    return _cascadeOpacityEnabled;
}
void CCLayerRGBA::setCascadeOpacityEnabled(bool enabled) {
    // Only the flag changes; children pick up the cascaded value on the next setOpacity or
    // updateDisplayedOpacity of this layer.
    _cascadeOpacityEnabled = enabled;
}

const ccColor3B& CCLayerRGBA::getColor() {
    return _realColor;
}
const ccColor3B& CCLayerRGBA::getDisplayedColor() {
    return _displayedColor;
}

void CCLayerRGBA::setColor(const ccColor3B& color) {
    _displayedColor = _realColor = color;
    // Colour follows the same path as opacity, with white standing in for a parent that does not
    // cascade.
    updateDisplayedColor(ccParentCascadedColor(this));
}

void CCLayerRGBA::updateDisplayedColor(const ccColor3B& parentColor) {
    _displayedColor = ccModulateColor(_realColor, parentColor);
    if (_cascadeColorEnabled) {
        ccCascadeColorToChildren(this, _displayedColor);
    }
}

bool CCLayerRGBA::isCascadeColorEnabled() {
    return _cascadeColorEnabled;
}
void CCLayerRGBA::setCascadeColorEnabled(bool enabled) {
    _cascadeColorEnabled = enabled;
}

// ---------------------------------------------------------------------------------------------------
// CCLayerColor

CCLayerColor::CCLayerColor() {
    // Set here too, so a layer that never reaches initWithColor still blends with alpha.
    m_tBlendFunc.src = GL_SRC_ALPHA;
    m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
}

CCLayerColor::~CCLayerColor() {}

CCLayerColor* CCLayerColor::create() {
    CCLayerColor* pRet = new CCLayerColor();
    if (pRet->init()) {
        pRet->autorelease();
        return pRet;
    }
    delete pRet;
    return NULL;
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color) {
    CCLayerColor* pRet = new CCLayerColor();
    if (pRet->initWithColor(color)) {
        pRet->autorelease();
        return pRet;
    }
    delete pRet;
    return NULL;
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color, GLfloat width, GLfloat height) {
    CCLayerColor* pRet = new CCLayerColor();
    if (pRet->initWithColor(color, width, height)) {
        pRet->autorelease();
        return pRet;
    }
    delete pRet;
    return NULL;
}

bool CCLayerColor::init() {
    // Transparent black over the window size.
    return initWithColor(ccc4(0, 0, 0, 0));
}

bool CCLayerColor::initWithColor(const ccColor4B& color) {
    CCSize winSize = CCDirector::sharedDirector()->getWinSize();
    return initWithColor(color, winSize.width, winSize.height);
}

bool CCLayerColor::initWithColor(const ccColor4B& color, GLfloat width, GLfloat height) {
    if (!CCLayerRGBA::init()) {
        return false;
    }
    m_tBlendFunc.src = GL_SRC_ALPHA;
    m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
    // The fields are written directly rather than through setColor and setOpacity, so the
    // displayed values start equal to the real ones with no parent scaling and nothing is
    // cascaded.
    _displayedColor = _realColor = ccc3(color.r, color.g, color.b);
    _displayedOpacity = _realOpacity = color.a;
    setContentSize(CCSizeMake(width, height));
    return true;
}

// Only forwards to the base class; the vertices are rebuilt from m_obContentSize on every draw, so
// there is no cache to refresh here.
void CCLayerColor::setContentSize(const CCSize& size) {
    CCLayerRGBA::setContentSize(size);
}

void CCLayerColor::changeWidthAndHeight(GLfloat w, GLfloat h) {
    setContentSize(CCSizeMake(w, h));
}
void CCLayerColor::changeWidth(GLfloat w) {
    // Changing one side keeps the other at its current value.
    setContentSize(CCSizeMake(w, m_obContentSize.height));
}
void CCLayerColor::changeHeight(GLfloat h) {
    setContentSize(CCSizeMake(m_obContentSize.width, h));
}

void CCLayerColor::draw() {
    // With no current render device the layer draws nothing.
    CCRenderDevice* device = CCRenderDevice::current();
    if (!device) {
        return;
    }
    // The corners are transformed on the CPU with the model transform on top of the stack that
    // visit pushes, so the device receives positions that are already placed.
    const CCAffineTransform& model = ccCurrentModelTransform();
    const float w = m_obContentSize.width;
    const float h = m_obContentSize.height;
    // Corner order is bottom-left, bottom-right, top-left, top-right; for w = 100, h = 50 that is
    // (0,0), (100,0), (0,50), (100,50).
    const CCPoint corners[4] = {CCPoint(0, 0), CCPoint(w, 0), CCPoint(0, h), CCPoint(w, h)};
    // Displayed values are used, so a cascading parent's colour and opacity tint the rectangle.
    const ccColor4B color = ccc4(_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity);
    ccV2F_C4B_T2F vertices[4];
    for (int i = 0; i < 4; ++i) {
        CCPoint p = CCPointApplyAffineTransform(corners[i], model);
        vertices[i].vertices = vertex2(p.x, p.y);
        vertices[i].colors = color;
        vertices[i].texCoords = tex2(0, 0);
    }
    // Triangles (0,1,2) and (1,3,2) share the diagonal from bottom-right to top-left and together
    // cover the whole box; no texture is passed, so the zero texture coordinates go unused.
    static const int indices[6] = {0, 1, 2, 1, 3, 2};
    device->drawTriangles(NULL, vertices, 4, indices, 6, m_tBlendFunc);
}

NS_CC_END
