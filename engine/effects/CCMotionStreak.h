// A fading ribbon that follows a moving head point, drawn as a textured triangle strip.
#ifndef ONETAP_ENGINE_EFFECTS_CCMOTIONSTREAK_H
#define ONETAP_ENGINE_EFFECTS_CCMOTIONSTREAK_H

#include <vector>

#include "nodes/CCNode.h"

NS_CC_BEGIN

class CCTexture2D;

/**
 * setPosition() moves only the head of the streak (in the parent's space); the node itself stays
 * at (0,0), so getPosition() returns (0,0) and the ribbon draws in the parent's space. The streak
 * updates itself (update at priority 0, scheduled at creation, running while the node is in a
 * running scene): points fade over 'fade' seconds; the head becomes a new point once it is at
 * least minSeg from the last point and sqrt(2) x minSeg from the one before. Nothing is drawn
 * before the first setPosition or with fewer than 2 points. Opacity is not supported (logged).
 */
class CCMotionStreak : public CCNodeRGBA {
public:
    /** fade in seconds; minSeg -1 means stroke / 5; path is the ribbon's texture (none: plain colour). */
    static CCMotionStreak* create(float fade, float minSeg, float stroke, const ccColor3B& color,
                                  const char* path);
    static CCMotionStreak* create(float fade, float minSeg, float stroke, const ccColor3B& color,
                                  CCTexture2D* texture);
    bool initWithFade(float fade, float minSeg, float stroke, const ccColor3B& color, const char* path);
    bool initWithFade(float fade, float minSeg, float stroke, const ccColor3B& color, CCTexture2D* texture);
    virtual ~CCMotionStreak();

    /** Sets the colour and recolours every point already laid. */
    void tintWithColor(ccColor3B colors);
    /** Drops every point; the head stays where it is. */
    void reset();

    using CCNodeRGBA::setPosition; // setPosition(x, y) moves the head too
    virtual void setPosition(const CCPoint& position);
    virtual void draw();
    virtual void update(float delta);

    CCTexture2D* getTexture();
    void setTexture(CCTexture2D* texture);
    ccBlendFunc getBlendFunc() { return m_tBlendFunc; }
    void setBlendFunc(ccBlendFunc blendFunc) { m_tBlendFunc = blendFunc; }

    /** Not supported: logs and returns 0. */
    virtual GLubyte getOpacity();
    /** Not supported: logs and does nothing. */
    virtual void setOpacity(GLubyte opacity);
    virtual void setOpacityModifyRGB(bool) {}
    virtual bool isOpacityModifyRGB() { return false; }

    /** Fast mode (default on): a point's two vertices are computed once, when it is added. */
    bool isFastMode() const { return m_bFastMode; }
    void setFastMode(bool fastMode) { m_bFastMode = fastMode; }
    bool isStartingPositionInitialized() const { return m_bStartingPositionInitialized; }
    void setStartingPositionInitialized(bool value) { m_bStartingPositionInitialized = value; }

    /** Points laid now (for inspection). */
    unsigned int getPointCount() const { return static_cast<unsigned int>(m_points.size()); }

protected:
    CCMotionStreak();

private:
    struct StreakPoint {
        CCPoint position;   // parent space
        float life;         // 1 when laid, 0 when gone
        ccVertex2F edge[2]; // the two ribbon vertices at this point
        ccColor4B color;    // colour when laid; alpha follows life
    };

    /** Recomputes the ribbon vertices of points [first, last). */
    void computeEdges(size_t first, size_t last);

    std::vector<StreakPoint> m_points; // oldest first
    CCPoint m_tPositionR;              // the head, set by setPosition
    bool m_bStartingPositionInitialized = false;
    bool m_bFastMode = true;
    float m_fFadeDelta = 0.0f;      // 1 / fade
    float m_fMinSegSquared = 0.0f;  // minSeg squared
    float m_fStroke = 0.0f;         // ribbon width
    unsigned int m_uMaxPoints = 0;  // fade x 60 + 2
    CCTexture2D* m_pTexture = NULL; // retained, may be NULL
    ccBlendFunc m_tBlendFunc;       // (SRC_ALPHA, ONE_MINUS_SRC_ALPHA)
};

NS_CC_END

#endif
