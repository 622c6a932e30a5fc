/*
 * Runs a particle emitter configured from a plist dictionary or setters. While active, update()
 * emits new particles at the emission rate and advances each live one by gravity-mode physics or
 * radius-mode orbiting; dead ones are removed by swapping in the last. Each particle gets
 * randomised start and end values at birth, turned into per-second rates, so update only adds rate
 * x dt. The position type decides the reference point stored at birth and how drawPosition offsets
 * a particle after the emitter moves. setTexture and setBlendAdditive keep the blend pair
 * consistent with the texture.
 */
#include "effects/CCParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "base/CCDictionary.h"
#include "base/CCFileUtils.h"
#include "base/CCPointExtension.h"
#include "base/CCString.h"
#include "effects/ccEmbeddedData.h"
#include "render/CCImage.h"
#include "render/CCImageLimits.h"
#include "render/CCTexture2D.h"
#include "render/CCTextureCache.h"

NS_CC_BEGIN

namespace {

/** value +- variance, drawing one rand(). */
float vary(float value, float variance) {
    return value + variance * CCRANDOM_MINUS1_1();
}

float readFloat(CCDictionary* dictionary, const char* key) {
    return dictionary->valueForKey(key)->floatValue();
}

ccColor4F readColor(CCDictionary* dictionary, const char* prefix) {
    std::string p(prefix);
    // Reads four keys formed from the prefix, such as startColorRed, startColorGreen,
    // startColorBlue and startColorAlpha.
    return ccc4f(readFloat(dictionary, (p + "Red").c_str()), readFloat(dictionary, (p + "Green").c_str()),
                 readFloat(dictionary, (p + "Blue").c_str()), readFloat(dictionary, (p + "Alpha").c_str()));
}

/** Per-second change that takes 'from' to 'to' over a life; a particle born dead changes nothing. */
float ratePerSecond(float from, float to, float life) {
    // Example: alpha 1 to 0 over a life of 2 gives -0.5 per second.
    return life > 0.0f ? (to - from) / life : 0.0f;
}

} // namespace

// ------------------------------------------------------------------ life cycle

CCParticleSystem::CCParticleSystem() {
    m_tBlendFunc.src = CC_BLEND_SRC;
    m_tBlendFunc.dst = CC_BLEND_DST;
}

CCParticleSystem::~CCParticleSystem() {
    CC_SAFE_RELEASE(m_pTexture);
}

bool CCParticleSystem::initWithFile(const char* plistFile) {
    if (!plistFile || !*plistFile) {
        CCLOG("CCParticleSystem: no plist file given");
        return false;
    }
    // The dictionary is read from the full path, but the texture folder below comes from the name
    // as the caller gave it.
    m_sPlistFile = CCFileUtils::sharedFileUtils()->fullPathForFilename(plistFile);
    CCDictionary* dictionary = CCDictionary::createWithContentsOfFileThreadSafe(m_sPlistFile.c_str());
    if (!dictionary) {
        CCLOG("CCParticleSystem: cannot read '%s'", plistFile);
        return false;
    }
    // The texture file name is taken relative to the plist's folder as the caller named it.
    std::string name(plistFile);
    size_t slash = name.rfind('/');
    // Example: 'fx/fire.plist' gives 'fx/'; a bare name gives an empty folder.
    std::string dirname = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    bool ok = initWithDictionary(dictionary, dirname.c_str());
    // The dictionary is released once initWithDictionary has read its values into members.
    dictionary->release();
    return ok;
}

bool CCParticleSystem::initWithDictionary(CCDictionary* dictionary, const char* dirname) {
    if (!dictionary) {
        return false;
    }
    // A negative count in the file becomes 0.
    unsigned int maxParticles =
        static_cast<unsigned int>(std::max(0, dictionary->valueForKey("maxParticles")->intValue()));
    // This must run first: it sets the capacity that readDictionary divides by life to get the
    // emission rate, and it schedules the update.
    if (!initWithTotalParticles(maxParticles)) {
        return false;
    }
    if (!readDictionary(dictionary, dirname)) {
        // NOTE: the scheduler holds the update scheduled above; let go of it so the caller can delete us.
        unscheduleUpdate();
        return false;
    }
    return true;
}

