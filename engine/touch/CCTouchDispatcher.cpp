/*
 * Routes each touch phase to registered delegates. Every targeted handler, in ascending priority,
 * sees each touch; it may claim the touch on begin and may swallow it. Every standard handler then
 * gets one set holding the touches nobody swallowed. Handlers are retained while in a list, and
 * each list stays sorted by priority. While touches() runs the lists are locked, so additions,
 * removals and removeAll are queued. After dispatch they are applied in order: removals, then
 * additions, then the full clear.
 */
#include "touch/CCTouchDispatcher.h"

#include <algorithm>

#include "base/CCEvent.h"
#include "base/CCSet.h"
#include "base/CCTouch.h"
#include "touch/CCTouchHandler.h"

NS_CC_BEGIN

namespace {
CCTouchHandler* findIn(const std::vector<CCTouchHandler*>& handlers, CCTouchDelegate* pDelegate) {
    for (CCTouchHandler* handler : handlers) {
        if (handler->getDelegate() == pDelegate) {
            return handler;
        }
    }
    return NULL;
}

void releaseAll(std::vector<CCTouchHandler*>& handlers) {
    std::vector<CCTouchHandler*> doomed;
    // The list is emptied before any handler is released, so it never holds a released handler.
    doomed.swap(handlers);
    for (CCTouchHandler* handler : doomed) {
        handler->release();
    }
}
} // namespace

CCTouchDispatcher::CCTouchDispatcher() : m_bLocked(false), m_bToQuit(false), m_bDispatchEvents(true) {}

CCTouchDispatcher::~CCTouchDispatcher() {
    releaseAll(m_targetedHandlers);
    releaseAll(m_standardHandlers);
    // Each queued addition holds its own retain, taken in addHandler.
    for (PendingAdd& pending : m_handlersToAdd) {
        pending.handler->release();
    }
}

bool CCTouchDispatcher::init() {
    m_bDispatchEvents = true;
    m_bLocked = false;
    m_bToQuit = false;
    return true;
}

void CCTouchDispatcher::forceAddHandler(CCTouchHandler* pHandler, std::vector<CCTouchHandler*>& handlers) {
    // Before the first handler whose priority is >= the new one: lower first, newest first at equal.
    size_t index = 0;
    for (CCTouchHandler* handler : handlers) {
        // A delegate already in this list is refused without a retain, so it appears at most once
        // per list. For the index: priorities [-1, 0, 0, 5] and a new 0 give index 1, ahead of
        // both existing 0s.
        if (handler->getDelegate() == pHandler->getDelegate()) {
            CCLOG("CCTouchDispatcher: delegate %p is already registered in this list",
                  (void*)pHandler->getDelegate());
            return;
        }
        if (handler->getPriority() < pHandler->getPriority()) {
            ++index;
        }
    }
    pHandler->retain();
    handlers.insert(handlers.begin() + index, pHandler);
}

void CCTouchDispatcher::addHandler(CCTouchHandler* pHandler, bool targeted) {
    if (!pHandler) {
        return;
    }
    CCTouchDelegate* pDelegate = pHandler->getDelegate();
    if (m_bLocked) {
        std::vector<CCTouchDelegate*>::iterator pendingRemoval =
            std::find(m_handlersToRemove.begin(), m_handlersToRemove.end(), pDelegate);
        if (pendingRemoval != m_handlersToRemove.end()) {
            // Re-adding during the event only cancels the removal; the old handler stays as it was.
            m_handlersToRemove.erase(pendingRemoval);
            return;
        }
        // Otherwise the handler is retained for the queue and inserted once dispatch ends.
        pHandler->retain();
        PendingAdd pending = {pHandler, targeted};
        m_handlersToAdd.push_back(pending);
        return;
    }
    forceAddHandler(pHandler, targeted ? m_targetedHandlers : m_standardHandlers);
}

void CCTouchDispatcher::addStandardDelegate(CCTouchDelegate* pDelegate, int nPriority) {
    addHandler(CCStandardTouchHandler::handlerWithDelegate(pDelegate, nPriority), false);
}

void CCTouchDispatcher::addTargetedDelegate(CCTouchDelegate* pDelegate, int nPriority,
                                            bool bSwallowsTouches) {
    addHandler(CCTargetedTouchHandler::handlerWithDelegate(pDelegate, nPriority, bSwallowsTouches), true);
}

