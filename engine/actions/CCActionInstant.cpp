/*
 * Defines the instant-action base and its simple subclasses. The base step ignores dt and calls
 * update(1) once, isDone is true from the start, and each subclass puts its effect in update,
 * acting on m_pTarget. Stateless create functions pass ccCreateAction a lambda that just returns
 * true.
 */
#include "actions/CCActionInstant.h"

#include "actions/CCActionCreate.h"
#include "nodes/CCNode.h"

NS_CC_BEGIN

// ---------------------------------------------------------------- CCActionInstant

bool CCActionInstant::isDone() {
    return true;
}

void CCActionInstant::step(float dt) {
    (void)dt;
    // The base update does nothing, so a bare CCActionInstant only reports done.
    update(1);
}

void CCActionInstant::update(float time) {
    (void)time;
}

// ---------------------------------------------------------------- visibility

CCShow* CCShow::create() {
    return ccCreateAction<CCShow>([](CCShow*) { return true; });
}

void CCShow::update(float time) {
    (void)time;
    // m_pTarget is used without a NULL check, so the action must have been started on a node
    // before it steps.
    m_pTarget->setVisible(true);
}

CCFiniteTimeAction* CCShow::reverse() {
    return CCHide::create();
}

CCHide* CCHide::create() {
    return ccCreateAction<CCHide>([](CCHide*) { return true; });
}

void CCHide::update(float time) {
    (void)time;
    m_pTarget->setVisible(false);
}

CCFiniteTimeAction* CCHide::reverse() {
    return CCShow::create();
}

CCToggleVisibility* CCToggleVisibility::create() {
    return ccCreateAction<CCToggleVisibility>([](CCToggleVisibility*) { return true; });
}

void CCToggleVisibility::update(float time) {
    (void)time;
    // Visibility is read when the action runs, so running it twice restores the start state, which
    // is why it is its own reverse.
    m_pTarget->setVisible(!m_pTarget->isVisible());
}

CCFiniteTimeAction* CCToggleVisibility::reverse() {
    return create();
}

// ---------------------------------------------------------------- CCPlace

CCPlace* CCPlace::create(const CCPoint& pos) {
    // Capturing pos by reference works because ccCreateAction calls the lambda before create
    // returns.
    return ccCreateAction<CCPlace>([&](CCPlace* a) { return a->initWithPosition(pos); });
}

bool CCPlace::initWithPosition(const CCPoint& pos) {
    m_tPosition = pos;
    return true;
}

void CCPlace::update(float time) {
    (void)time;
    m_pTarget->setPosition(m_tPosition);
}

// ---------------------------------------------------------------- CCRemoveSelf

CCRemoveSelf* CCRemoveSelf::create(bool isNeedCleanUp) {
    return ccCreateAction<CCRemoveSelf>([=](CCRemoveSelf* a) { return a->init(isNeedCleanUp); });
}

bool CCRemoveSelf::init(bool isNeedCleanUp) {
    m_bIsNeedCleanUp = isNeedCleanUp;
    return true;
}

void CCRemoveSelf::update(float time) {
    (void)time;
    // The flag is passed on as given, so false removes the node but leaves its actions and timers
    // running.
    m_pTarget->removeFromParentAndCleanup(m_bIsNeedCleanUp);
}

NS_CC_END
