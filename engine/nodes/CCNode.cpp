/*
 * Implements the scene-graph node: its transform properties, its ordered children, its life-cycle
 * callbacks, its drawing walk and its links to the scheduler and the action manager. A setter
 * marks the cached transform and its inverse dirty; nodeToParentTransform rebuilds the cache on
 * demand, and visit pushes that transform, sorts the children by z and arrival order, and draws
 * the negative-z children, then the node, then the rest. Adding and removing children drives
 * onEnter/onExit and cleanup, and those callbacks pause or resume the node's schedules and
 * actions. Free helpers scale colour and opacity by a parent's value and push them down the tree,
 * and CCNodeRGBA uses them.
 */
#include "nodes/CCNode.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "actions/CCActionManager.h"
#include "base/CCTouch.h"
#include "nodes/CCDirector.h"
#include "nodes/CCScheduler.h"
#include "nodes/CCTransformStack.h"

NS_CC_BEGIN

namespace {
// Arrival numbers of addChild/reorderChild: later = drawn above at equal z.
unsigned int s_globalOrderOfArrival = 1;

// The children as they are now, retained, so callbacks may add or remove children during a walk.
class ChildrenSnapshot {
public:
    // Each child is retained for the snapshot's lifetime, so a callback that removes a child from
    // m_pChildren cannot free it while the walk still holds it.
    explicit ChildrenSnapshot(CCArray* children) {
        CCObject* child = NULL;
        CCARRAY_FOREACH(children, child) {
            child->retain();
            m_nodes.push_back(static_cast<CCNode*>(child));
        }
    }
    // Releasing here balances the retains in the constructor; a child that has been removed in the
    // meantime may be freed at this point.
    ~ChildrenSnapshot() {
        for (CCNode* node : m_nodes) {
            node->release();
        }
    }
    const std::vector<CCNode*>& nodes() const { return m_nodes; }

private:
    std::vector<CCNode*> m_nodes;
};
} // namespace

// ---------------------------------------------------------------------------------------------------
// construction

CCNode::CCNode(void)
    : m_fRotationX(0.0f), m_fRotationY(0.0f), m_fScaleX(1.0f), m_fScaleY(1.0f), m_fVertexZ(0.0f),
      m_obPosition(CCPointZero), m_fSkewX(0.0f), m_fSkewY(0.0f), m_obAnchorPointInPoints(CCPointZero),
      m_obAnchorPoint(CCPointZero), m_obContentSize(CCSizeZero), m_sTransform(CCAffineTransformIdentity),
      m_sInverse(CCAffineTransformIdentity), m_nZOrder(0), m_pChildren(NULL), m_pParent(NULL),
      m_nTag(kCCNodeTagInvalid), m_pUserData(NULL), m_pUserObject(NULL), m_pScheduler(NULL),
      m_pActionManager(NULL), m_bRunning(false), m_bTransformDirty(true), m_bInverseDirty(true),
      m_bVisible(true), m_bIgnoreAnchorPointForPosition(false), m_bReorderChildDirty(false),
      m_uOrderOfArrival(0) {
    // The director's scheduler and action manager are retained for the node's lifetime and
    // released in the destructor; m_pChildren is created with new and owned by the node.
    CCDirector* director = CCDirector::sharedDirector();
    m_pScheduler = director->getScheduler();
    CC_SAFE_RETAIN(m_pScheduler);
    m_pActionManager = director->getActionManager();
    CC_SAFE_RETAIN(m_pActionManager);
    m_pChildren = new CCArray();
}

CCNode::~CCNode(void) {
    CC_SAFE_RELEASE(m_pActionManager);
    CC_SAFE_RELEASE(m_pScheduler);
    CC_SAFE_RELEASE(m_pUserObject);
    CCObject* child = NULL;
    // Children that outlive this node, because something else still retains them, are left with a
    // NULL parent instead of a pointer to freed memory.
    CCARRAY_FOREACH(m_pChildren, child) {
        static_cast<CCNode*>(child)->m_pParent = NULL;
    }
    CC_SAFE_RELEASE(m_pChildren);
}

bool CCNode::init() {
    return true;
}

CCNode* CCNode::create(void) {
    CCNode* pRet = new CCNode();
    if (pRet->init()) {
        pRet->autorelease();
        return pRet;
    }
    delete pRet;
    return NULL;
}

