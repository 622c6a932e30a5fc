// Particle emitter configured from a particle-designer property list: gravity or radius mode,
// colour, size and spin ramps, free / relative / grouped positions. CCParticleSystemQuad draws it.
#ifndef ONETAP_ENGINE_EFFECTS_CCPARTICLESYSTEM_H
#define ONETAP_ENGINE_EFFECTS_CCPARTICLESYSTEM_H

#include <string>
#include <vector>

#include "nodes/CCNode.h"

NS_CC_BEGIN

class CCDictionary;
class CCTexture2D;

enum {
    /** Duration meaning "emit for ever". */
    kCCParticleDurationInfinity = -1,
    /** End size meaning "same as the start size". */
    kCCParticleStartSizeEqualToEndSize = -1,
    /** End radius meaning "same as the start radius". */
    kCCParticleStartRadiusEqualToEndRadius = -1,
};

enum {
    kCCParticleModeGravity, // particles fly off with a speed and accelerate
    kCCParticleModeRadius,  // particles circle the source, radius changing
};

typedef enum {
    kCCPositionTypeFree,     // particles stay where they were emitted, in world terms
    kCCPositionTypeRelative, // particles follow the node's position but not its parents'
    kCCPositionTypeGrouped,  // particles move with the node
} tCCPositionType;

/** One living particle. */
struct tCCParticle {
    CCPoint pos;      // node space, relative to the source
    CCPoint startPos; // reference point at birth (free: world origin of the node; relative: position)
    ccColor4F color;  // 0..1
    ccColor4F deltaColor;
    float size;
    float deltaSize;
    float rotation; // degrees, clockwise
    float deltaRotation;
    float timeToLive; // seconds left
    struct {
        CCPoint dir; // velocity
        float radialAccel;
        float tangentialAccel;
    } modeA;
    struct {
        float angle;            // radians
        float degreesPerSecond; // radians per second, despite the name
        float radius;
        float deltaRadius;
    } modeB;
};

/**
 * The emitter and the simulation. Its update runs at priority 1, scheduled when the system is
 * made, so it starts once the node enters a running scene. Emission rate = particles / second;
 * every variance draws rand() (value +- variance x (2 rand()/RAND_MAX - 1)), so a seeded srand
 * replays the same particles. Particles age and move only while the node is visible.
 * Anchor (0,0), content size (0,0); no colour or opacity of its own.
 */
class CCParticleSystem : public CCNode {
public:
    virtual ~CCParticleSystem();

    /**
     * Reads a particle property list (resolved through the file utils). False, with a log line,
     * when the file cannot be read or its embedded texture cannot be decoded.
     */
    bool initWithFile(const char* plistFile);
    /** dirname: folder of the plist, prefixed to textureFileName ("" for none). */
    bool initWithDictionary(CCDictionary* dictionary, const char* dirname);
    virtual bool initWithTotalParticles(unsigned int numberOfParticles);

    /** Emits one particle now; false when the system is full. */
    bool addParticle();
    /** Emission stops; living particles live out their lives. */
    void stopSystem();
    /** Active again, elapsed time 0; living particles die at the next update. */
    void resetSystem();
    bool isFull();
    /** True while emitting (until stopSystem or the end of the duration). */
    bool isActive() { return m_bIsActive; }

    virtual void update(float dt);

    // ------------------------------------------------------------ emitter
    unsigned int getParticleCount() { return static_cast<unsigned int>(m_particles.size()); }
    unsigned int getTotalParticles() { return m_uTotalParticles; }
    /** Capacity; living particles beyond it are dropped. */
    virtual void setTotalParticles(unsigned int totalParticles);
    float getDuration() { return m_fDuration; }
    void setDuration(float duration) { m_fDuration = duration; }
    float getEmissionRate() { return m_fEmissionRate; }
    void setEmissionRate(float rate) { m_fEmissionRate = rate; }
    float getElapsed() { return m_fElapsed; }
    const CCPoint& getSourcePosition() { return m_tSourcePosition; }
    void setSourcePosition(const CCPoint& pos) { m_tSourcePosition = pos; }
    const CCPoint& getPosVar() { return m_tPosVar; }
    void setPosVar(const CCPoint& var) { m_tPosVar = var; }
    float getLife() { return m_fLife; }
    void setLife(float life) { m_fLife = life; }
    float getLifeVar() { return m_fLifeVar; }
    void setLifeVar(float var) { m_fLifeVar = var; }
    float getAngle() { return m_fAngle; }
    void setAngle(float angle) { m_fAngle = angle; }
    float getAngleVar() { return m_fAngleVar; }
    void setAngleVar(float var) { m_fAngleVar = var; }
    int getEmitterMode() { return m_nEmitterMode; }
    void setEmitterMode(int mode) { m_nEmitterMode = mode; }
    tCCPositionType getPositionType() { return m_ePositionType; }
    void setPositionType(tCCPositionType type) { m_ePositionType = type; }
    bool isAutoRemoveOnFinish() { return m_bIsAutoRemoveOnFinish; }
    /** When set, the system removes itself from its parent (with cleanup) once stopped and empty. */
    void setAutoRemoveOnFinish(bool value) { m_bIsAutoRemoveOnFinish = value; }

