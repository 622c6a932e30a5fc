/*
 * Forwards navigation keys and non-zero wheel turns to the single delegate of one process-wide
 * dispatcher, dropping them when none is set.
 */
#include "touch/CCNavigationDispatcher.h"

NS_CC_BEGIN

CCNavigationDispatcher* CCNavigationDispatcher::sharedDispatcher() {
    static CCNavigationDispatcher s_sharedDispatcher;
    return &s_sharedDispatcher;
}

void CCNavigationDispatcher::dispatchKey(CCNavigationKey key) {
    if (m_delegate)
        m_delegate->navigationKeyPressed(key);
}

void CCNavigationDispatcher::dispatchWheel(float steps) {
    if (m_delegate && steps != 0)
        m_delegate->wheelScrolled(steps);
}

NS_CC_END
