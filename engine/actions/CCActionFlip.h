// Instant actions that mirror a sprite. On a node that is not a sprite they do nothing.
#ifndef ONETAP_ENGINE_ACTIONS_CCACTIONFLIP_H
#define ONETAP_ENGINE_ACTIONS_CCACTIONFLIP_H

#include "actions/CCActionInstant.h"

NS_CC_BEGIN

/** Sets the sprite's horizontal mirroring. */
class CCFlipX : public CCActionInstant {
public:
    static CCFlipX* create(bool x);
    bool initWithFlipX(bool x);

    virtual void update(float time) override;
    virtual CCFiniteTimeAction* reverse() override;

protected:
    bool m_bFlipX; //!< mirrored or not
};

/** Sets the sprite's vertical mirroring. */
class CCFlipY : public CCActionInstant {
public:
    static CCFlipY* create(bool y);
    bool initWithFlipY(bool y);

    virtual void update(float time) override;
    virtual CCFiniteTimeAction* reverse() override;

protected:
    bool m_bFlipY; //!< mirrored or not
};

NS_CC_END

#endif