    // ------------------------------------------------------------ gravity mode
    const CCPoint& getGravity() { return m_modeA.gravity; }
    void setGravity(const CCPoint& g) { m_modeA.gravity = g; }
    float getSpeed() { return m_modeA.speed; }
    void setSpeed(float speed) { m_modeA.speed = speed; }
    float getSpeedVar() { return m_modeA.speedVar; }
    void setSpeedVar(float var) { m_modeA.speedVar = var; }
    float getRadialAccel() { return m_modeA.radialAccel; }
    void setRadialAccel(float accel) { m_modeA.radialAccel = accel; }
    float getRadialAccelVar() { return m_modeA.radialAccelVar; }
    void setRadialAccelVar(float var) { m_modeA.radialAccelVar = var; }
    float getTangentialAccel() { return m_modeA.tangentialAccel; }
    void setTangentialAccel(float accel) { m_modeA.tangentialAccel = accel; }
    float getTangentialAccelVar() { return m_modeA.tangentialAccelVar; }
    void setTangentialAccelVar(float var) { m_modeA.tangentialAccelVar = var; }
    bool getRotationIsDir() { return m_modeA.rotationIsDir; }
    void setRotationIsDir(bool value) { m_modeA.rotationIsDir = value; }

    // ------------------------------------------------------------ radius mode
    float getStartRadius() { return m_modeB.startRadius; }
    void setStartRadius(float radius) { m_modeB.startRadius = radius; }
    float getStartRadiusVar() { return m_modeB.startRadiusVar; }
    void setStartRadiusVar(float var) { m_modeB.startRadiusVar = var; }
    float getEndRadius() { return m_modeB.endRadius; }
    void setEndRadius(float radius) { m_modeB.endRadius = radius; }
    float getEndRadiusVar() { return m_modeB.endRadiusVar; }
    void setEndRadiusVar(float var) { m_modeB.endRadiusVar = var; }
    float getRotatePerSecond() { return m_modeB.rotatePerSecond; }
    void setRotatePerSecond(float degrees) { m_modeB.rotatePerSecond = degrees; }
    float getRotatePerSecondVar() { return m_modeB.rotatePerSecondVar; }
    void setRotatePerSecondVar(float var) { m_modeB.rotatePerSecondVar = var; }

    // ------------------------------------------------------------ looks
    float getStartSize() { return m_fStartSize; }
    void setStartSize(float size) { m_fStartSize = size; }
    float getStartSizeVar() { return m_fStartSizeVar; }
    void setStartSizeVar(float var) { m_fStartSizeVar = var; }
    float getEndSize() { return m_fEndSize; }
    void setEndSize(float size) { m_fEndSize = size; }
    float getEndSizeVar() { return m_fEndSizeVar; }
    void setEndSizeVar(float var) { m_fEndSizeVar = var; }
    const ccColor4F& getStartColor() { return m_tStartColor; }
    void setStartColor(const ccColor4F& color) { m_tStartColor = color; }
    const ccColor4F& getStartColorVar() { return m_tStartColorVar; }
    void setStartColorVar(const ccColor4F& var) { m_tStartColorVar = var; }
    const ccColor4F& getEndColor() { return m_tEndColor; }
    void setEndColor(const ccColor4F& color) { m_tEndColor = color; }
    const ccColor4F& getEndColorVar() { return m_tEndColorVar; }
    void setEndColorVar(const ccColor4F& var) { m_tEndColorVar = var; }
    float getStartSpin() { return m_fStartSpin; }
    void setStartSpin(float spin) { m_fStartSpin = spin; }
    float getStartSpinVar() { return m_fStartSpinVar; }
    void setStartSpinVar(float var) { m_fStartSpinVar = var; }
    float getEndSpin() { return m_fEndSpin; }
    void setEndSpin(float spin) { m_fEndSpin = spin; }
    float getEndSpinVar() { return m_fEndSpinVar; }
    void setEndSpinVar(float var) { m_fEndSpinVar = var; }

