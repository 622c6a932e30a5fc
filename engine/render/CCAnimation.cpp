/*
 * Builds frame animations out of reference-counted objects. A CCAnimationFrame retains a sprite
 * frame and an optional user-info dictionary. A CCAnimation retains an array of such frames and
 * keeps a running sum of their delay units. The create functions allocate, initialise and
 * autorelease, so a caller owns nothing unless it retains. setFrames rebuilds the unit sum from
 * scratch and addSpriteFrame adds 1 to it, so the sum matches the frames only while frames change
 * through these two methods.
 */
#include "render/CCAnimation.h"

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "render/CCSpriteFrame.h"
#include "render/CCTexture2D.h"
#include "render/CCTextureCache.h"

NS_CC_BEGIN

// ------------------------------------------------------------------------------------------------
// frame

CCAnimationFrame::CCAnimationFrame() : m_pSpriteFrame(NULL), m_fDelayUnits(0), m_pUserInfo(NULL) {}

CCAnimationFrame::~CCAnimationFrame() {
    CC_SAFE_RELEASE(m_pSpriteFrame);
    CC_SAFE_RELEASE(m_pUserInfo);
}

bool CCAnimationFrame::initWithSpriteFrame(CCSpriteFrame* spriteFrame, float delayUnits,
                                           CCDictionary* userInfo) {
    setSpriteFrame(spriteFrame);
    setDelayUnits(delayUnits);
    setUserInfo(userInfo);
    return true;
}

// Retaining before releasing keeps the call correct when the frame already held is passed again;
// in the other order it could be freed in between.
void CCAnimationFrame::setSpriteFrame(CCSpriteFrame* frame) {
    CC_SAFE_RETAIN(frame);
    CC_SAFE_RELEASE(m_pSpriteFrame);
    m_pSpriteFrame = frame;
}

void CCAnimationFrame::setUserInfo(CCDictionary* userInfo) {
    CC_SAFE_RETAIN(userInfo);
    CC_SAFE_RELEASE(m_pUserInfo);
    m_pUserInfo = userInfo;
}

CCObject* CCAnimationFrame::copyWithZone(CCZone* /*pZone*/) {
    CCAnimationFrame* copy = new CCAnimationFrame();
    CCSpriteFrame* frame = m_pSpriteFrame ? static_cast<CCSpriteFrame*>(m_pSpriteFrame->copy()) : NULL;
    CCDictionary* info = m_pUserInfo ? static_cast<CCDictionary*>(m_pUserInfo->copy()) : NULL;
    copy->initWithSpriteFrame(frame, m_fDelayUnits, info);
    // copy() returns each object with one reference and initWithSpriteFrame adds its own, so the
    // extra one is dropped here.
    CC_SAFE_RELEASE(frame);
    CC_SAFE_RELEASE(info);
    // Returned with a count of 1 and not autoreleased, so the caller must release it.
    return copy;
}

// ------------------------------------------------------------------------------------------------
// animation

CCAnimation::CCAnimation()
    : m_fTotalDelayUnits(0), m_fDelayPerUnit(0), m_pFrames(NULL), m_bRestoreOriginalFrame(false),
      m_uLoops(1) {}

CCAnimation::~CCAnimation() {
    CC_SAFE_RELEASE(m_pFrames);
}

CCAnimation* CCAnimation::create() {
    CCAnimation* animation = new CCAnimation();
    animation->init();
    animation->autorelease();
    return animation;
}

CCAnimation* CCAnimation::createWithSpriteFrames(CCArray* arrayOfSpriteFrames, float delay) {
    CCAnimation* animation = new CCAnimation();
    animation->initWithSpriteFrames(arrayOfSpriteFrames, delay);
    animation->autorelease();
    return animation;
}

CCAnimation* CCAnimation::create(CCArray* arrayOfAnimationFrames, float delayPerUnit, unsigned int loops) {
    CCAnimation* animation = new CCAnimation();
    animation->initWithAnimationFrames(arrayOfAnimationFrames, delayPerUnit, loops);
    animation->autorelease();
    return animation;
}

bool CCAnimation::init() {
    return initWithSpriteFrames(NULL, 0.0f);
}

