/*
 * Gives the base action its default behaviour: it is done at once, stop() unbinds the target and
 * keeps the original one, and step and update do nothing. Finite-time actions have no reverse
 * unless a subclass supplies one.
 */
#include "actions/CCAction.h"

NS_CC_BEGIN

CCAction::CCAction() : m_pOriginalTarget(NULL), m_pTarget(NULL), m_nTag(kCCActionTagInvalid) {}

CCAction::~CCAction() {}

CCAction* CCAction::create() {
    CCAction* action = new CCAction();
    action->autorelease();
    return action;
}

bool CCAction::isDone() {
    return true;
}

void CCAction::startWithTarget(CCNode* pTarget) {
    m_pOriginalTarget = m_pTarget = pTarget;
}

void CCAction::stop() {
    m_pTarget = NULL;
}

void CCAction::step(float dt) {
    (void)dt;
}

void CCAction::update(float time) {
    (void)time;
}

CCFiniteTimeAction* CCFiniteTimeAction::reverse() {
    return NULL;
}

NS_CC_END