void CCNode::setTransformDirty() {
    m_bTransformDirty = true;
    m_bInverseDirty = true;
}

// ---------------------------------------------------------------------------------------------------
// properties

void CCNode::_setZOrder(int z) {
    m_nZOrder = z;
}

// Within a parent, reorderChild also hands the node a new arrival number, so among siblings with
// equal z it moves to the top.
void CCNode::setZOrder(int z) {
    _setZOrder(z);
    if (m_pParent) {
        m_pParent->reorderChild(this, z);
    }
}

int CCNode::getZOrder() {
    return m_nZOrder;
}

void CCNode::setVertexZ(float var) {
    m_fVertexZ = var;
}
float CCNode::getVertexZ() {
    return m_fVertexZ;
}

void CCNode::setScaleX(float newScaleX) {
    m_fScaleX = newScaleX;
    setTransformDirty();
}
float CCNode::getScaleX() {
    return m_fScaleX;
}

void CCNode::setScaleY(float newScaleY) {
    m_fScaleY = newScaleY;
    setTransformDirty();
}
float CCNode::getScaleY() {
    return m_fScaleY;
}

void CCNode::setScale(float scale) {
    setScale(scale, scale);
}

void CCNode::setScale(float fScaleX, float fScaleY) {
    m_fScaleX = fScaleX;
    m_fScaleY = fScaleY;
    setTransformDirty();
}

// NOTE: with different X and Y values the engine asserts in debug builds; release returns X silently.
float CCNode::getScale(void) {
    return m_fScaleX;
}

void CCNode::setPosition(const CCPoint& newPosition) {
    m_obPosition = newPosition;
    setTransformDirty();
}
const CCPoint& CCNode::getPosition() {
    return m_obPosition;
}
void CCNode::setPosition(float x, float y) {
    setPosition(CCPoint(x, y));
}
void CCNode::getPosition(float* x, float* y) {
    *x = m_obPosition.x;
    *y = m_obPosition.y;
}
void CCNode::setPositionX(float x) {
    setPosition(CCPoint(x, m_obPosition.y));
}
float CCNode::getPositionX(void) {
    return m_obPosition.x;
}
void CCNode::setPositionY(float y) {
    setPosition(CCPoint(m_obPosition.x, y));
}
float CCNode::getPositionY(void) {
    return m_obPosition.y;
}

void CCNode::setSkewX(float newSkewX) {
    m_fSkewX = newSkewX;
    setTransformDirty();
}
float CCNode::getSkewX() {
    return m_fSkewX;
}
void CCNode::setSkewY(float newSkewY) {
    m_fSkewY = newSkewY;
    setTransformDirty();
}
float CCNode::getSkewY() {
    return m_fSkewY;
}

// Setting an equal anchor returns before marking the transform dirty. Otherwise the anchor in
// points is the content size times the anchor: 100 x 50 with (0.5, 0.5) gives (50, 25).
void CCNode::setAnchorPoint(const CCPoint& point) {
    if (point.equals(m_obAnchorPoint)) {
        return;
    }
    m_obAnchorPoint = point;
    m_obAnchorPointInPoints =
        CCPoint(m_obContentSize.width * m_obAnchorPoint.x, m_obContentSize.height * m_obAnchorPoint.y);
    setTransformDirty();
}
const CCPoint& CCNode::getAnchorPoint() {
    return m_obAnchorPoint;
}
const CCPoint& CCNode::getAnchorPointInPoints() {
    return m_obAnchorPointInPoints;
}

// The anchor in points is recomputed from the new size, so a centred anchor stays centred when the
// node is resized.
void CCNode::setContentSize(const CCSize& size) {
    if (size.equals(m_obContentSize)) {
        return;
    }
    m_obContentSize = size;
    m_obAnchorPointInPoints =
        CCPoint(m_obContentSize.width * m_obAnchorPoint.x, m_obContentSize.height * m_obAnchorPoint.y);
    setTransformDirty();
}
const CCSize& CCNode::getContentSize() const {
    return m_obContentSize;
}

void CCNode::setVisible(bool var) {
    m_bVisible = var;
}
bool CCNode::isVisible() {
    return m_bVisible;
}

void CCNode::setRotation(float newRotation) {
    m_fRotationX = m_fRotationY = newRotation;
    setTransformDirty();
}

