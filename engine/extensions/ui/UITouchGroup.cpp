/*
 * Keeps one root Layout as a layer child and routes each one-by-one touch through it. ccTouchBegan
 * searches the tree and records the widget hit, later phases go only to the recorded widgets, and
 * finishTouch forgets them. The layer claims a touch only when a widget was recorded.
 */
#include "extensions/ui/UITouchGroup.h"

#include "cocos2d.h"

NS_CC_BEGIN
namespace ui {

TouchGroup::TouchGroup() : m_pRootWidget(NULL), m_pSelectedWidgets(NULL) {}

TouchGroup::~TouchGroup() {
    CC_SAFE_RELEASE(m_pSelectedWidgets);
}

TouchGroup* TouchGroup::create() {
    TouchGroup* group = new TouchGroup();
    if (group->init()) {
        group->autorelease();
        return group;
    }
    delete group;
    return NULL;
}

bool TouchGroup::init() {
    if (!CCLayer::init())
        return false;
    m_pRootWidget = Layout::create();
    if (!m_pRootWidget)
        return false;
    addChild(m_pRootWidget);
    // Retained by hand because it is not a child; the destructor releases it.
    m_pSelectedWidgets = CCArray::create();
    m_pSelectedWidgets->retain();
    return true;
}

void TouchGroup::onEnter() {
    // Mode and flag are set before CCLayer::onEnter, which registers the handler using them.
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
    CCLayer::onEnter();
}

void TouchGroup::onExit() {
    setTouchEnabled(false);
    CCLayer::onExit();
}

void TouchGroup::addWidget(Widget* widget) {
    m_pRootWidget->addChild(widget);
}

void TouchGroup::removeWidget(Widget* widget) {
    m_pRootWidget->removeChild(widget, true);
}

void TouchGroup::clear() {
    m_pRootWidget->removeAllChildrenWithCleanup(true);
}

Widget* TouchGroup::getWidgetByTag(int tag) {
    // A non-widget node carrying the tag yields NULL.
    return dynamic_cast<Widget*>(m_pRootWidget->getChildByTag(tag));
}

Widget* TouchGroup::getWidgetByName(const char* name) {
    return m_pRootWidget->getChildByName(name);
}

bool TouchGroup::checkTouchEvent(Widget* root, CCTouch* touch, CCEvent* event) {
    CCArray* children = root->getChildren();
    if (children) {
        // Walk a copy: a listener may change the tree.
        CCArray* snapshot = CCArray::createWithArray(children);
        // Goes last child first, then the parent itself: for root children A then B, B's subtree
        // is asked first, then A's subtree, and root last.
        for (int i = static_cast<int>(snapshot->count()) - 1; i >= 0; --i) {
            Widget* child = dynamic_cast<Widget*>(snapshot->objectAtIndex(i));
            if (child && checkTouchEvent(child, touch, event))
                return true;
        }
    }
    if (root->onTouchBegan(touch, event)) {
        m_pSelectedWidgets->addObject(root);
        return true;
    }
    return false;
}

bool TouchGroup::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    checkTouchEvent(m_pRootWidget, touch, event);
    // The selected list decides the claim, not the return value of checkTouchEvent.
    return m_pSelectedWidgets->count() > 0;
}

void TouchGroup::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    // Works on a copy so a handler that adds or removes widgets cannot disturb the loop.
    CCArray* snapshot = CCArray::createWithArray(m_pSelectedWidgets);
    CCObject* object = NULL;
    CCARRAY_FOREACH(snapshot, object) {
        static_cast<Widget*>(object)->onTouchMoved(touch, event);
    }
}

void TouchGroup::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    finishTouch(touch, event, false);
}

void TouchGroup::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    finishTouch(touch, event, true);
}

void TouchGroup::finishTouch(CCTouch* touch, CCEvent* event, bool cancelled) {
    CCArray* snapshot = CCArray::createWithArray(m_pSelectedWidgets);
    // The list is emptied before the callbacks run; the snapshot keeps the widgets until the loop
    // ends.
    m_pSelectedWidgets->removeAllObjects();
    CCObject* object = NULL;
    CCARRAY_FOREACH(snapshot, object) {
        Widget* widget = static_cast<Widget*>(object);
        if (cancelled) {
            widget->onTouchCancelled(touch, event);
        } else {
            widget->onTouchEnded(touch, event);
        }
    }
}

} // namespace ui
NS_CC_END
