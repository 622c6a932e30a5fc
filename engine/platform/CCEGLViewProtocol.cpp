/*
 * Maps the window frame onto a design resolution under a chosen policy and turns raw platform
 * touches into CCTouch objects for a delegate. The requested design size and policy are stored, so
 * each frame change applies them again. Touches live in up to kCCMaxTouches slots, with
 * m_touchSlots mapping platform ids to slots: begin fills a slot, move updates it, and end or
 * cancel frees it.
 */
#include "platform/CCEGLViewProtocol.h"

#include <algorithm>
#include <cmath>

#include "base/CCSet.h"
#include "base/CCTouch.h"
#include "touch/CCTouchDispatcher.h"

NS_CC_BEGIN

CCEGLViewProtocol::CCEGLViewProtocol()
    : m_pDelegate(NULL), m_fScaleX(1.0f), m_fScaleY(1.0f), m_eResolutionPolicy(kResolutionUnKnown) {
    for (int i = 0; i < kCCMaxTouches; ++i) {
        m_pTouches[i] = NULL;
    }
}

CCEGLViewProtocol::~CCEGLViewProtocol() {
    resetTouches();
}

const CCSize& CCEGLViewProtocol::getFrameSize() const {
    return m_obScreenSize;
}

void CCEGLViewProtocol::setFrameSize(float width, float height) {
    m_obScreenSize = CCSizeMake(width, height);
    // Until a design size has been requested, the design size follows the frame one to one.
    if (m_eResolutionPolicy == kResolutionUnKnown) {
        m_obDesignResolutionSize = m_obScreenSize;
        m_obViewPortRect = CCRectMake(0, 0, width, height);
        m_fScaleX = m_fScaleY = 1.0f;
    } else {
        setDesignResolutionSize(m_obRequestedDesignSize.width, m_obRequestedDesignSize.height,
                                m_eResolutionPolicy);
    }
}

void CCEGLViewProtocol::setDesignResolutionSize(float width, float height,
                                                ResolutionPolicy resolutionPolicy) {
    // A zero side would divide by zero below, so such a request changes nothing, not even the
    // stored policy.
    if (width == 0.0f || height == 0.0f) {
        CCLOG("CCEGLViewProtocol: design resolution %gx%g ignored", width, height);
        return;
    }
    m_obRequestedDesignSize = CCSizeMake(width, height);
    m_eResolutionPolicy = resolutionPolicy;

    CCSize design = m_obRequestedDesignSize;
    const CCSize& frame = m_obScreenSize;
    if (frame.width <= 0 || frame.height <= 0) {
        // No frame yet: keep the design size and a unit scale until setFrameSize applies the policy.
        m_obDesignResolutionSize = design;
        m_fScaleX = m_fScaleY = 1.0f;
        m_obViewPortRect = CCRectMake(0, 0, design.width, design.height);
        return;
    }

    // Example: a 640x960 frame with a 480x320 design gives scaleX 1.333 and scaleY 3; NoBorder
    // takes 3 and crops, ShowAll takes 1.333 and leaves bars, and ExactFit keeps both and
    // stretches.
    float scaleX = frame.width / design.width;
    float scaleY = frame.height / design.height;
    switch (resolutionPolicy) {
    case kResolutionNoBorder:
        scaleX = scaleY = std::max(scaleX, scaleY);
        break;
    case kResolutionShowAll:
        scaleX = scaleY = std::min(scaleX, scaleY);
        break;
    case kResolutionFixedHeight:
        scaleX = scaleY;
        // The design width is widened to fill the frame: scale 3 gives ceil(640 / 3) = 214, so the
        // viewport is 642 wide and starts at x = -1.
        design.width = ceilf(frame.width / scaleX);
        break;
    case kResolutionFixedWidth:
        scaleY = scaleX;
        design.height = ceilf(frame.height / scaleY);
        break;
    case kResolutionExactFit:
    case kResolutionUnKnown:
        break;
    }
    m_fScaleX = scaleX;
    m_fScaleY = scaleY;
    m_obDesignResolutionSize = design;

    const float viewPortW = design.width * scaleX;
    const float viewPortH = design.height * scaleY;
    // Centres the scaled design in the frame: under ShowAll in the example above, the viewport is
    // 640x426.7 at (0, 266.7).
    m_obViewPortRect =
        CCRectMake((frame.width - viewPortW) / 2, (frame.height - viewPortH) / 2, viewPortW, viewPortH);
}

const CCSize& CCEGLViewProtocol::getDesignResolutionSize() const {
    return m_obDesignResolutionSize;
}

CCSize CCEGLViewProtocol::getVisibleSize() const {
    // Under NoBorder part of the design lies outside the frame; with scale 3 only 213.3x320 of the
    // 480x320 design shows, and getVisibleOrigin gives (133.3, 0).
    if (m_eResolutionPolicy == kResolutionNoBorder) {
        return CCSizeMake(m_obScreenSize.width / m_fScaleX, m_obScreenSize.height / m_fScaleY);
    }
    return m_obDesignResolutionSize;
}

CCPoint CCEGLViewProtocol::getVisibleOrigin() const {
    if (m_eResolutionPolicy == kResolutionNoBorder) {
        return CCPoint((m_obDesignResolutionSize.width - m_obScreenSize.width / m_fScaleX) / 2,
                       (m_obDesignResolutionSize.height - m_obScreenSize.height / m_fScaleY) / 2);
    }
    return CCPointZero;
}