    CCTexture2D* getTexture() { return m_pTexture; }
    /** Retains the texture; a texture without premultiplied alpha switches the default blend. */
    virtual void setTexture(CCTexture2D* texture);
    ccBlendFunc getBlendFunc() { return m_tBlendFunc; }
    void setBlendFunc(ccBlendFunc blendFunc) { m_tBlendFunc = blendFunc; }
    /** True when the blend is (SRC_ALPHA, ONE). */
    bool isBlendAdditive();
    /**
     * true: (SRC_ALPHA, ONE). false: (ONE, ONE_MINUS_SRC_ALPHA) with a premultiplied texture,
     * else (SRC_ALPHA, ONE_MINUS_SRC_ALPHA).
     */
    void setBlendAdditive(bool additive);

    /** The living particles (drawing and inspection). */
    const std::vector<tCCParticle>& getParticles() const { return m_particles; }

protected:
    CCParticleSystem();
    /** Reads every key and the texture into an initialised system; false for a broken file. */
    bool readDictionary(CCDictionary* dictionary, const char* dirname);
    /** Fills a new particle from the emitter's values and rand(). */
    void initParticle(tCCParticle* particle);
    /** Where a particle is drawn, in node space, given the reference point of this frame. */
    CCPoint drawPosition(const tCCParticle& particle, const CCPoint& currentReference) const;
    /** The reference point particles are born with and drawn against (see tCCPositionType). */
    CCPoint referencePoint();

    std::vector<tCCParticle> m_particles; // living particles, at most m_uTotalParticles
    std::string m_sPlistFile;             // full path of the plist read, if any
    float m_fElapsed = 0.0f;              // seconds since (re)start
    float m_fEmitCounter = 0.0f;          // seconds owed to emission
    bool m_bIsActive = true;
    bool m_bIsAutoRemoveOnFinish = false;
    unsigned int m_uTotalParticles = 0;
    float m_fDuration = 0.0f;     // seconds, kCCParticleDurationInfinity = for ever
    float m_fEmissionRate = 0.0f; // particles per second
    CCPoint m_tSourcePosition;
    CCPoint m_tPosVar;
    float m_fLife = 0.0f;
    float m_fLifeVar = 0.0f;
    float m_fAngle = 0.0f; // degrees counter-clockwise from +x
    float m_fAngleVar = 0.0f;
    int m_nEmitterMode = kCCParticleModeGravity;
    tCCPositionType m_ePositionType = kCCPositionTypeFree;
    struct {
        CCPoint gravity;
        float speed = 0.0f;
        float speedVar = 0.0f;
        float tangentialAccel = 0.0f;
        float tangentialAccelVar = 0.0f;
        float radialAccel = 0.0f;
        float radialAccelVar = 0.0f;
        bool rotationIsDir = false;
    } m_modeA; // gravity mode
    struct {
        float startRadius = 0.0f;
        float startRadiusVar = 0.0f;
        float endRadius = 0.0f;
        float endRadiusVar = 0.0f;
        float rotatePerSecond = 0.0f; // degrees
        float rotatePerSecondVar = 0.0f;
    } m_modeB; // radius mode
    float m_fStartSize = 0.0f;
    float m_fStartSizeVar = 0.0f;
    float m_fEndSize = 0.0f;
    float m_fEndSizeVar = 0.0f;
    ccColor4F m_tStartColor = {0, 0, 0, 0};
    ccColor4F m_tStartColorVar = {0, 0, 0, 0};
    ccColor4F m_tEndColor = {0, 0, 0, 0};
    ccColor4F m_tEndColorVar = {0, 0, 0, 0};
    float m_fStartSpin = 0.0f;
    float m_fStartSpinVar = 0.0f;
    float m_fEndSpin = 0.0f;
    float m_fEndSpinVar = 0.0f;
    CCTexture2D* m_pTexture = NULL; // retained, may be NULL
    ccBlendFunc m_tBlendFunc;       // (ONE, ONE_MINUS_SRC_ALPHA) by default
};

NS_CC_END

#endif
