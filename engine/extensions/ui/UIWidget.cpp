/*
 * Implements a node with a logical size whose look and touch handling depend on its enabled,
 * bright and focus flags. Touch callbacks arrive as began, moved, then ended or cancelled. Each
 * one updates focus through setFocused, which picks a bright style and so calls one of the empty
 * press-state hooks that subclasses fill in, and then fireTouchEvent notifies the listener.
 * Colour, opacity, anchor and size setters forward to further hooks so that renderers stay in
 * step. Layout parameters are kept retained in a map keyed by layout type and released in the
 * destructor.
 */
#include "extensions/ui/UIWidget.h"

#include "cocos2d.h"

NS_CC_BEGIN
namespace ui {

Widget::Widget()
    : m_bEnabled(true), m_bBright(true), m_bTouchEnabled(false), m_bFocus(false), m_eBrightStyle(BRIGHT_NONE),
      m_size(CCSizeZero), m_touchStartPos(CCPointZero), m_touchMovePos(CCPointZero),
      m_touchEndPos(CCPointZero), m_pTouchEventListener(NULL), m_pfnTouchEventSelector(NULL) {}

// Each stored parameter was retained by setLayoutParameter, so each is released once here.
Widget::~Widget() {
    for (auto& entry : m_layoutParameters)
        entry.second->release();
}

Widget* Widget::create() {
    Widget* widget = new Widget();
    // If init fails, the object has not been autoreleased yet, so it is deleted directly and NULL
    // is returned.
    if (widget->init()) {
        widget->autorelease();
        return widget;
    }
    delete widget;
    return NULL;
}

bool Widget::init() {
    if (!CCNodeRGBA::init())
        return false;
    // initRenderer runs before setBright so the renderers exist when onPressStateChangedToNormal
    // runs. It also runs before setAnchorPoint so updateRendererAnchor has renderers to move.
    initRenderer();
    setBright(true);
    setAnchorPoint(ccp(0.5f, 0.5f));
    return true;
}

void Widget::visit() {
    // Skipping the base visit also skips every child, so a disabled widget hides its whole
    // subtree.
    if (m_bEnabled)
        CCNodeRGBA::visit();
}

void Widget::setEnabled(bool enabled) {
    m_bEnabled = enabled;
    CCArray* children = getChildren();
    if (!children)
        return;
    CCObject* object = NULL;
    CCARRAY_FOREACH(children, object) {
        // Recursion goes only through Widget children; a widget below a non-widget child keeps its
        // own flag.
        if (Widget* child = dynamic_cast<Widget*>(object))
            child->setEnabled(enabled);
    }
}

void Widget::setBright(bool bright) {
    m_bBright = bright;
    if (m_bBright) {
        // The style is reset first so setBrightStyle does not take its early return when the style
        // is already BRIGHT_NORMAL. This lets the normal look be reapplied after a disabled one.
        m_eBrightStyle = BRIGHT_NONE;
        setBrightStyle(BRIGHT_NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

void Widget::setBrightStyle(BrightStyle style) {
    // Repeated calls with the same style do nothing, so the hooks run only on a change;
    // BRIGHT_NONE reaches the default case and runs no hook.
    if (m_eBrightStyle == style)
        return;
    m_eBrightStyle = style;
    switch (m_eBrightStyle) {
    case BRIGHT_NORMAL:
        onPressStateChangedToNormal();
        break;
    case BRIGHT_HIGHLIGHT:
        onPressStateChangedToPressed();
        break;
    default:
        break;
    }
}

void Widget::setFocused(bool focused) {
    // A touch that moves while staying over the widget leaves focus unchanged and triggers no
    // hook.
    if (focused == m_bFocus)
        return;
    m_bFocus = focused;
    if (m_bBright) {
        setBrightStyle(m_bFocus ? BRIGHT_HIGHLIGHT : BRIGHT_NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

void Widget::addTouchEventListener(CCObject* target, SEL_TouchEvent selector) {
    m_pTouchEventListener = target;
    m_pfnTouchEventSelector = selector;
}

bool Widget::hitTest(const CCPoint& point) {
    CCPoint local = convertToNodeSpace(point);
    const CCPoint& anchor = getAnchorPoint();
    // The box is centred on the anchor in node space. For example, size 100x40 with anchor
    // (0.5,0.5) gives x from -50 to 50 and y from -20 to 20.
    CCRect box(-m_size.width * anchor.x, -m_size.height * anchor.y, m_size.width, m_size.height);
    return box.containsPoint(local);
}

bool Widget::onTouchBegan(CCTouch* touch, CCEvent* event) {
    CC_UNUSED_PARAM(event);
    // Only began checks these flags; the other three touch callbacks run without them.
    if (!m_bEnabled || !m_bTouchEnabled)
        return false;
    m_touchStartPos = touch->getLocation();
    if (!hitTest(m_touchStartPos))
        return false;
    setFocused(true);
    fireTouchEvent(TOUCH_EVENT_BEGAN);
    return true;
}

void Widget::onTouchMoved(CCTouch* touch, CCEvent* event) {
    CC_UNUSED_PARAM(event);
    m_touchMovePos = touch->getLocation();
    // Dragging off the widget drops focus (normal look) and dragging back on restores it, without
    // ending the touch.
    setFocused(hitTest(m_touchMovePos));
    fireTouchEvent(TOUCH_EVENT_MOVED);
}

void Widget::onTouchEnded(CCTouch* touch, CCEvent* event) {
    CC_UNUSED_PARAM(event);
    m_touchEndPos = touch->getLocation();
    // Focus must be read before setFocused(false) clears it, because it decides whether the
    // release counts as ended or cancelled.
    bool hadFocus = m_bFocus;
    setFocused(false);
    fireTouchEvent(hadFocus ? TOUCH_EVENT_ENDED : TOUCH_EVENT_CANCELED);
}

void Widget::onTouchCancelled(CCTouch* touch, CCEvent* event) {
    CC_UNUSED_PARAM(touch);
    CC_UNUSED_PARAM(event);
    setFocused(false);
    fireTouchEvent(TOUCH_EVENT_CANCELED);
}

void Widget::fireTouchEvent(TouchEventType type) {
    // Both target and selector must be set; the selector is called as a member of the target with
    // this widget as sender.
    if (m_pTouchEventListener && m_pfnTouchEventSelector)
        (m_pTouchEventListener->*m_pfnTouchEventSelector)(this, type);
}

void Widget::setSize(const CCSize& size) {
    m_size = size;
    onSizeChanged();
}

const CCSize& Widget::getContentSize() const {
    return m_size;
}

void Widget::setAnchorPoint(const CCPoint& point) {
    CCNodeRGBA::setAnchorPoint(point);
    updateRendererAnchor();
}

void Widget::setColor(const ccColor3B& color) {
    CCNodeRGBA::setColor(color);
    updateTextureColor();
}

void Widget::setOpacity(GLubyte opacity) {
    CCNodeRGBA::setOpacity(opacity);
    updateTextureOpacity();
}

void Widget::updateColorToRenderer(CCNode* renderer) {
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(renderer))
        rgba->setColor(getColor());
}

void Widget::updateOpacityToRenderer(CCNode* renderer) {
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(renderer))
        rgba->setOpacity(getOpacity());
}

Widget* Widget::getWidgetParent() {
    return dynamic_cast<Widget*>(getParent());
}

Widget* Widget::getChildByName(const char* name) {
    if (!name)
        return NULL;
    CCArray* children = getChildren();
    if (!children)
        return NULL;
    CCObject* object = NULL;
    CCARRAY_FOREACH(children, object) {
        Widget* child = dynamic_cast<Widget*>(object);
        if (!child)
            continue;
        // The search is depth-first in children order, so a match among a child's descendants wins
        // over later siblings.
        if (child->m_sName == name)
            return child;
        if (Widget* found = child->getChildByName(name))
            return found;
    }
    return NULL;
}

void Widget::setLayoutParameter(LayoutParameter* parameter) {
    if (!parameter)
        return;
    // Retaining before releasing the old slot keeps the object alive when the same parameter is
    // set twice for its type.
    parameter->retain();
    // operator[] inserts a NULL entry for a new type, which the check below skips.
    LayoutParameter*& slot = m_layoutParameters[parameter->getLayoutType()];
    if (slot)
        slot->release();
    slot = parameter;
}

LayoutParameter* Widget::getLayoutParameter(LayoutParameterType type) {
    auto found = m_layoutParameters.find(type);
    return found == m_layoutParameters.end() ? NULL : found->second;
}

} // namespace ui
NS_CC_END