bool CCParticleSystem::readDictionary(CCDictionary* dictionary, const char* dirname) {
    m_fAngle = readFloat(dictionary, "angle");
    m_fAngleVar = readFloat(dictionary, "angleVariance");
    m_fDuration = readFloat(dictionary, "duration");
    // Blend values are taken from the file as raw GL enum numbers.
    m_tBlendFunc.src = static_cast<GLenum>(dictionary->valueForKey("blendFuncSource")->intValue());
    m_tBlendFunc.dst = static_cast<GLenum>(dictionary->valueForKey("blendFuncDestination")->intValue());

    m_tStartColor = readColor(dictionary, "startColor");
    m_tStartColorVar = readColor(dictionary, "startColorVariance");
    m_tEndColor = readColor(dictionary, "finishColor");
    m_tEndColorVar = readColor(dictionary, "finishColorVariance");

    m_fStartSize = readFloat(dictionary, "startParticleSize");
    m_fStartSizeVar = readFloat(dictionary, "startParticleSizeVariance");
    m_fEndSize = readFloat(dictionary, "finishParticleSize");
    m_fEndSizeVar = readFloat(dictionary, "finishParticleSizeVariance");

    // NOTE: the source position in the file places the node; particles start at its origin.
    setPosition(ccp(readFloat(dictionary, "sourcePositionx"), readFloat(dictionary, "sourcePositiony")));
    m_tPosVar = ccp(readFloat(dictionary, "sourcePositionVariancex"),
                    readFloat(dictionary, "sourcePositionVariancey"));

    m_fStartSpin = readFloat(dictionary, "rotationStart");
    m_fStartSpinVar = readFloat(dictionary, "rotationStartVariance");
    m_fEndSpin = readFloat(dictionary, "rotationEnd");
    m_fEndSpinVar = readFloat(dictionary, "rotationEndVariance");

    m_nEmitterMode = dictionary->valueForKey("emitterType")->intValue();
    if (m_nEmitterMode == kCCParticleModeGravity) {
        m_modeA.gravity = ccp(readFloat(dictionary, "gravityx"), readFloat(dictionary, "gravityy"));
        m_modeA.speed = readFloat(dictionary, "speed");
        m_modeA.speedVar = readFloat(dictionary, "speedVariance");
        m_modeA.radialAccel = readFloat(dictionary, "radialAcceleration");
        m_modeA.radialAccelVar = readFloat(dictionary, "radialAccelVariance");
        m_modeA.tangentialAccel = readFloat(dictionary, "tangentialAcceleration");
        m_modeA.tangentialAccelVar = readFloat(dictionary, "tangentialAccelVariance");
        m_modeA.rotationIsDir = dictionary->valueForKey("rotationIsDir")->boolValue();
    } else if (m_nEmitterMode == kCCParticleModeRadius) {
        // Radius mode starts at maxRadius and ends at minRadius, and the end has no variance.
        m_modeB.startRadius = readFloat(dictionary, "maxRadius");
        m_modeB.startRadiusVar = readFloat(dictionary, "maxRadiusVariance");
        m_modeB.endRadius = readFloat(dictionary, "minRadius");
        m_modeB.endRadiusVar = 0.0f;
        m_modeB.rotatePerSecond = readFloat(dictionary, "rotatePerSecond");
        m_modeB.rotatePerSecondVar = readFloat(dictionary, "rotatePerSecondVariance");
    } else {
        // Any other emitter type fails the whole init.
        CCLOG("CCParticleSystem: unknown emitterType %d", m_nEmitterMode);
        return false;
    }

    m_fLife = readFloat(dictionary, "particleLifespan");
    m_fLifeVar = readFloat(dictionary, "particleLifespanVariance");
    // NOTE: the file's own emissionRate is not read: the rate keeps the system exactly full.
    m_fEmissionRate = m_fLife > 0.0f ? m_uTotalParticles / m_fLife : 0.0f;

    // Texture: the named file next to the plist, else the image embedded in the plist.
    std::string textureName = dictionary->valueForKey("textureFileName")->getCString();
    // Only the file part of the texture name is kept and placed in the plist's folder:
    // 'art/flame.png' with folder 'fx/' becomes 'fx/flame.png'.
    if (dirname && *dirname) {
        size_t slash = textureName.rfind('/');
        textureName =
            std::string(dirname) + (slash == std::string::npos ? textureName : textureName.substr(slash + 1));
    }
    CCTexture2D* texture = NULL;
    // The file's existence is checked first, so a missing file falls through to the embedded
    // image.
    if (!textureName.empty() &&
        CCFileUtils::sharedFileUtils()->isFileExist(
            CCFileUtils::sharedFileUtils()->fullPathForFilename(textureName.c_str()))) {
        texture = CCTextureCache::sharedTextureCache()->addImage(textureName.c_str());
    }
    if (texture) {
        setTexture(texture);
        return true;
    }
    std::string embedded = dictionary->valueForKey("textureImageData")->getCString();
    if (embedded.empty()) {
        CCLOG("CCParticleSystem: no texture for '%s'; particles draw as plain squares", m_sPlistFile.c_str());
        return true;
    }
    std::vector<unsigned char> compressed;
    std::vector<unsigned char> imageData;
    if (!ccBase64Decode(embedded, compressed) ||
        !ccInflateMemory(compressed, imageData, kCCImageMaxEncodedBytes)) {
        CCLOG("CCParticleSystem: textureImageData of '%s' is not base64 + gzip", m_sPlistFile.c_str());
        return false;
    }
    CCImage* image = new CCImage();
    bool decoded = image->initWithImageData(imageData.data(), static_cast<int>(imageData.size()));
    if (decoded) {
        // The decoded image is added to the texture cache under the texture name read from the
        // file.
        setTexture(CCTextureCache::sharedTextureCache()->addUIImage(image, textureName.c_str()));
    } else {
        CCLOG("CCParticleSystem: textureImageData of '%s' is not an image", m_sPlistFile.c_str());
    }
    image->release();
    // An embedded image that cannot be decoded fails the init; having no texture at all does not.
    return decoded;
}