void CCTouchDispatcher::forceRemoveDelegate(CCTouchDelegate* pDelegate) {
    // At most one handler per list is removed; a delegate in both lists loses both.
    for (std::vector<CCTouchHandler*>* handlers : {&m_targetedHandlers, &m_standardHandlers}) {
        for (size_t i = 0; i < handlers->size(); ++i) {
            CCTouchHandler* handler = (*handlers)[i];
            if (handler->getDelegate() == pDelegate) {
                handlers->erase(handlers->begin() + i);
                handler->release();
                break;
            }
        }
    }
}

void CCTouchDispatcher::removeDelegate(CCTouchDelegate* pDelegate) {
    if (!pDelegate) {
        return;
    }
    if (m_bLocked) {
        for (size_t i = 0; i < m_handlersToAdd.size(); ++i) {
            if (m_handlersToAdd[i].handler->getDelegate() == pDelegate) {
                // Removing during the event only cancels a pending addition.
                CCTouchHandler* handler = m_handlersToAdd[i].handler;
                m_handlersToAdd.erase(m_handlersToAdd.begin() + i);
                handler->release();
                return;
            }
        }
        // The delegate is marked once, however often it is removed. Its handler still gets the
        // rest of the current event, since touches() iterates copies.
        if (std::find(m_handlersToRemove.begin(), m_handlersToRemove.end(), pDelegate) ==
            m_handlersToRemove.end()) {
            m_handlersToRemove.push_back(pDelegate);
        }
        return;
    }
    forceRemoveDelegate(pDelegate);
}

void CCTouchDispatcher::forceRemoveAllDelegates() {
    releaseAll(m_targetedHandlers);
    releaseAll(m_standardHandlers);
}

void CCTouchDispatcher::removeAllDelegates() {
    if (m_bLocked) {
        // The clear runs after the queued additions, so delegates added during the same event are
        // cleared too.
        m_bToQuit = true;
        return;
    }
    forceRemoveAllDelegates();
}

CCTouchHandler* CCTouchDispatcher::findHandler(CCTouchDelegate* pDelegate) {
    // The targeted list is searched first, so a delegate in both lists yields its targeted
    // handler.
    CCTouchHandler* handler = findIn(m_targetedHandlers, pDelegate);
    return handler ? handler : findIn(m_standardHandlers, pDelegate);
}

void CCTouchDispatcher::setPriority(int nPriority, CCTouchDelegate* pDelegate) {
    if (!pDelegate) {
        return;
    }
    bool changed = false;
    for (std::vector<CCTouchHandler*>* handlers : {&m_targetedHandlers, &m_standardHandlers}) {
        if (CCTouchHandler* handler = findIn(*handlers, pDelegate)) {
            if (handler->getPriority() != nPriority) {
                handler->setPriority(nPriority);
                changed = true;
            }
        }
    }
    // Nothing is re-sorted when the delegate is unknown or already had this priority.
    if (!changed) {
        return;
    }
    // NOTE: stable, so handlers of equal priority keep their relative order.
    for (std::vector<CCTouchHandler*>* handlers : {&m_targetedHandlers, &m_standardHandlers}) {
        std::stable_sort(handlers->begin(), handlers->end(), [](CCTouchHandler* a, CCTouchHandler* b) {
            return a->getPriority() < b->getPriority();
        });
    }
}

