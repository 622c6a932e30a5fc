// When a delayed callback was set off: a one-shot timer (scheduleOnce, a timer with a repeat count)
// and a finite action carry the director frame they were started in, or, when started from inside
// another such callback, the frame that callback carries. So code reached through a chain of delays
// (an end animation, then a pause, then a panel) can tell the frame the chain began in. Repeating
// timers, endless actions and touch handlers begin no chain. Tools read it; games never do.
#ifndef ONETAP_ENGINE_NODES_CCCALLBACKORIGIN_H
#define ONETAP_ENGINE_NODES_CCCALLBACKORIGIN_H

#include <functional>

#include "base/CCPlatformMacros.h"

NS_CC_BEGIN

class CCNode;

/** Marks "no chain": the callback's code counts as started in the frame it runs in. */
static const unsigned int kCCNoCallbackOrigin = ~0u;

/** The director frame the running chain of delayed callbacks began in; the current frame outside one. */
unsigned int ccCallbackOriginFrame();

/** The director tells the frame it is in (its count of frames drawn). */
void ccSetCallbackOriginCurrentFrame(unsigned int frame);

/** While alive, the code that runs belongs to a chain begun in originFrame (or to none). */
class CCCallbackOriginScope {
public:
    explicit CCCallbackOriginScope(unsigned int originFrame);
    ~CCCallbackOriginScope();
    CCCallbackOriginScope(const CCCallbackOriginScope&) = delete;
    CCCallbackOriginScope& operator=(const CCCallbackOriginScope&) = delete;

private:
    unsigned int m_previous;
};

/** Hears every node added to a parent (a tool watching for a node to appear); empty: none. */
typedef std::function<void(CCNode* parent, CCNode* child)> CCNodeAddedListener;
void ccSetNodeAddedListener(CCNodeAddedListener listener);
/** Called by CCNode::addChild. */
void ccTellNodeAdded(CCNode* parent, CCNode* child);

NS_CC_END

#endif
