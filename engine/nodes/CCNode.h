// The scene-graph node: transform, children, life cycle, actions and scheduling; plus CCNodeRGBA.
#ifndef ONETAP_ENGINE_NODES_CCNODE_H
#define ONETAP_ENGINE_NODES_CCNODE_H

#include "base/CCAffineTransform.h"
#include "base/CCArray.h"
#include "base/CCGeometry.h"
#include "base/CCObject.h"
#include "base/ccTypes.h"
#include "nodes/CCProtocols.h"

NS_CC_BEGIN

class CCAction;
class CCActionManager;
class CCScheduler;
class CCTouch;

/**
 * A node has a position in its parent, an anchor point (fraction of its content size) that the
 * position refers to and that scale and rotation pivot about, a clockwise rotation, scale, skew and a
 * visibility flag. Children are drawn in (z order, arrival) order; each addChild/reorderChild gives a
 * newer arrival, so at equal z the later one draws on top.
 *
 * Life cycle: adding to a running parent enters the child (onEnter, onEnterTransitionDidFinish) at once;
 * removing it exits it (onExitTransitionDidStart, onExit) and, with cleanup, stops its actions and timers.
 * Actions and scheduled selectors of a node that is not running are paused until it enters.
 */
class CC_DLL CCNode : public CCObject {
public:
    CCNode();
    virtual ~CCNode();

    /** Always succeeds. */
    virtual bool init();
    /** Autoreleased plain node. */
    static CCNode* create();

    // ------------------------------------------------------------------------------ properties
    /** Changes the z order; in a parent this re-sorts (as reorderChild). */
    virtual void setZOrder(int zOrder);
    /** Sets the z order without telling the parent (used by the parent itself). */
    virtual void _setZOrder(int z);
    virtual int getZOrder();
    /** Stored only (no depth drawing). */
    virtual void setVertexZ(float vertexZ);
    virtual float getVertexZ();

    virtual void setScaleX(float fScaleX);
    virtual float getScaleX();
    virtual void setScaleY(float fScaleY);
    virtual float getScaleY();
    /** Sets both scales. */
    virtual void setScale(float scale);
    virtual void setScale(float fScaleX, float fScaleY);
    /** The X scale (the two should be equal when this is used). */
    virtual float getScale();

    virtual void setPosition(const CCPoint& position);
    virtual const CCPoint& getPosition();
    virtual void setPosition(float x, float y);
    virtual void getPosition(float* x, float* y);
    virtual void setPositionX(float x);
    virtual float getPositionX(void);
    virtual void setPositionY(float y);
    virtual float getPositionY(void);

    /** Skew in degrees, applied before scaling: (x, y) -> (x + tan(skewX) y, tan(skewY) x + y). */
    virtual void setSkewX(float fSkewX);
    virtual float getSkewX();
    virtual void setSkewY(float fSkewY);
    virtual float getSkewY();

    /** Anchor as a fraction of the content size; (0,0) bottom-left, (0.5,0.5) centre. */
    virtual void setAnchorPoint(const CCPoint& anchorPoint);
    virtual const CCPoint& getAnchorPoint();
    /** Anchor in points: anchor x content size. */
    virtual const CCPoint& getAnchorPointInPoints();

    virtual void setContentSize(const CCSize& contentSize);
    virtual const CCSize& getContentSize() const;

    /** An invisible node and its subtree are not drawn; actions, timers and touches go on. */
    virtual void setVisible(bool visible);
    virtual bool isVisible();

    /** Degrees, positive = clockwise; sets both the X and Y rotation. */
    virtual void setRotation(float fRotation);
    /** The X rotation. */
    virtual float getRotation();
    virtual void setRotationX(float fRotaionX);
    virtual float getRotationX();
    virtual void setRotationY(float fRotationY);
    virtual float getRotationY();

    virtual void setOrderOfArrival(unsigned int uOrderOfArrival);
    virtual unsigned int getOrderOfArrival();

    /**
     * When true the position is the bottom-left corner of the content box, yet scale and rotation still
     * pivot about the anchor (layers and scenes: about their centre).
     */
    virtual void ignoreAnchorPointForPosition(bool ignore);
    virtual bool isIgnoreAnchorPointForPosition();