// NOTE: as getScale: the X value, without the debug assert on differing components.
float CCNode::getRotation() {
    return m_fRotationX;
}

void CCNode::setRotationX(float fRotationX) {
    m_fRotationX = fRotationX;
    setTransformDirty();
}
float CCNode::getRotationX() {
    return m_fRotationX;
}
void CCNode::setRotationY(float fRotationY) {
    m_fRotationY = fRotationY;
    setTransformDirty();
}
float CCNode::getRotationY() {
    return m_fRotationY;
}

void CCNode::setOrderOfArrival(unsigned int uOrderOfArrival) {
    m_uOrderOfArrival = uOrderOfArrival;
}
unsigned int CCNode::getOrderOfArrival() {
    return m_uOrderOfArrival;
}

void CCNode::ignoreAnchorPointForPosition(bool newValue) {
    if (newValue != m_bIgnoreAnchorPointForPosition) {
        m_bIgnoreAnchorPointForPosition = newValue;
        setTransformDirty();
    }
}
bool CCNode::isIgnoreAnchorPointForPosition() {
    return m_bIgnoreAnchorPointForPosition;
}

// ---------------------------------------------------------------------------------------------------
// children

void CCNode::addChild(CCNode* child) {
    if (!child) {
        CCLOG("CCNode::addChild: child is NULL");
        return;
    }
    // Keeps the child's own z order and tag.
    addChild(child, child->m_nZOrder, child->m_nTag);
}

void CCNode::addChild(CCNode* child, int zOrder) {
    if (!child) {
        CCLOG("CCNode::addChild: child is NULL");
        return;
    }
    addChild(child, zOrder, child->m_nTag);
}

void CCNode::addChild(CCNode* child, int zOrder, int tag) {
    if (!child) {
        CCLOG("CCNode::addChild: child is NULL");
        return;
    }
    // Refusing a child that already has a parent or is the node itself keeps every node in one
    // parent's array and stops a node from containing itself.
    if (child->m_pParent != NULL || child == this) {
        CCLOG("CCNode::addChild: the child already has a parent");
        return;
    }
    // The node must be in the array with its parent set before onEnter, because the parent's own
    // walks only visit children whose m_pParent is that parent.
    insertChild(child, zOrder);
    child->m_nTag = tag;
    child->setParent(this);
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    // A child added to a running parent is started at once; a child added to a node that is not
    // running waits for the parent's onEnter.
    if (m_bRunning) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void CCNode::insertChild(CCNode* child, int z) {
    // Appending only marks the array unsorted; the next visit sorts it.
    m_bReorderChildDirty = true;
    m_pChildren->addObject(child);
    child->_setZOrder(z);
}

CCNode* CCNode::getChildByTag(int aTag) {
    CCObject* child = NULL;
    // A linear search that returns the first child with the tag, or NULL.
    CCARRAY_FOREACH(m_pChildren, child) {
        CCNode* node = static_cast<CCNode*>(child);
        if (node->m_nTag == aTag) {
            return node;
        }
    }
    return NULL;
}

CCArray* CCNode::getChildren() {
    return m_pChildren;
}
unsigned int CCNode::getChildrenCount(void) const {
    return m_pChildren->count();
}

void CCNode::setParent(CCNode* var) {
    m_pParent = var;
    setTransformDirty();
}
CCNode* CCNode::getParent() {
    return m_pParent;
}

void CCNode::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void CCNode::removeFromParentAndCleanup(bool cleanup) {
    if (m_pParent) {
        m_pParent->removeChild(this, cleanup);
    }
}

void CCNode::removeChild(CCNode* child) {
    removeChild(child, true);
}

void CCNode::removeChild(CCNode* child, bool cleanup) {
    // A NULL child, a node with another parent or one missing from the array is ignored without a
    // log message.
    if (!child || child->m_pParent != this || !m_pChildren->containsObject(child)) {
        return;
    }
    detachChild(child, cleanup);
}

void CCNode::removeChildByTag(int tag) {
    removeChildByTag(tag, true);
}

void CCNode::removeChildByTag(int tag, bool cleanup) {
    CCNode* child = getChildByTag(tag);
    if (!child) {
        // A missing tag is logged and nothing is removed.
        CCLOG("CCNode::removeChildByTag: no child with tag %d", tag);
        return;
    }
    removeChild(child, cleanup);
}

void CCNode::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void CCNode::removeAllChildrenWithCleanup(bool cleanup) {
    ChildrenSnapshot snapshot(m_pChildren);
    for (CCNode* child : snapshot.nodes()) {
        // A child that an earlier child's callback has already removed or moved elsewhere is
        // skipped, so it is neither exited nor cleaned up twice.
        if (child->m_pParent != this) {
            continue;
        }
        if (m_bRunning) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) {
            child->cleanup();
        }
        child->setParent(NULL);
        // The index is looked up afresh because callbacks may have changed the array; the snapshot
        // keeps the child alive after the array drops its reference.
        unsigned int index = m_pChildren->indexOfObject(child);
        if (index != CC_INVALID_INDEX) {
            m_pChildren->removeObjectAtIndex(index);
        }
    }
}