void CCEGLViewProtocol::setTouchDelegate(EGLTouchDelegate* pDelegate) {
    m_pDelegate = pDelegate;
}

const CCRect& CCEGLViewProtocol::getViewPortRect() const {
    return m_obViewPortRect;
}
float CCEGLViewProtocol::getScaleX() const {
    return m_fScaleX;
}
float CCEGLViewProtocol::getScaleY() const {
    return m_fScaleY;
}

void CCEGLViewProtocol::setScissorInPoints(float x, float y, float w, float h) {
    CC_UNUSED_PARAM(x);
    CC_UNUSED_PARAM(y);
    CC_UNUSED_PARAM(w);
    CC_UNUSED_PARAM(h);
}

void CCEGLViewProtocol::setViewName(const char* pszViewName) {
    m_szViewName = pszViewName ? pszViewName : "";
}
const char* CCEGLViewProtocol::getViewName() {
    return m_szViewName.c_str();
}

CCPoint CCEGLViewProtocol::frameToView(float x, float y) const {
    // Inverts the viewport mapping: with the ShowAll viewport above, frame point (320, 480)
    // becomes (240, 160), the design centre.
    return CCPoint((x - m_obViewPortRect.origin.x) / m_fScaleX, (y - m_obViewPortRect.origin.y) / m_fScaleY);
}

int CCEGLViewProtocol::takeFreeSlot() {
    for (int i = 0; i < kCCMaxTouches; ++i) {
        if (!m_pTouches[i]) {
            return i;
        }
    }
    return -1;
}

void CCEGLViewProtocol::resetTouches() {
    for (int i = 0; i < kCCMaxTouches; ++i) {
        // Drops the view's reference to each live touch and forgets all id mappings; the
        // destructor relies on this.
        CC_SAFE_RELEASE_NULL(m_pTouches[i]);
    }
    m_touchSlots.clear();
}

void CCEGLViewProtocol::handleTouchesBegin(int num, int ids[], float xs[], float ys[]) {
    CCSet* touches = new CCSet();
    for (int i = 0; i < num; ++i) {
        // A second begin for an id that is still down is ignored, so its slot and touch stay as
        // they were.
        if (m_touchSlots.count(ids[i])) {
            continue; // already down
        }
        int slot = takeFreeSlot();
        if (slot < 0) {
            CCLOG("CCEGLView: more than %d touches at once; touch %d ignored", kCCMaxTouches, ids[i]);
            continue;
        }
        // The slot array holds this touch's initial reference until the touch ends or resetTouches
        // runs.
        CCTouch* touch = new CCTouch();
        CCPoint view = frameToView(xs[i], ys[i]);
        touch->setTouchInfo(slot, view.x, view.y);
        m_pTouches[slot] = touch;
        m_touchSlots[ids[i]] = slot;
        touches->addObject(touch);
    }
    // The delegate is not called with an empty set, which happens when every id was a repeat or no
    // slot was free.
    if (touches->count() > 0 && m_pDelegate) {
        m_pDelegate->touchesBegan(touches, NULL);
    }
    touches->release();
}

void CCEGLViewProtocol::handleTouchesMove(int num, int ids[], float xs[], float ys[]) {
    CCSet* touches = new CCSet();
    for (int i = 0; i < num; ++i) {
        std::map<int, int>::iterator found = m_touchSlots.find(ids[i]);
        // Moves are skipped for ids that never began or were dropped for lack of a slot.
        if (found == m_touchSlots.end()) {
            continue;
        }
        CCTouch* touch = m_pTouches[found->second];
        CCPoint view = frameToView(xs[i], ys[i]);
        touch->setTouchInfo(found->second, view.x, view.y);
        touches->addObject(touch);
    }
    if (touches->count() > 0 && m_pDelegate) {
        m_pDelegate->touchesMoved(touches, NULL);
    }
    touches->release();
}

// Shared by end and cancel. Each known id gets its final position, is released by the slot array
// and is unmapped, so its slot is free again before the delegate sees it. Returns NULL if no id
// matched, otherwise a set the caller must release.
CCSet* CCEGLViewProtocol::takeEndingTouches(int num, int ids[], float xs[], float ys[]) {
    CCSet* touches = new CCSet();
    for (int i = 0; i < num; ++i) {
        std::map<int, int>::iterator found = m_touchSlots.find(ids[i]);
        if (found == m_touchSlots.end()) {
            continue;
        }
        int slot = found->second;
        CCTouch* touch = m_pTouches[slot];
        CCPoint view = frameToView(xs[i], ys[i]);
        touch->setTouchInfo(slot, view.x, view.y);
        touches->addObject(touch); // the set keeps it alive through the dispatch
        touch->release();
        m_pTouches[slot] = NULL;
        m_touchSlots.erase(found);
    }
    if (touches->count() == 0) {
        touches->release();
        return NULL;
    }
    return touches;
}

void CCEGLViewProtocol::handleTouchesEnd(int num, int ids[], float xs[], float ys[]) {
    if (CCSet* touches = takeEndingTouches(num, ids, xs, ys)) {
        if (m_pDelegate) {
            m_pDelegate->touchesEnded(touches, NULL);
        }
        touches->release();
    }
}

void CCEGLViewProtocol::handleTouchesCancel(int num, int ids[], float xs[], float ys[]) {
    if (CCSet* touches = takeEndingTouches(num, ids, xs, ys)) {
        if (m_pDelegate) {
            m_pDelegate->touchesCancelled(touches, NULL);
        }
        touches->release();
    }
}

NS_CC_END
