/*
 * Builds the vertex data for CCParticleSystemQuad. Each frame, draw turns every living particle
 * into one textured square, centred where drawPosition puts it for the current reference point,
 * rotated by its spin and tinted with its colour. All squares then go to ccDrawLocalQuads in a
 * single call. The factories autorelease the system on success and delete it and return NULL on
 * failure.
 */
#include "effects/CCParticleSystemQuad.h"

#include <cmath>

#include "effects/CCLocalGeometry.h"

NS_CC_BEGIN

CCParticleSystemQuad* CCParticleSystemQuad::create(const char* plistFile) {
    CCParticleSystemQuad* system = new CCParticleSystemQuad();
    if (system->initWithFile(plistFile)) {
        system->autorelease();
        return system;
    }
    delete system;
    return NULL;
}

CCParticleSystemQuad* CCParticleSystemQuad::createWithTotalParticles(unsigned int numberOfParticles) {
    CCParticleSystemQuad* system = new CCParticleSystemQuad();
    if (system->initWithTotalParticles(numberOfParticles)) {
        system->autorelease();
        return system;
    }
    delete system;
    return NULL;
}

CCParticleSystemQuad* CCParticleSystemQuad::create() {
    // A default capacity of 150 particles, with nothing else configured.
    return createWithTotalParticles(150);
}

void CCParticleSystemQuad::draw() {
    if (m_particles.empty()) {
        return;
    }
    // Taken once per frame so that every particle is drawn against the same reference point.
    CCPoint reference = referencePoint();
    std::vector<ccV2F_C4B_T2F_Quad> quads(m_particles.size());
    for (size_t i = 0; i < m_particles.size(); ++i) {
        const tCCParticle& p = m_particles[i];
        CCPoint centre = drawPosition(p, reference);
        float half = p.size * 0.5f;
        // Corners bl, br, tl, tr around the centre, turned clockwise by the spin.
        const float corners[4][2] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
        // Negated so that a positive rotation turns clockwise: at 90 degrees c = 0 and s = -1, and
        // the bottom-right corner (half, -half) lands at (-half, -half).
        float radians = -CC_DEGREES_TO_RADIANS(p.rotation);
        float c = std::cos(radians);
        float s = std::sin(radians);
        ccColor4B color = ccColor4BFromFloat(p.color);
        ccV2F_C4B_T2F* vertex[4] = {&quads[i].bl, &quads[i].br, &quads[i].tl, &quads[i].tr};
        for (int k = 0; k < 4; ++k) {
            float x = corners[k][0];
            float y = corners[k][1];
            vertex[k]->vertices = vertex2(centre.x + x * c - y * s, centre.y + x * s + y * c);
            vertex[k]->colors = color;
        }
        // Texture rows run top down: the bottom corners take v = 1.
        quads[i].bl.texCoords = tex2(0.0f, 1.0f);
        quads[i].br.texCoords = tex2(1.0f, 1.0f);
        quads[i].tl.texCoords = tex2(0.0f, 0.0f);
        quads[i].tr.texCoords = tex2(1.0f, 0.0f);
    }
    ccDrawLocalQuads(m_pTexture, quads.data(), static_cast<int>(quads.size()), m_tBlendFunc);
}

NS_CC_END