void CCNode::detachChild(CCNode* child, bool doCleanup) {
    child->retain(); // alive through its exit callbacks even if they drop other references
    // Exit callbacks run before cleanup and before the parent link is cleared, so a child's onExit
    // can still reach its parent.
    if (m_bRunning) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (doCleanup) {
        child->cleanup();
    }
    child->setParent(NULL);
    // Looked up after the callbacks, since they may already have taken the child out of the array.
    unsigned int index = m_pChildren->indexOfObject(child);
    if (index != CC_INVALID_INDEX) {
        m_pChildren->removeObjectAtIndex(index);
    }
    child->release();
}

void CCNode::reorderChild(CCNode* child, int zOrder) {
    if (!child) {
        return;
    }
    // Only the z order and arrival change here; the array is re-sorted lazily on the next visit.
    m_bReorderChildDirty = true;
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    child->_setZOrder(zOrder);
}

void CCNode::sortAllChildren() {
    if (!m_bReorderChildDirty) {
        return;
    }
    // The sort works on the array's storage in place. It is stable and orders by z, then by
    // arrival; children with z 0, -1, 0 and arrivals 5, 7, 6 end up as (-1,7), (0,5), (0,6).
    CCObject** begin = m_pChildren->data->arr;
    CCObject** end = begin + m_pChildren->data->num;
    std::stable_sort(begin, end, [](CCObject* a, CCObject* b) {
        CCNode* na = static_cast<CCNode*>(a);
        CCNode* nb = static_cast<CCNode*>(b);
        if (na->getZOrder() != nb->getZOrder()) {
            return na->getZOrder() < nb->getZOrder();
        }
        return na->getOrderOfArrival() < nb->getOrderOfArrival();
    });
    m_bReorderChildDirty = false;
}

// ---------------------------------------------------------------------------------------------------
// user data

int CCNode::getTag() const {
    return m_nTag;
}
void CCNode::setTag(int var) {
    m_nTag = var;
}
void* CCNode::getUserData() {
    return m_pUserData;
}
void CCNode::setUserData(void* var) {
    m_pUserData = var;
}
CCObject* CCNode::getUserObject() {
    return m_pUserObject;
}

void CCNode::setUserObject(CCObject* pUserObject) {
    // The new object is retained before the old one is released, so passing the object already
    // held does not free it.
    CC_SAFE_RETAIN(pUserObject);
    CC_SAFE_RELEASE(m_pUserObject);
    m_pUserObject = pUserObject;
}

// ---------------------------------------------------------------------------------------------------
// life cycle

bool CCNode::isRunning() {
    return m_bRunning;
}

void CCNode::onEnter() {
    // m_bRunning is set before the children enter, so a child that a callback adds during the walk
    // is entered by addChild itself.
    m_bRunning = true;
    ChildrenSnapshot snapshot(m_pChildren);
    for (CCNode* child : snapshot.nodes()) {
        // The isRunning check skips a child that has already been entered, for example one that
        // addChild started during this walk.
        if (child->m_pParent == this && !child->isRunning()) {
            child->onEnter();
        }
    }
    // Schedules and actions that were registered paused while the node was not running are resumed
    // only after all its children have entered.
    resumeSchedulerAndActions();
}