void CCTouchDispatcher::touches(CCSet* pTouches, CCEvent* pEvent, unsigned int uIndex) {
    // Null sets and phase indices from ccTouchMax up are ignored.
    if (!pTouches || uIndex >= ccTouchMax) {
        return;
    }
    // Until the unlock below, add and remove calls are queued instead of changing the lists.
    m_bLocked = true;

    // The touches still going to the standard handlers; swallowed ones are taken out.
    CCSet* pMutableTouches = pTouches->mutableCopy();

    // Copies of the lists: handlers stay alive (removals wait for the unlock), but setPriority may re-sort.
    std::vector<CCTouchHandler*> targeted(m_targetedHandlers);
    if (!targeted.empty()) {
        for (CCSetIterator it = pTouches->begin(); it != pTouches->end(); ++it) {
            CCTouch* pTouch = static_cast<CCTouch*>(*it);
            for (CCTouchHandler* handler : targeted) {
                CCTargetedTouchHandler* pHandler = static_cast<CCTargetedTouchHandler*>(handler);
                CCTouchDelegate* pDelegate = pHandler->getDelegate();
                bool bClaimed = false;
                // On begin, each handler is asked in turn until one claims with swallowing. A
                // claimed touch is remembered so later phases reach that handler.
                if (uIndex == CCTOUCHBEGAN) {
                    bClaimed = pDelegate->ccTouchBegan(pTouch, pEvent);
                    if (bClaimed) {
                        pHandler->getClaimedTouches()->addObject(pTouch);
                    }
                } else if (pHandler->getClaimedTouches()->containsObject(pTouch)) {
                    bClaimed = true;
                    switch (uIndex) {
                    case CCTOUCHMOVED:
                        pDelegate->ccTouchMoved(pTouch, pEvent);
                        break;
                    case CCTOUCHENDED:
                        pDelegate->ccTouchEnded(pTouch, pEvent);
                        pHandler->getClaimedTouches()->removeObject(pTouch);
                        break;
                    case CCTOUCHCANCELLED:
                        pDelegate->ccTouchCancelled(pTouch, pEvent);
                        pHandler->getClaimedTouches()->removeObject(pTouch);
                        break;
                    }
                }
                // A swallowing claimant keeps the touch from later targeted handlers and takes it
                // out of the standard set. A claim without swallowing lets the touch go on.
                if (bClaimed && pHandler->isSwallowsTouches()) {
                    pMutableTouches->removeObject(pTouch);
                    break;
                }
            }
        }
    }

    std::vector<CCTouchHandler*> standard(m_standardHandlers);
    // Standard handlers get no call when every touch was swallowed.
    if (!standard.empty() && pMutableTouches->count() > 0) {
        for (CCTouchHandler* handler : standard) {
            CCTouchDelegate* pDelegate = handler->getDelegate();
            switch (uIndex) {
            case CCTOUCHBEGAN:
                pDelegate->ccTouchesBegan(pMutableTouches, pEvent);
                break;
            case CCTOUCHMOVED:
                pDelegate->ccTouchesMoved(pMutableTouches, pEvent);
                break;
            case CCTOUCHENDED:
                pDelegate->ccTouchesEnded(pMutableTouches, pEvent);
                break;
            case CCTOUCHCANCELLED:
                pDelegate->ccTouchesCancelled(pMutableTouches, pEvent);
                break;
            }
        }
    }
    pMutableTouches->release();

    m_bLocked = false;

    // Queued removals are applied before queued additions.
    std::vector<CCTouchDelegate*> toRemove;
    toRemove.swap(m_handlersToRemove);
    for (CCTouchDelegate* pDelegate : toRemove) {
        forceRemoveDelegate(pDelegate);
    }
    std::vector<PendingAdd> toAdd;
    toAdd.swap(m_handlersToAdd);
    for (PendingAdd& pending : toAdd) {
        forceAddHandler(pending.handler, pending.targeted ? m_targetedHandlers : m_standardHandlers);
        // forceAddHandler takes its own retain (or refuses a duplicate), so the retain held by the
        // queue is dropped here.
        pending.handler->release();
    }
    if (m_bToQuit) {
        m_bToQuit = false;
        forceRemoveAllDelegates();
    }
}

void CCTouchDispatcher::touchesBegan(CCSet* touches, CCEvent* pEvent) {
    // With dispatching off, touches are dropped and no claims change.
    if (m_bDispatchEvents) {
        this->touches(touches, pEvent, CCTOUCHBEGAN);
    }
}

void CCTouchDispatcher::touchesMoved(CCSet* touches, CCEvent* pEvent) {
    if (m_bDispatchEvents) {
        this->touches(touches, pEvent, CCTOUCHMOVED);
    }
}

void CCTouchDispatcher::touchesEnded(CCSet* touches, CCEvent* pEvent) {
    if (m_bDispatchEvents) {
        this->touches(touches, pEvent, CCTOUCHENDED);
    }
}

void CCTouchDispatcher::touchesCancelled(CCSet* touches, CCEvent* pEvent) {
    if (m_bDispatchEvents) {
        this->touches(touches, pEvent, CCTOUCHCANCELLED);
    }
}

NS_CC_END