    // ------------------------------------------------------------------------------ children
    /** Adds with the child's own z order and tag. A child that already has a parent is refused (logged). */
    virtual void addChild(CCNode* child);
    /** Adds with that z order, keeping the child's tag. */
    virtual void addChild(CCNode* child, int zOrder);
    virtual void addChild(CCNode* child, int zOrder, int tag);
    /** First child with the tag in the children array, or NULL. */
    CCNode* getChildByTag(int tag);
    /** The children (never NULL; empty when there are none). */
    virtual CCArray* getChildren();
    virtual unsigned int getChildrenCount(void) const;

    virtual void setParent(CCNode* parent);
    virtual CCNode* getParent();

    /** removeFromParentAndCleanup(true). */
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    /** removeChild(child, true). Removing a node that is not a child does nothing. */
    virtual void removeChild(CCNode* child);
    /**
     * Exits the child if this node is running, cleans it up if asked, clears its parent and releases it
     * (it may be deleted at once). Without cleanup its actions and timers stay, paused.
     */
    virtual void removeChild(CCNode* child, bool cleanup);
    virtual void removeChildByTag(int tag);
    virtual void removeChildByTag(int tag, bool cleanup);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    /** New z order and a new arrival number for the child (drawn above others of that z). */
    virtual void reorderChild(CCNode* child, int zOrder);
    /** Sorts the children by (z, arrival) if needed; visit() calls it. */
    virtual void sortAllChildren();

    // ------------------------------------------------------------------------------ user data
    virtual int getTag() const;
    virtual void setTag(int nTag);
    virtual void* getUserData();
    virtual void setUserData(void* pUserData);
    virtual CCObject* getUserObject();
    /** Retains the new object and releases the old one. */
    virtual void setUserObject(CCObject* pUserObject);

    // ------------------------------------------------------------------------------ life cycle
    virtual bool isRunning();
    /** Sets running, enters the children, then resumes this node's actions and timers. */
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    /** Pauses this node's actions and timers, clears running, then exits the children. */
    virtual void onExit();
    virtual void onExitTransitionDidStart();
    /** Stops all actions and unschedules everything, recursively. */
    virtual void cleanup(void);

    // ------------------------------------------------------------------------------ drawing
    /** Draws this node alone in its own space (through ccCurrentModelTransform()); empty here. */
    virtual void draw(void);
    /** Pushes the transform, sorts, visits z < 0 children, draws, visits the rest, pops. */
    virtual void visit(void);
    /** Axis-aligned box of (0,0)-(w,h) in the parent's space. */
    CCRect boundingBox(void);

    // ------------------------------------------------------------------------------ actions
    virtual void setActionManager(CCActionManager* actionManager);
    virtual CCActionManager* getActionManager();
    /** Starts the action at once (paused while the node is not running); returns it. */
    CCAction* runAction(CCAction* action);
    /** Removes every action without calling stop(). */
    void stopAllActions(void);
    void stopAction(CCAction* action);
    void stopActionByTag(int tag);
    /** First action with that tag in run order, or NULL. */
    CCAction* getActionByTag(int tag);
    unsigned int numberOfRunningActions(void);

    // ------------------------------------------------------------------------------ scheduling
    virtual void setScheduler(CCScheduler* scheduler);
    virtual CCScheduler* getScheduler();
    bool isScheduled(SEL_SCHEDULE selector);
    /** update(dt) every frame at priority 0. */
    void scheduleUpdate(void);
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate(void);
    /** Every frame (from the second visit on), forever. */
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    /** repeat + 1 calls (kCCRepeatForever: no end), the first after delay. */
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    /** One call after delay seconds. */
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    /** All timers and the update entry; actions are kept. */
    void unscheduleAllSelectors(void);
    void resumeSchedulerAndActions(void);
    void pauseSchedulerAndActions(void);
    virtual void update(float delta);

    // ------------------------------------------------------------------------------ transforms
    /** Local point -> parent point: P + (A if the anchor is ignored) + R(rotation) S K (q - A). */
    virtual CCAffineTransform nodeToParentTransform(void);
    virtual CCAffineTransform parentToNodeTransform(void);
    /** Product of the node-to-parent transforms up to the root. */
    virtual CCAffineTransform nodeToWorldTransform(void);
    virtual CCAffineTransform worldToNodeTransform(void);

