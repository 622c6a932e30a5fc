/*
 * Builds the handler records the touch dispatcher keeps. Each handler retains its delegate through
 * the delegate's CCObject side and releases it when the delegate is replaced or the handler is
 * destroyed. Each factory function returns NULL for a NULL delegate and otherwise an autoreleased
 * handler, so the dispatcher has to retain it to keep it. The targeted handler adds a swallow flag
 * and owns a claimed-touch set that its constructor creates and its destructor releases.
 */
#include "touch/CCTouchHandler.h"

NS_CC_BEGIN

namespace {
// A delegate that is not also a CCObject gives NULL here, so it is stored but never retained or
// released.
CCObject* asObject(CCTouchDelegate* pDelegate) {
    return dynamic_cast<CCObject*>(pDelegate);
}
} // namespace

CCTouchHandler::CCTouchHandler() : m_pDelegate(NULL), m_nPriority(0) {}

CCTouchHandler::~CCTouchHandler() {
    if (CCObject* object = asObject(m_pDelegate)) {
        object->release();
    }
}

CCTouchHandler* CCTouchHandler::handlerWithDelegate(CCTouchDelegate* pDelegate, int nPriority) {
    if (!pDelegate) {
        return NULL;
    }
    CCTouchHandler* handler = new CCTouchHandler();
    handler->initWithDelegate(pDelegate, nPriority);
    handler->autorelease();
    return handler;
}

bool CCTouchHandler::initWithDelegate(CCTouchDelegate* pDelegate, int nPriority) {
    setDelegate(pDelegate);
    m_nPriority = nPriority;
    return pDelegate != NULL;
}

void CCTouchHandler::setDelegate(CCTouchDelegate* pDelegate) {
    // The new delegate is retained before the old one is released, so setting the same delegate
    // again cannot free it in between.
    if (CCObject* object = asObject(pDelegate)) {
        object->retain();
    }
    if (CCObject* old = asObject(m_pDelegate)) {
        old->release();
    }
    m_pDelegate = pDelegate;
}

CCStandardTouchHandler* CCStandardTouchHandler::handlerWithDelegate(CCTouchDelegate* pDelegate,
                                                                    int nPriority) {
    if (!pDelegate) {
        return NULL;
    }
    CCStandardTouchHandler* handler = new CCStandardTouchHandler();
    handler->initWithDelegate(pDelegate, nPriority);
    handler->autorelease();
    return handler;
}

CCTargetedTouchHandler::CCTargetedTouchHandler()
    : m_bSwallowsTouches(false), m_pClaimedTouches(new CCSet()) {}

CCTargetedTouchHandler::~CCTargetedTouchHandler() {
    m_pClaimedTouches->release();
}

CCTargetedTouchHandler* CCTargetedTouchHandler::handlerWithDelegate(CCTouchDelegate* pDelegate, int nPriority,
                                                                    bool bSwallow) {
    if (!pDelegate) {
        return NULL;
    }
    CCTargetedTouchHandler* handler = new CCTargetedTouchHandler();
    handler->initWithDelegate(pDelegate, nPriority, bSwallow);
    handler->autorelease();
    return handler;
}

bool CCTargetedTouchHandler::initWithDelegate(CCTouchDelegate* pDelegate, int nPriority, bool bSwallow) {
    m_bSwallowsTouches = bSwallow;
    return CCTouchHandler::initWithDelegate(pDelegate, nPriority);
}

NS_CC_END
