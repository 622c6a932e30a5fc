/*
 * Builds instant actions that call a member function on a stored target when their single step
 * applies update(1), and the four variants differ only in what they pass. Each create() hands
 * ccCreateAction an init lambda that stores the selector, then calls the base initWithTarget,
 * which retains the target through setTargetCallback. CCCallFunc::update forwards to the virtual
 * execute(), so each subclass overrides only execute() and reads its own selector field, leaving
 * the base m_pCallFunc NULL. The base destructor releases the target, and CCCallFuncO's destructor
 * also releases its argument object.
 */
#include "actions/CCActionCallFunc.h"

#include "actions/CCActionCreate.h"
#include "nodes/CCNode.h"

NS_CC_BEGIN

// ---------------------------------------------------------------- CCCallFunc

CCCallFunc::CCCallFunc() : m_pSelectorTarget(NULL), m_pCallFunc(NULL) {}

CCCallFunc::~CCCallFunc() {
    // Balances the retain taken in setTargetCallback; a NULL target is skipped by the macro.
    CC_SAFE_RELEASE(m_pSelectorTarget);
}

CCCallFunc* CCCallFunc::create(CCObject* pSelectorTarget, SEL_CallFunc selector) {
    return ccCreateAction<CCCallFunc>([=](CCCallFunc* a) {
        // The selector is stored before init runs, and initWithTarget always returns true, so this
        // create never returns NULL.
        a->m_pCallFunc = selector;
        return a->initWithTarget(pSelectorTarget);
    });
}

bool CCCallFunc::initWithTarget(CCObject* pSelectorTarget) {
    setTargetCallback(pSelectorTarget);
    return true;
}

void CCCallFunc::setTargetCallback(CCObject* pSel) {
    // Passing the current target does nothing; passing NULL releases the old target and leaves an
    // action that calls nothing.
    if (pSel != m_pSelectorTarget) {
        CC_SAFE_RETAIN(pSel);
        CC_SAFE_RELEASE(m_pSelectorTarget);
        m_pSelectorTarget = pSel;
    }
}

// NOTE: each execute() copies the target and selector into locals before the call: GCC 12 with
// -fsanitize=undefined miscompiles `(m_pMember->*m_pSelector)(...)` on members of `this`.
void CCCallFunc::execute() {
    CCObject* target = m_pSelectorTarget;
    SEL_CallFunc selector = m_pCallFunc;
    // Either NULL makes the call a no-op, so an action whose target was cleared still runs and
    // finishes normally.
    if (target && selector) {
        (target->*selector)();
    }
}

void CCCallFunc::update(float time) {
    (void)time;
    // time is ignored because an instant step always passes 1; going through the virtual execute
    // lets each subclass change only the call itself.
    execute();
}

// ---------------------------------------------------------------- CCCallFuncN

CCCallFuncN::CCCallFuncN() : m_pCallFuncN(NULL) {}

CCCallFuncN* CCCallFuncN::create(CCObject* pSelectorTarget, SEL_CallFuncN selector) {
    return ccCreateAction<CCCallFuncN>(
        [=](CCCallFuncN* a) { return a->initWithTarget(pSelectorTarget, selector); });
}

bool CCCallFuncN::initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncN selector) {
    // Only the N selector is stored here; the base initWithTarget then retains the target.
    m_pCallFuncN = selector;
    return CCCallFunc::initWithTarget(pSelectorTarget);
}

void CCCallFuncN::execute() {
    CCObject* target = m_pSelectorTarget;
    SEL_CallFuncN selector = m_pCallFuncN;
    if (target && selector) {
        (target->*selector)(m_pTarget);
    }
}

// ---------------------------------------------------------------- CCCallFuncND

CCCallFuncND::CCCallFuncND() : m_pCallFuncND(NULL), m_pData(NULL) {}

CCCallFuncND* CCCallFuncND::create(CCObject* pSelectorTarget, SEL_CallFuncND selector, void* d) {
    return ccCreateAction<CCCallFuncND>(
        [=](CCCallFuncND* a) { return a->initWithTarget(pSelectorTarget, selector, d); });
}

bool CCCallFuncND::initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncND selector, void* d) {
    m_pCallFuncND = selector;
    // The pointer is never freed or copied, so whatever it points to must stay valid until the
    // call is made.
    m_pData = d;
    return CCCallFunc::initWithTarget(pSelectorTarget);
}

void CCCallFuncND::execute() {
    CCObject* target = m_pSelectorTarget;
    SEL_CallFuncND selector = m_pCallFuncND;
    if (target && selector) {
        (target->*selector)(m_pTarget, m_pData);
    }
}

// ---------------------------------------------------------------- CCCallFuncO

CCCallFuncO::CCCallFuncO() : m_pCallFuncO(NULL), m_pObject(NULL) {}

CCCallFuncO::~CCCallFuncO() {
    // Releases only the argument object; the target is released by the base destructor, which runs
    // after this one.
    CC_SAFE_RELEASE(m_pObject);
}

CCCallFuncO* CCCallFuncO::create(CCObject* pSelectorTarget, SEL_CallFuncO selector, CCObject* pObject) {
    return ccCreateAction<CCCallFuncO>(
        [=](CCCallFuncO* a) { return a->initWithTarget(pSelectorTarget, selector, pObject); });
}

bool CCCallFuncO::initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncO selector, CCObject* pObject) {
    m_pCallFuncO = selector;
    // Retained through setObject, so the object stays alive past the call and is released only by
    // the destructor or a later setObject.
    setObject(pObject);
    return CCCallFunc::initWithTarget(pSelectorTarget);
}

void CCCallFuncO::setObject(CCObject* pObj) {
    if (pObj != m_pObject) {
        CC_SAFE_RETAIN(pObj);
        CC_SAFE_RELEASE(m_pObject);
        m_pObject = pObj;
    }
}

void CCCallFuncO::execute() {
    CCObject* target = m_pSelectorTarget;
    SEL_CallFuncO selector = m_pCallFuncO;
    // A NULL object is still passed to the member; only a NULL target or selector skips the call.
    if (target && selector) {
        (target->*selector)(m_pObject);
    }
}

NS_CC_END