void CCNode::onEnterTransitionDidFinish() {
    ChildrenSnapshot snapshot(m_pChildren);
    for (CCNode* child : snapshot.nodes()) {
        if (child->m_pParent == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void CCNode::onExitTransitionDidStart() {
    ChildrenSnapshot snapshot(m_pChildren);
    for (CCNode* child : snapshot.nodes()) {
        if (child->m_pParent == this) {
            child->onExitTransitionDidStart();
        }
    }
}

void CCNode::onExit() {
    // Schedules and actions are paused first, then the node is marked as stopped before its
    // children exit.
    pauseSchedulerAndActions();
    m_bRunning = false;
    ChildrenSnapshot snapshot(m_pChildren);
    for (CCNode* child : snapshot.nodes()) {
        if (child->m_pParent == this) {
            child->onExit();
        }
    }
}

void CCNode::cleanup() {
    // Cleanup removes actions and selectors for good, unlike the pause in onExit, and does so for
    // the whole subtree.
    stopAllActions();
    unscheduleAllSelectors();
    ChildrenSnapshot snapshot(m_pChildren);
    for (CCNode* child : snapshot.nodes()) {
        if (child->m_pParent == this) {
            child->cleanup();
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// drawing

void CCNode::draw() {}

void CCNode::visit() {
    // An invisible node skips its own draw and its whole subtree, and pushes no transform.
    if (!m_bVisible) {
        return;
    }
    // Sorting before the snapshot makes the children appear in z and arrival order. The push is
    // matched by the pop at the end on every path past the visibility check.
    ccPushModelTransform(nodeToParentTransform());
    sortAllChildren();
    // Children may add or remove nodes while drawing (rare); walk what was there when we started.
    ChildrenSnapshot snapshot(m_pChildren);
    const std::vector<CCNode*>& children = snapshot.nodes();
    size_t i = 0;
    // Because the children are sorted, the negative-z ones form a prefix and are drawn first,
    // below the node; with z -2, -1, 0, 3 the first two are drawn, then draw(), then the other
    // two.
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) {
        children[i]->visit();
    }
    draw();
    for (; i < children.size(); ++i) {
        children[i]->visit();
    }
    ccPopModelTransform();
}

CCRect CCNode::boundingBox() {
    // Gives the bounds of the content rectangle in the parent's coordinates.
    CCRect rect(0, 0, m_obContentSize.width, m_obContentSize.height);
    return CCRectApplyAffineTransform(rect, nodeToParentTransform());
}

// ---------------------------------------------------------------------------------------------------
// actions

void CCNode::setActionManager(CCActionManager* actionManager) {
    if (actionManager != m_pActionManager) {
        // Actions are stopped on the old manager before switching, so none stay registered there.
        stopAllActions();
        CC_SAFE_RETAIN(actionManager);
        CC_SAFE_RELEASE(m_pActionManager);
        m_pActionManager = actionManager;
    }
}
CCActionManager* CCNode::getActionManager() {
    return m_pActionManager;
}

CCAction* CCNode::runAction(CCAction* action) {
    if (!action) {
        CCLOG("CCNode::runAction: action is NULL");
        return NULL;
    }
    if (m_pActionManager) {
        // Passing !m_bRunning adds the action paused to a node that is not running; onEnter
        // resumes it.
        m_pActionManager->addAction(action, this, !m_bRunning);
    }
    return action;
}

void CCNode::stopAllActions() {
    if (m_pActionManager) {
        m_pActionManager->removeAllActionsFromTarget(this);
    }
}

void CCNode::stopAction(CCAction* action) {
    if (m_pActionManager && action) {
        m_pActionManager->removeAction(action);
    }
}

void CCNode::stopActionByTag(int tag) {
    // The invalid tag is rejected with a log message before the manager is asked.
    if (tag == kCCActionTagInvalid) {
        CCLOG("CCNode::stopActionByTag: invalid tag");
        return;
    }
    if (m_pActionManager) {
        m_pActionManager->removeActionByTag(tag, this);
    }
}

CCAction* CCNode::getActionByTag(int tag) {
    if (tag == kCCActionTagInvalid) {
        CCLOG("CCNode::getActionByTag: invalid tag");
        return NULL;
    }
    return m_pActionManager ? m_pActionManager->getActionByTag(tag, this) : NULL;
}

unsigned int CCNode::numberOfRunningActions() {
    return m_pActionManager ? m_pActionManager->numberOfRunningActionsInTarget(this) : 0;
}

// ---------------------------------------------------------------------------------------------------
// scheduling

void CCNode::setScheduler(CCScheduler* scheduler) {
    if (scheduler != m_pScheduler) {
        // Selectors are removed from the old scheduler before switching, so it no longer calls
        // this node.
        unscheduleAllSelectors();
        CC_SAFE_RETAIN(scheduler);
        CC_SAFE_RELEASE(m_pScheduler);
        m_pScheduler = scheduler;
    }
}
CCScheduler* CCNode::getScheduler() {
    return m_pScheduler;
}

bool CCNode::isScheduled(SEL_SCHEDULE selector) {
    return m_pScheduler && m_pScheduler->isScheduledForTarget(selector, this);
}

void CCNode::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void CCNode::scheduleUpdateWithPriority(int priority) {
    if (m_pScheduler) {
        m_pScheduler->scheduleUpdateForTarget(this, priority, !m_bRunning);
    }
}

void CCNode::unscheduleUpdate() {
    if (m_pScheduler) {
        m_pScheduler->unscheduleUpdateForTarget(this);
    }
}

void CCNode::schedule(SEL_SCHEDULE selector) {
    // Interval 0 with kCCRepeatForever means the selector runs on every scheduler tick.
    schedule(selector, 0.0f, kCCRepeatForever, 0.0f);
}

void CCNode::schedule(SEL_SCHEDULE selector, float interval) {
    schedule(selector, interval, kCCRepeatForever, 0.0f);
}

void CCNode::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    if (!selector) {
        CCLOG("CCNode::schedule: selector is NULL");
        return;
    }
    // A negative interval is logged and clamped to 0 rather than refused.
    if (interval < 0) {
        CCLOG("CCNode::schedule: negative interval %g, using 0", interval);
        interval = 0;
    }
    if (m_pScheduler) {
        m_pScheduler->scheduleSelector(selector, this, interval, repeat, delay, !m_bRunning);
    }
}

void CCNode::scheduleOnce(SEL_SCHEDULE selector, float delay) {
    // A repeat count of 0 with the given delay.
    schedule(selector, 0.0f, 0, delay);
}

void CCNode::unschedule(SEL_SCHEDULE selector) {
    if (selector && m_pScheduler) {
        m_pScheduler->unscheduleSelector(selector, this);
    }
}

void CCNode::unscheduleAllSelectors() {
    if (m_pScheduler) {
        m_pScheduler->unscheduleAllForTarget(this);
    }
}

void CCNode::resumeSchedulerAndActions() {
    if (m_pScheduler) {
        m_pScheduler->resumeTarget(this);
    }
    if (m_pActionManager) {
        m_pActionManager->resumeTarget(this);
    }
}

void CCNode::pauseSchedulerAndActions() {
    if (m_pScheduler) {
        m_pScheduler->pauseTarget(this);
    }
    if (m_pActionManager) {
        m_pActionManager->pauseTarget(this);
    }
}

void CCNode::update(float fDelta) {
    CC_UNUSED_PARAM(fDelta);
}

// ---------------------------------------------------------------------------------------------------
// transforms

CCAffineTransform CCNode::nodeToParentTransform(void) {
    // The cache is rebuilt only when a setter has marked it dirty; otherwise the stored matrix is
    // returned.
    if (m_bTransformDirty) {
        // Linear part L = R(rotation) * S(scale) * K(skew); rotation is clockwise. The X axis column
        // turns with rotationY and the Y axis column with rotationX (equal for setRotation).
        float radX = CC_DEGREES_TO_RADIANS(m_fRotationX);
        float radY = CC_DEGREES_TO_RADIANS(m_fRotationY);
        // With rotation 90 and scale 1: a = 0, b = -1, c = 1, d = 0.
        float a = cosf(radY) * m_fScaleX;
        float b = -sinf(radY) * m_fScaleX;
        float c = sinf(radX) * m_fScaleY;
        float d = cosf(radX) * m_fScaleY;
        if (m_fSkewX != 0.0f || m_fSkewY != 0.0f) {
            float tanX = tanf(CC_DEGREES_TO_RADIANS(m_fSkewX));
            float tanY = tanf(CC_DEGREES_TO_RADIANS(m_fSkewY));
            // Skew multiplies the rotated, scaled columns by the tangents of the skew angles; the
            // temporaries keep the old a to d values in use until all four new ones are computed.
            float a2 = a + c * tanY;
            float c2 = a * tanX + c;
            float b2 = b + d * tanY;
            float d2 = b * tanX + d;
            a = a2;
            b = b2;
            c = c2;
            d = d2;
        }
        // Translation: P (+ A when the anchor is ignored) - L * A, so the anchor lands on the pivot.
        const CCPoint& anchor = m_obAnchorPointInPoints;
        // Example: L as for rotation 90, anchor (50, 50), position (200, 100) gives x = 200 - 50 =
        // 150 and y = 100 + 50 = 150; the anchor then maps to (0 + 50 + 150, -50 + 0 + 150) =
        // (200, 100).
        float x = m_obPosition.x - (a * anchor.x + c * anchor.y);
        float y = m_obPosition.y - (b * anchor.x + d * anchor.y);
        // With the anchor ignored and no rotation, scale or skew, the translation equals the
        // position, so the node's origin sits there: anchor (240, 160) and position (0, 0) give 0
        // - 240 + 240 = 0.
        if (m_bIgnoreAnchorPointForPosition) {
            x += anchor.x;
            y += anchor.y;
        }
        m_sTransform = CCAffineTransformMake(a, b, c, d, x, y);
        m_bTransformDirty = false;
    }
    return m_sTransform;
}

CCAffineTransform CCNode::parentToNodeTransform(void) {
    // Uses its own flag because setTransformDirty marks both caches, while nodeToParentTransform
    // clears only the forward one.
    if (m_bInverseDirty) {
        m_sInverse = CCAffineTransformInvert(nodeToParentTransform());
        m_bInverseDirty = false;
    }
    return m_sInverse;
}

CCAffineTransform CCNode::nodeToWorldTransform() {
    CCAffineTransform t = nodeToParentTransform();
    // Combines the node's own transform with each ancestor's, nearest parent first, up to the
    // root; nothing along this path is cached.
    for (CCNode* p = m_pParent; p != NULL; p = p->getParent()) {
        t = CCAffineTransformConcat(t, p->nodeToParentTransform());
    }
    return t;
}

CCAffineTransform CCNode::worldToNodeTransform(void) {
    return CCAffineTransformInvert(nodeToWorldTransform());
}

CCPoint CCNode::convertToNodeSpace(const CCPoint& worldPoint) {
    return CCPointApplyAffineTransform(worldPoint, worldToNodeTransform());
}

CCPoint CCNode::convertToWorldSpace(const CCPoint& nodePoint) {
    return CCPointApplyAffineTransform(nodePoint, nodeToWorldTransform());
}

CCPoint CCNode::convertToNodeSpaceAR(const CCPoint& worldPoint) {
    // Gives coordinates relative to the anchor instead of the bottom-left corner of the content
    // box.
    return convertToNodeSpace(worldPoint) - m_obAnchorPointInPoints;
}

CCPoint CCNode::convertToWorldSpaceAR(const CCPoint& nodePoint) {
    return convertToWorldSpace(nodePoint + m_obAnchorPointInPoints);
}

CCPoint CCNode::convertTouchToNodeSpace(CCTouch* touch) {
    // A NULL touch yields the zero point.
    return touch ? convertToNodeSpace(touch->getLocation()) : CCPointZero;
}

CCPoint CCNode::convertTouchToNodeSpaceAR(CCTouch* touch) {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : CCPointZero;
}

// ---------------------------------------------------------------------------------------------------
// colour cascade helpers

GLubyte ccModulateOpacity(GLubyte own, GLubyte parent) {
    // Truncates rather than rounds: 128 under 128 gives 64.25, stored as 64; 255 under 255 stays
    // 255, and 0 on either side gives 0.
    return (GLubyte)(own * parent / 255.0f);
}

ccColor3B ccModulateColor(const ccColor3B& own, const ccColor3B& parent) {
    ccColor3B shown;
    // Each channel is scaled on its own, so white from the parent leaves the colour unchanged.
    shown.r = (GLubyte)(own.r * parent.r / 255.0f);
    shown.g = (GLubyte)(own.g * parent.g / 255.0f);
    shown.b = (GLubyte)(own.b * parent.b / 255.0f);
    return shown;
}

GLubyte ccParentCascadedOpacity(CCNode* node) {
    // A missing node, a missing parent, a parent that is not RGBA or one with cascading off all
    // give 255, so the node shows its real opacity.
    CCRGBAProtocol* parent = node ? dynamic_cast<CCRGBAProtocol*>(node->getParent()) : NULL;
    return (parent && parent->isCascadeOpacityEnabled()) ? parent->getDisplayedOpacity() : 255;
}

ccColor3B ccParentCascadedColor(CCNode* node) {
    CCRGBAProtocol* parent = node ? dynamic_cast<CCRGBAProtocol*>(node->getParent()) : NULL;
    return (parent && parent->isCascadeColorEnabled()) ? parent->getDisplayedColor() : ccWHITE;
}

void ccCascadeOpacityToChildren(CCNode* node, GLubyte displayed) {
    CCObject* child = NULL;
    CCARRAY_FOREACH(node->getChildren(), child) {
        // Children that are not RGBA are skipped, and so are their subtrees, because the cascade
        // only goes on through updateDisplayedOpacity.
        if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(child)) {
            rgba->updateDisplayedOpacity(displayed);
        }
    }
}

void ccCascadeColorToChildren(CCNode* node, const ccColor3B& displayed) {
    CCObject* child = NULL;
    CCARRAY_FOREACH(node->getChildren(), child) {
        if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(child)) {
            rgba->updateDisplayedColor(displayed);
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// CCNodeRGBA

CCNodeRGBA::CCNodeRGBA()
    : _displayedOpacity(255), _realOpacity(255), _displayedColor(ccWHITE), _realColor(ccWHITE),
      _cascadeColorEnabled(false), _cascadeOpacityEnabled(false) {}

CCNodeRGBA::~CCNodeRGBA() {}

bool CCNodeRGBA::init() {
    if (!CCNode::init()) {
        return false;
    }
    // Repeats the constructor's defaults so that calling init again resets colour, opacity and
    // cascading.
    _displayedOpacity = _realOpacity = 255;
    _displayedColor = _realColor = ccWHITE;
    _cascadeOpacityEnabled = _cascadeColorEnabled = false;
    return true;
}

CCNodeRGBA* CCNodeRGBA::create(void) {
    CCNodeRGBA* pRet = new CCNodeRGBA();
    if (pRet->init()) {
        pRet->autorelease();
        return pRet;
    }
    delete pRet;
    return NULL;
}

GLubyte CCNodeRGBA::getOpacity(void) {
    return _realOpacity;
}
GLubyte CCNodeRGBA::getDisplayedOpacity(void) {
    return _displayedOpacity;
}

void CCNodeRGBA::setOpacity(GLubyte opacity) {
    _displayedOpacity = _realOpacity = opacity;
    // The parent's share is looked up each time, so setting a value under a cascading parent
    // stores it in full while the displayed value is scaled.
    updateDisplayedOpacity(ccParentCascadedOpacity(this));
}

void CCNodeRGBA::updateDisplayedOpacity(GLubyte parentOpacity) {
    _displayedOpacity = ccModulateOpacity(_realOpacity, parentOpacity);
    if (_cascadeOpacityEnabled) {
        ccCascadeOpacityToChildren(this, _displayedOpacity);
    }
}

bool CCNodeRGBA::isCascadeOpacityEnabled(void) {
    return _cascadeOpacityEnabled;
}
// Only the flag is stored; children are updated on the next set or update call on this node.
void CCNodeRGBA::setCascadeOpacityEnabled(bool cascadeOpacityEnabled) {
    _cascadeOpacityEnabled = cascadeOpacityEnabled;
}

const ccColor3B& CCNodeRGBA::getColor(void) {
    return _realColor;
}
const ccColor3B& CCNodeRGBA::getDisplayedColor() {
    return _displayedColor;
}

void CCNodeRGBA::setColor(const ccColor3B& color) {
    _displayedColor = _realColor = color;
    updateDisplayedColor(ccParentCascadedColor(this));
}

// Called by a parent with its displayed colour, or by setColor with white when the parent does not
// cascade.
void CCNodeRGBA::updateDisplayedColor(const ccColor3B& parentColor) {
    _displayedColor = ccModulateColor(_realColor, parentColor);
    if (_cascadeColorEnabled) {
        ccCascadeColorToChildren(this, _displayedColor);
    }
}

bool CCNodeRGBA::isCascadeColorEnabled(void) {
    return _cascadeColorEnabled;
}
void CCNodeRGBA::setCascadeColorEnabled(bool cascadeColorEnabled) {
    _cascadeColorEnabled = cascadeColorEnabled;
}

NS_CC_END