bool CCParticleSystem::initWithTotalParticles(unsigned int numberOfParticles) {
    if (!CCNode::init()) {
        return false;
    }
    m_uTotalParticles = numberOfParticles;
    m_particles.clear();
    // Capacity is reserved up front, so the vector does not reallocate as the system fills to its
    // total.
    m_particles.reserve(numberOfParticles);
    m_bIsActive = true;
    m_tBlendFunc.src = CC_BLEND_SRC;
    m_tBlendFunc.dst = CC_BLEND_DST;
    m_ePositionType = kCCPositionTypeFree;
    m_nEmitterMode = kCCParticleModeGravity;
    m_bIsAutoRemoveOnFinish = false;
    // The system updates itself from creation; initWithDictionary unschedules this again if
    // reading fails.
    scheduleUpdateWithPriority(1);
    return true;
}

// ------------------------------------------------------------------ emission

bool CCParticleSystem::isFull() {
    // The system is full at capacity; with a total of 0 it is always full and emits nothing.
    return m_particles.size() >= m_uTotalParticles;
}

bool CCParticleSystem::addParticle() {
    if (isFull()) {
        return false;
    }
    tCCParticle particle;
    initParticle(&particle);
    m_particles.push_back(particle);
    return true;
}

CCPoint CCParticleSystem::referencePoint() {
    if (m_ePositionType == kCCPositionTypeFree) {
        // Free: the node origin in world space. Relative: the node's position in its parent.
        // Grouped: zero, which drawPosition ignores.
        return convertToWorldSpace(CCPointZero);
    }
    if (m_ePositionType == kCCPositionTypeRelative) {
        return m_obPosition;
    }
    return CCPointZero;
}

