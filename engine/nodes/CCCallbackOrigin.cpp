/*
 * Holds the main-thread state behind the callback-origin queries: the origin of the running chain,
 * the director's current frame and the optional node-added listener.
 */
#include "nodes/CCCallbackOrigin.h"

#include <utility>

NS_CC_BEGIN

namespace {
unsigned int s_origin = kCCNoCallbackOrigin; // of the callback running now (main thread only)
unsigned int s_currentFrame = 0;
CCNodeAddedListener s_nodeAddedListener;
} // namespace

unsigned int ccCallbackOriginFrame() {
    // Outside any scope the origin is kCCNoCallbackOrigin, so the current frame is returned; for
    // example, at frame 40 with no chain running the result is 40.
    return s_origin != kCCNoCallbackOrigin ? s_origin : s_currentFrame;
}

void ccSetCallbackOriginCurrentFrame(unsigned int frame) {
    s_currentFrame = frame;
}

CCCallbackOriginScope::CCCallbackOriginScope(unsigned int originFrame) : m_previous(s_origin) {
    s_origin = originFrame;
}

CCCallbackOriginScope::~CCCallbackOriginScope() {
    s_origin = m_previous;
}

void ccSetNodeAddedListener(CCNodeAddedListener listener) {
    s_nodeAddedListener = std::move(listener);
}

void ccTellNodeAdded(CCNode* parent, CCNode* child) {
    if (s_nodeAddedListener)
        s_nodeAddedListener(parent, child);
}

NS_CC_END
