// Actions that change a node's opacity. They act on nodes with colour and opacity (CCRGBAProtocol:
// sprites, labels, colour layers, menus ...) and do nothing on other nodes.
#ifndef ONETAP_ENGINE_ACTIONS_CCACTIONFADE_H
#define ONETAP_ENGINE_ACTIONS_CCACTIONFADE_H

#include "actions/CCActionInterval.h"
#include "base/ccTypes.h"

NS_CC_BEGIN

/** Fades in: opacity = floor(255 t), from 0 whatever the opacity was before. */
class CCFadeIn : public CCActionInterval {
public:
    static CCFadeIn* create(float d);

    virtual void update(float time) override;
    virtual CCActionInterval* reverse() override;
};

/** Fades out: opacity = floor(255 (1 - t)), from 255 whatever the opacity was before. */
class CCFadeOut : public CCActionInterval {
public:
    static CCFadeOut* create(float d);

    virtual void update(float time) override;
    virtual CCActionInterval* reverse() override;
};

/** Fades from the node's own opacity at start to a given opacity. */
class CCFadeTo : public CCActionInterval {
public:
    static CCFadeTo* create(float duration, GLubyte opacity);
    bool initWithDuration(float duration, GLubyte opacity);

    virtual void startWithTarget(CCNode* pTarget) override;
    virtual void update(float time) override;

protected:
    GLubyte m_toOpacity;   //!< opacity at the end
    GLubyte m_fromOpacity; //!< opacity at start
};

NS_CC_END

#endif