void CCParticleSystem::initParticle(tCCParticle* particle) {
    // NOTE: the order of the rand() draws below is part of the behaviour: seeded runs replay.
    particle->timeToLive = std::max(0.0f, vary(m_fLife, m_fLifeVar));
    float life = particle->timeToLive;

    particle->pos.x = vary(m_tSourcePosition.x, m_tPosVar.x);
    particle->pos.y = vary(m_tSourcePosition.y, m_tPosVar.y);

    ccColor4F start;
    start.r = clampf(vary(m_tStartColor.r, m_tStartColorVar.r), 0, 1);
    start.g = clampf(vary(m_tStartColor.g, m_tStartColorVar.g), 0, 1);
    start.b = clampf(vary(m_tStartColor.b, m_tStartColorVar.b), 0, 1);
    start.a = clampf(vary(m_tStartColor.a, m_tStartColorVar.a), 0, 1);
    ccColor4F end;
    end.r = clampf(vary(m_tEndColor.r, m_tEndColorVar.r), 0, 1);
    end.g = clampf(vary(m_tEndColor.g, m_tEndColorVar.g), 0, 1);
    end.b = clampf(vary(m_tEndColor.b, m_tEndColorVar.b), 0, 1);
    end.a = clampf(vary(m_tEndColor.a, m_tEndColorVar.a), 0, 1);
    particle->color = start;
    particle->deltaColor.r = ratePerSecond(start.r, end.r, life);
    particle->deltaColor.g = ratePerSecond(start.g, end.g, life);
    particle->deltaColor.b = ratePerSecond(start.b, end.b, life);
    particle->deltaColor.a = ratePerSecond(start.a, end.a, life);

    float startSize = std::max(0.0f, vary(m_fStartSize, m_fStartSizeVar));
    particle->size = startSize;
    // With the 'equal' marker no end size is drawn, so one fewer rand() is used per particle.
    if (m_fEndSize == kCCParticleStartSizeEqualToEndSize) {
        particle->deltaSize = 0.0f;
    } else {
        float endSize = std::max(0.0f, vary(m_fEndSize, m_fEndSizeVar));
        particle->deltaSize = ratePerSecond(startSize, endSize, life);
    }

    float startSpin = vary(m_fStartSpin, m_fStartSpinVar);
    float endSpin = vary(m_fEndSpin, m_fEndSpinVar);
    particle->rotation = startSpin;
    particle->deltaRotation = ratePerSecond(startSpin, endSpin, life);

    particle->startPos = referencePoint();

    // The direction is drawn in degrees and converted to radians. Gravity mode uses it as the
    // initial velocity direction, radius mode as the starting orbit angle.
    float angle = CC_DEGREES_TO_RADIANS(vary(m_fAngle, m_fAngleVar));
    if (m_nEmitterMode == kCCParticleModeGravity) {
        float speed = vary(m_modeA.speed, m_modeA.speedVar);
        particle->modeA.dir = ccpMult(ccp(std::cos(angle), std::sin(angle)), speed);
        particle->modeA.radialAccel = vary(m_modeA.radialAccel, m_modeA.radialAccelVar);
        particle->modeA.tangentialAccel = vary(m_modeA.tangentialAccel, m_modeA.tangentialAccelVar);
        if (m_modeA.rotationIsDir) {
            // Rotation is set from the launch direction and negated, replacing the start spin
            // drawn above; the spin rate stays as computed.
            particle->rotation = -CC_RADIANS_TO_DEGREES(ccpToAngle(particle->modeA.dir));
        }
        // The unused mode's fields are zeroed, so a particle carries no stale values.
        particle->modeB = {};
    } else {
        float startRadius = vary(m_modeB.startRadius, m_modeB.startRadiusVar);
        float endRadius = vary(m_modeB.endRadius, m_modeB.endRadiusVar);
        particle->modeB.radius = startRadius;
        // The end radius is drawn even when the 'equal' marker makes it unused, which keeps the
        // rand() count fixed in this mode.
        particle->modeB.deltaRadius = m_modeB.endRadius == kCCParticleStartRadiusEqualToEndRadius
                                          ? 0.0f
                                          : ratePerSecond(startRadius, endRadius, life);
        particle->modeB.angle = angle;
        particle->modeB.degreesPerSecond =
            CC_DEGREES_TO_RADIANS(vary(m_modeB.rotatePerSecond, m_modeB.rotatePerSecondVar));
        particle->modeA = {};
    }
}

void CCParticleSystem::stopSystem() {
    m_bIsActive = false;
    // Clearing the counter means a restart does not immediately spend emission time saved so far.
    m_fElapsed = m_fDuration;
    m_fEmitCounter = 0.0f;
}

void CCParticleSystem::resetSystem() {
    m_bIsActive = true;
    m_fElapsed = 0.0f;
    for (tCCParticle& particle : m_particles) {
        // Live particles are not removed here; with life 0, each dies at the next visible update.
        particle.timeToLive = 0.0f;
    }
}

void CCParticleSystem::setTotalParticles(unsigned int totalParticles) {
    m_uTotalParticles = totalParticles;
    if (m_particles.size() > totalParticles) {
        // Shrinking keeps the first particles and drops the rest.
        m_particles.resize(totalParticles);
    }
    m_particles.reserve(totalParticles);
}

// ------------------------------------------------------------------ simulation