// Resets the loop count and the unit sum, then wraps each CCSpriteFrame in the array as a one-unit
// frame and skips other objects. For example, 3 sprite frames with delay 0.1 give a duration of 3
// x 0.1 = 0.3 seconds.
bool CCAnimation::initWithSpriteFrames(CCArray* pFrames, float delay) {
    m_uLoops = 1;
    m_fDelayPerUnit = delay;
    m_fTotalDelayUnits = 0;
    setFrames(CCArray::create());
    CCObject* object = NULL;
    // init passes NULL here, which leaves the frame list empty.
    CCARRAY_FOREACH(pFrames, object) {
        CCSpriteFrame* frame = dynamic_cast<CCSpriteFrame*>(object);
        if (frame) {
            addSpriteFrame(frame);
        }
    }
    return true;
}

bool CCAnimation::initWithAnimationFrames(CCArray* arrayOfAnimationFrames, float delayPerUnit,
                                          unsigned int loops) {
    m_fDelayPerUnit = delayPerUnit;
    m_uLoops = loops;
    // The array itself is copied, but the frames in it are shared, so adding to or removing from
    // the caller's array later does not reach the animation.
    setFrames(arrayOfAnimationFrames ? CCArray::createWithArray(arrayOfAnimationFrames) : CCArray::create());
    return true;
}

// Retaining before releasing handles the same array passed twice. The sum counts only
// CCAnimationFrame objects; for example, units 1, 2 and 0.5 give 3.5.
void CCAnimation::setFrames(CCArray* frames) {
    CC_SAFE_RETAIN(frames);
    CC_SAFE_RELEASE(m_pFrames);
    m_pFrames = frames;
    m_fTotalDelayUnits = 0;
    CCObject* object = NULL;
    CCARRAY_FOREACH(m_pFrames, object) {
        CCAnimationFrame* frame = dynamic_cast<CCAnimationFrame*>(object);
        if (frame) {
            m_fTotalDelayUnits += frame->getDelayUnits();
        }
    }
}

// Needs an init first, since m_pFrames stays NULL until then.
void CCAnimation::addSpriteFrame(CCSpriteFrame* pFrame) {
    if (!pFrame) {
        return;
    }
    CCAnimationFrame* frame = new CCAnimationFrame();
    frame->initWithSpriteFrame(pFrame, 1.0f, NULL);
    m_pFrames->addObject(frame);
    // The new frame starts at count 1 and the array retains it, so this release leaves the array
    // as its only owner.
    frame->release();
    m_fTotalDelayUnits += 1;
}

void CCAnimation::addSpriteFrameWithFileName(const char* pszFileName) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(pszFileName);
    if (!texture) {
        CCLOG("CCAnimation: no frame for \"%s\"", pszFileName ? pszFileName : "");
        return;
    }
    // The whole texture becomes one frame; for example, a 64x32 image gives the rect (0, 0, 64,
    // 32).
    CCRect rect(0, 0, texture->getContentSize().width, texture->getContentSize().height);
    addSpriteFrame(CCSpriteFrame::createWithTexture(texture, rect));
}

void CCAnimation::addSpriteFrameWithTexture(CCTexture2D* pobTexture, const CCRect& rect) {
    addSpriteFrame(CCSpriteFrame::createWithTexture(pobTexture, rect));
}

// Each frame is copied through its own copyWithZone, so the copy shares no frame objects with this
// one. The loop count, delay per unit and restore flag carry over. The result is returned at count
// 1.
CCObject* CCAnimation::copyWithZone(CCZone* /*pZone*/) {
    CCAnimation* copy = new CCAnimation();
    CCArray* frames = CCArray::createWithCapacity(m_pFrames ? m_pFrames->count() : 0);
    CCObject* object = NULL;
    CCARRAY_FOREACH(m_pFrames, object) {
        CCObject* frameCopy = object->copy();
        frames->addObject(frameCopy);
        frameCopy->release();
    }
    copy->initWithAnimationFrames(frames, m_fDelayPerUnit, m_uLoops);
    copy->setRestoreOriginalFrame(m_bRestoreOriginalFrame);
    return copy;
}

NS_CC_END
