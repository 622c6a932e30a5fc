// Draws a particle system as one textured square per particle.
#ifndef ONETAP_ENGINE_EFFECTS_CCPARTICLESYSTEMQUAD_H
#define ONETAP_ENGINE_EFFECTS_CCPARTICLESYSTEMQUAD_H

#include "effects/CCParticleSystem.h"

NS_CC_BEGIN

/**
 * Each particle is a square of side 'size' around its position, turned clockwise by its spin,
 * showing the whole texture, tinted with the particle colour (not premultiplied).
 */
class CCParticleSystemQuad : public CCParticleSystem {
public:
    /** Reads the plist; NULL (logged) when it is missing or broken. */
    static CCParticleSystemQuad* create(const char* plistFile);
    /** An empty system with room for numberOfParticles and nothing configured. */
    static CCParticleSystemQuad* createWithTotalParticles(unsigned int numberOfParticles);
    static CCParticleSystemQuad* create();

    virtual void draw();

protected:
    CCParticleSystemQuad() {}
};

NS_CC_END

#endif
