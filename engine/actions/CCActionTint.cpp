/*
 * Changes the colour of nodes that implement CCRGBAProtocol over an interval. Both the tint-to and
 * tint-by variants read the colour at start and compute per-channel floats on each update.
 * setColorOf then applies them. On a node without the protocol, or a NULL target, dynamic_cast
 * gives NULL and nothing is read or set.
 */
#include "actions/CCActionTint.h"

#include "actions/CCActionCreate.h"
#include "nodes/CCNode.h"
#include "nodes/CCProtocols.h"

NS_CC_BEGIN

namespace {

void setColorOf(CCNode* target, float r, float g, float b) {
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(target)) {
        // The float channels are converted to GLubyte, which drops any fraction. Example: 127.9
        // becomes 127.
        rgba->setColor(ccc3(static_cast<GLubyte>(r), static_cast<GLubyte>(g), static_cast<GLubyte>(b)));
    }
}

} // namespace

// ---------------------------------------------------------------- CCTintTo

CCTintTo* CCTintTo::create(float duration, GLubyte red, GLubyte green, GLubyte blue) {
    return ccCreateAction<CCTintTo>(
        [=](CCTintTo* a) { return a->initWithDuration(duration, red, green, blue); });
}

bool CCTintTo::initWithDuration(float duration, GLubyte red, GLubyte green, GLubyte blue) {
    CCActionInterval::initWithDuration(duration);
    m_to = ccc3(red, green, blue);
    // m_from has a value before start. On a target without the protocol it keeps the end colour.
    m_from = m_to;
    return true;
}

void CCTintTo::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(pTarget)) {
        m_from = rgba->getColor();
    }
}

void CCTintTo::update(float t) {
    // The GLubyte channels are promoted to int, so a falling channel works. Example: from 200 to
    // 100 at t=0.5 gives 200 + (-100)(0.5) = 150.
    setColorOf(m_pTarget, m_from.r + (m_to.r - m_from.r) * t, m_from.g + (m_to.g - m_from.g) * t,
               m_from.b + (m_to.b - m_from.b) * t);
}

// ---------------------------------------------------------------- CCTintBy

CCTintBy* CCTintBy::create(float duration, GLshort deltaRed, GLshort deltaGreen, GLshort deltaBlue) {
    return ccCreateAction<CCTintBy>(
        [=](CCTintBy* a) { return a->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue); });
}

bool CCTintBy::initWithDuration(float duration, GLshort deltaRed, GLshort deltaGreen, GLshort deltaBlue) {
    CCActionInterval::initWithDuration(duration);
    m_deltaR = deltaRed;
    m_deltaG = deltaGreen;
    m_deltaB = deltaBlue;
    // The start colour defaults to white for targets that lack the protocol.
    m_fromR = m_fromG = m_fromB = 255;
    return true;
}

void CCTintBy::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(pTarget)) {
        const ccColor3B& color = rgba->getColor();
        m_fromR = color.r;
        m_fromG = color.g;
        m_fromB = color.b;
    }
}

void CCTintBy::update(float t) {
    // Example: red from 100 with a delta of 50 gives 125 at t=0.5 and 150 at t=1.
    setColorOf(m_pTarget, m_fromR + m_deltaR * t, m_fromG + m_deltaG * t, m_fromB + m_deltaB * t);
}

CCActionInterval* CCTintBy::reverse() {
    // The reverse negates each channel's delta and keeps the duration.
    return create(m_fDuration, -m_deltaR, -m_deltaG, -m_deltaB);
}

NS_CC_END
