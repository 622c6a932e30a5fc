// A frame animation: sprite frames, each shown for a number of delay units; one
// loop lasts total units x delayPerUnit seconds. CCAnimate plays it on a
// sprite.
#ifndef ONETAP_ENGINE_RENDER_CCANIMATION_H
#define ONETAP_ENGINE_RENDER_CCANIMATION_H

#include "base/CCGeometry.h"
#include "base/CCObject.h"

NS_CC_BEGIN

class CCArray;
class CCDictionary;
class CCSpriteFrame;
class CCTexture2D;

class CCAnimationFrame : public CCObject {
public:
    CCAnimationFrame();
    virtual ~CCAnimationFrame();

    /** Always true; userInfo may be NULL. */
    bool initWithSpriteFrame(CCSpriteFrame* spriteFrame, float delayUnits, CCDictionary* userInfo);
    virtual CCObject* copyWithZone(CCZone* pZone);

    CCSpriteFrame* getSpriteFrame() { return m_pSpriteFrame; }
    void setSpriteFrame(CCSpriteFrame* frame);
    float getDelayUnits() { return m_fDelayUnits; }
    void setDelayUnits(float units) { m_fDelayUnits = units; }
    /** Sent with the frame's notification; NULL when the frame has none. */
    CCDictionary* getUserInfo() { return m_pUserInfo; }
    void setUserInfo(CCDictionary* userInfo);

private:
    CCSpriteFrame* m_pSpriteFrame; // retained
    float m_fDelayUnits;
    CCDictionary* m_pUserInfo; // retained or NULL
};

class CCAnimation : public CCObject {
public:
    CCAnimation();
    virtual ~CCAnimation();

    static CCAnimation* create();
    /** Every frame (CCSpriteFrame) gets 1 unit of delay seconds. A NULL array
     * gives no frames. */
    static CCAnimation* createWithSpriteFrames(CCArray* arrayOfSpriteFrames, float delay = 0.0f);
    /** From CCAnimationFrame objects. */
    static CCAnimation* create(CCArray* arrayOfAnimationFrames, float delayPerUnit, unsigned int loops);

    bool init();
    bool initWithSpriteFrames(CCArray* pFrames, float delay = 0.0f);
    bool initWithAnimationFrames(CCArray* arrayOfAnimationFrames, float delayPerUnit, unsigned int loops);

    /** Appends a frame of 1 unit. */
    void addSpriteFrame(CCSpriteFrame* pFrame);
    /** Appends the whole image of a file (ignored, with a log line, if it cannot
     * be loaded). */
    void addSpriteFrameWithFileName(const char* pszFileName);
    void addSpriteFrameWithTexture(CCTexture2D* pobTexture, const CCRect& rect);

    virtual CCObject* copyWithZone(CCZone* pZone);

    float getTotalDelayUnits() { return m_fTotalDelayUnits; }
    float getDelayPerUnit() { return m_fDelayPerUnit; }
    void setDelayPerUnit(float delay) { m_fDelayPerUnit = delay; }
    /** One loop: total units x delay per unit. */
    float getDuration() { return m_fTotalDelayUnits * m_fDelayPerUnit; }
    /** The CCAnimationFrame objects, in order. */
    CCArray* getFrames() { return m_pFrames; }
    void setFrames(CCArray* frames);
    bool getRestoreOriginalFrame() { return m_bRestoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_bRestoreOriginalFrame = restore; }
    unsigned int getLoops() { return m_uLoops; }
    void setLoops(unsigned int loops) { m_uLoops = loops; }

private:
    float m_fTotalDelayUnits;
    float m_fDelayPerUnit;
    CCArray* m_pFrames; // retained; CCAnimationFrame objects
    bool m_bRestoreOriginalFrame;
    unsigned int m_uLoops;
};

NS_CC_END

#endif