void CCParticleSystem::update(float dt) {
    if (m_bIsActive && m_fEmissionRate > 0.0f) {
        float interval = 1.0f / m_fEmissionRate;
        // Only a system with room accumulates time, so a full one does not burst when it frees up.
        if (!isFull()) {
            m_fEmitCounter += dt;
        }
        // Example: interval 0.02 and dt 1/60. The counter reaches 0.033 on the second frame, one
        // particle is added, and 0.013 carries over.
        while (!isFull() && m_fEmitCounter > interval) {
            addParticle();
            m_fEmitCounter -= interval;
        }
        // Elapsed time advances only while active with a positive rate, so the duration counts
        // only emitting time.
        m_fElapsed += dt;
        if (m_fDuration != kCCParticleDurationInfinity && m_fDuration < m_fElapsed) {
            stopSystem();
        }
    }

    // A hidden system keeps emitting, but its particles neither age nor move.
    if (!m_bVisible) {
        return;
    }
    size_t index = 0;
    while (index < m_particles.size()) {
        tCCParticle& p = m_particles[index];
        p.timeToLive -= dt;
        if (p.timeToLive > 0.0f) {
            if (m_nEmitterMode == kCCParticleModeGravity) {
                CCPoint radial = CCPointZero;
                // Radial acceleration points away from the emitter origin; a particle exactly at
                // the origin gets none.
                if (p.pos.x != 0.0f || p.pos.y != 0.0f) {
                    radial = ccpNormalize(p.pos);
                }
                // Tangential is the radial direction turned 90 degrees counter-clockwise.
                CCPoint tangential = ccpMult(ccp(-radial.y, radial.x), p.modeA.tangentialAccel);
                radial = ccpMult(radial, p.modeA.radialAccel);
                CCPoint accel = ccpAdd(ccpAdd(radial, tangential), m_modeA.gravity);
                // Velocity is updated before position, so the new velocity moves the particle in
                // this step.
                p.modeA.dir = ccpAdd(p.modeA.dir, ccpMult(accel, dt));
                p.pos = ccpAdd(p.pos, ccpMult(p.modeA.dir, dt));
            } else {
                p.modeB.angle += p.modeB.degreesPerSecond * dt;
                p.modeB.radius += p.modeB.deltaRadius * dt;
                // The particle orbits the origin at the current radius; the minus signs put angle
                // 0 on the negative x axis.
                p.pos.x = -std::cos(p.modeB.angle) * p.modeB.radius;
                p.pos.y = -std::sin(p.modeB.angle) * p.modeB.radius;
            }
            p.color.r += p.deltaColor.r * dt;
            p.color.g += p.deltaColor.g * dt;
            p.color.b += p.deltaColor.b * dt;
            p.color.a += p.deltaColor.a * dt;
            p.size = std::max(0.0f, p.size + p.deltaSize * dt);
            p.rotation += p.deltaRotation * dt;
            ++index;
            continue;
        }
        // Dead: the last particle takes its place.
        if (index != m_particles.size() - 1) {
            // The moved particle has not been updated this frame yet, and because index is not
            // advanced it is handled next. Particle order is not preserved.
            m_particles[index] = m_particles.back();
        }
        m_particles.pop_back();
        // Auto-removal happens only once the last particle dies, emission has stopped and
        // auto-remove is set.
        if (m_particles.empty() && !m_bIsActive && m_bIsAutoRemoveOnFinish) {
            unscheduleUpdate();
            // NOTE: this may free the system; nothing of it is touched after the call.
            removeFromParentAndCleanup(true);
            return;
        }
    }
}

CCPoint CCParticleSystem::drawPosition(const tCCParticle& particle, const CCPoint& currentReference) const {
    if (m_ePositionType == kCCPositionTypeGrouped) {
        return particle.pos;
    }
    // The particle is offset by how far the reference moved since its birth: born at reference
    // (100,0), now at (130,0), pos (5,5) draws at (-25,5).
    return ccpSub(particle.pos, ccpSub(currentReference, particle.startPos));
}

// ------------------------------------------------------------------ looks

void CCParticleSystem::setTexture(CCTexture2D* texture) {
    if (m_pTexture != texture) {
        CC_SAFE_RETAIN(texture);
        CC_SAFE_RELEASE(m_pTexture);
        m_pTexture = texture;
    }
    // A straight-alpha texture cannot use the premultiplied default pair.
    if (m_pTexture && !m_pTexture->hasPremultipliedAlpha() && m_tBlendFunc.src == CC_BLEND_SRC &&
        m_tBlendFunc.dst == CC_BLEND_DST) {
        m_tBlendFunc.src = GL_SRC_ALPHA;
        m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
    }
}

bool CCParticleSystem::isBlendAdditive() {
    return m_tBlendFunc.src == GL_SRC_ALPHA && m_tBlendFunc.dst == GL_ONE;
}

void CCParticleSystem::setBlendAdditive(bool additive) {
    // Turning additive off restores the pair that suits the texture: straight-alpha blending for a
    // straight-alpha texture, the default pair otherwise.
    if (additive) {
        m_tBlendFunc.src = GL_SRC_ALPHA;
        m_tBlendFunc.dst = GL_ONE;
    } else if (m_pTexture && !m_pTexture->hasPremultipliedAlpha()) {
        m_tBlendFunc.src = GL_SRC_ALPHA;
        m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
    } else {
        m_tBlendFunc.src = CC_BLEND_SRC;
        m_tBlendFunc.dst = CC_BLEND_DST;
    }
}

NS_CC_END