    CCPoint convertToNodeSpace(const CCPoint& worldPoint);
    CCPoint convertToWorldSpace(const CCPoint& nodePoint);
    /** convertToNodeSpace minus the anchor point in points. */
    CCPoint convertToNodeSpaceAR(const CCPoint& worldPoint);
    /** convertToWorldSpace of the point offset by the anchor point in points. */
    CCPoint convertToWorldSpaceAR(const CCPoint& nodePoint);
    CCPoint convertTouchToNodeSpace(CCTouch* touch);
    CCPoint convertTouchToNodeSpaceAR(CCTouch* touch);

protected:
    /** Marks the cached transforms stale. */
    void setTransformDirty();

private:
    void insertChild(CCNode* child, int z);
    void detachChild(CCNode* child, bool doCleanup);

protected:
    float m_fRotationX;                   // degrees, clockwise
    float m_fRotationY;                   // degrees, clockwise
    float m_fScaleX;                      // 1 = natural size
    float m_fScaleY;                      // 1 = natural size
    float m_fVertexZ;                     // stored only
    CCPoint m_obPosition;                 // in the parent's space
    float m_fSkewX;                       // degrees
    float m_fSkewY;                       // degrees
    CCPoint m_obAnchorPointInPoints;      // anchor x content size
    CCPoint m_obAnchorPoint;              // fraction of the content size
    CCSize m_obContentSize;               // untransformed size
    CCAffineTransform m_sTransform;       // cached node-to-parent
    CCAffineTransform m_sInverse;         // cached parent-to-node
    int m_nZOrder;                        // draw order among siblings
    CCArray* m_pChildren;                 // retained children
    CCNode* m_pParent;                    // weak
    int m_nTag;                           // kCCNodeTagInvalid by default
    void* m_pUserData;                    // not owned
    CCObject* m_pUserObject;              // retained
    CCScheduler* m_pScheduler;            // retained
    CCActionManager* m_pActionManager;    // retained
    bool m_bRunning;                      // entered a running scene
    bool m_bTransformDirty;               // m_sTransform stale
    bool m_bInverseDirty;                 // m_sInverse stale
    bool m_bVisible;                      // drawn
    bool m_bIgnoreAnchorPointForPosition; // position is the bottom-left corner
    bool m_bReorderChildDirty;            // children need sorting
    unsigned int m_uOrderOfArrival;       // arrival number among siblings
};

/**
 * A node with colour and opacity (CCRGBAProtocol). Cascading is off by default: when on, setting the
 * value pushes the displayed value to the RGBA children present at that moment.
 */
class CC_DLL CCNodeRGBA : public CCNode, public CCRGBAProtocol {
public:
    CCNodeRGBA();
    virtual ~CCNodeRGBA();

    virtual bool init();
    static CCNodeRGBA* create();

    virtual GLubyte getOpacity();
    virtual GLubyte getDisplayedOpacity();
    virtual void setOpacity(GLubyte opacity);
    virtual void updateDisplayedOpacity(GLubyte parentOpacity);
    virtual bool isCascadeOpacityEnabled();
    virtual void setCascadeOpacityEnabled(bool cascadeOpacityEnabled);

    virtual const ccColor3B& getColor(void);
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
    bool _cascadeColorEnabled;   // push colour to children
    bool _cascadeOpacityEnabled; // push opacity to children
};

/** An own opacity as displayed under a parent's displayed opacity (own x parent / 255). */
GLubyte ccModulateOpacity(GLubyte own, GLubyte parent);
/** An own colour as displayed under a parent's displayed colour, channel by channel. */
ccColor3B ccModulateColor(const ccColor3B& own, const ccColor3B& parent);
/** The displayed opacity `node`'s parent passes down: the parent's displayed value if it cascades, else 255.
 */
GLubyte ccParentCascadedOpacity(CCNode* node);
/** The displayed colour `node`'s parent passes down: the parent's displayed value if it cascades, else white.
 */
ccColor3B ccParentCascadedColor(CCNode* node);
/** Calls updateDisplayedOpacity(displayed) on every RGBA child of node. */
void ccCascadeOpacityToChildren(CCNode* node, GLubyte displayed);
/** Calls updateDisplayedColor(displayed) on every RGBA child of node. */
void ccCascadeColorToChildren(CCNode* node, const ccColor3B& displayed);

NS_CC_END

#endif
