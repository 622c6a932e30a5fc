/*
 * Keeps a trail of points behind a head position. update() ages the points, drops dead ones and
 * fades the rest, then appends the head when there is room and it has moved far enough, and
 * computes each point's two side vertices. draw() joins consecutive points into quads of a strip,
 * textured along its length. setPosition() only records the head, so the node stays at the origin
 * and the trail lives in the parent's space. Points are stored oldest first, and a point's edges
 * depend on its neighbours.
 */
#include "effects/CCMotionStreak.h"

#include "base/CCPointExtension.h"
#include "effects/CCLocalGeometry.h"
#include "render/CCTexture2D.h"
#include "render/CCTextureCache.h"

NS_CC_BEGIN

CCMotionStreak::CCMotionStreak() {
    m_tBlendFunc.src = GL_SRC_ALPHA;
    m_tBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
}

CCMotionStreak::~CCMotionStreak() {
    CC_SAFE_RELEASE(m_pTexture);
}

CCMotionStreak* CCMotionStreak::create(float fade, float minSeg, float stroke, const ccColor3B& color,
                                       const char* path) {
    CCMotionStreak* streak = new CCMotionStreak();
    if (streak->initWithFade(fade, minSeg, stroke, color, path)) {
        streak->autorelease();
        return streak;
    }
    delete streak;
    return NULL;
}

CCMotionStreak* CCMotionStreak::create(float fade, float minSeg, float stroke, const ccColor3B& color,
                                       CCTexture2D* texture) {
    CCMotionStreak* streak = new CCMotionStreak();
    if (streak->initWithFade(fade, minSeg, stroke, color, texture)) {
        streak->autorelease();
        return streak;
    }
    delete streak;
    return NULL;
}

bool CCMotionStreak::initWithFade(float fade, float minSeg, float stroke, const ccColor3B& color,
                                  const char* path) {
    CCTexture2D* texture = NULL;
    if (path && *path) {
        texture = CCTextureCache::sharedTextureCache()->addImage(path);
        if (!texture) {
            CCLOG("CCMotionStreak: texture '%s' not found; the streak draws in plain colour", path);
        }
    }
    return initWithFade(fade, minSeg, stroke, color, texture);
}

bool CCMotionStreak::initWithFade(float fade, float minSeg, float stroke, const ccColor3B& color,
                                  CCTexture2D* texture) {
    if (!CCNodeRGBA::init()) {
        return false;
    }
    // The base setPosition is called directly, so placing the node at the origin does not count as
    // the head's first position.
    CCNode::setPosition(CCPointZero);
    setAnchorPoint(CCPointZero);
    ignoreAnchorPointForPosition(true);
    m_bStartingPositionInitialized = false;
    m_tPositionR = CCPointZero;
    m_bFastMode = true;
    // Example: stroke 10 with minSeg -1 gives minSeg 2, stored squared as 4.
    if (minSeg == -1.0f) {
        minSeg = stroke / 5.0f;
    }
    m_fMinSegSquared = minSeg * minSeg;
    m_fStroke = stroke;
    // NOTE: a zero fade would divide by zero; such a streak simply never keeps a point.
    m_fFadeDelta = fade > 0.0f ? 1.0f / fade : 1e9f;
    // This allows one point per frame at 60 frames a second over the fade, plus two: fade 0.5
    // gives 32.
    m_uMaxPoints = static_cast<unsigned int>(fade * 60.0f) + 2;
    m_points.reserve(m_uMaxPoints);
    setTexture(texture);
    setColor(color);
    scheduleUpdate();
    return true;
}

void CCMotionStreak::setPosition(const CCPoint& position) {
    // Until the first call, update() lays no points.
    m_bStartingPositionInitialized = true;
    m_tPositionR = position;
}

void CCMotionStreak::tintWithColor(ccColor3B colors) {
    setColor(colors);
    // Alpha is left alone, so each point keeps its fade.
    for (StreakPoint& point : m_points) {
        point.color.r = colors.r;
        point.color.g = colors.g;
        point.color.b = colors.b;
    }
}

void CCMotionStreak::reset() {
    m_points.clear();
}

CCTexture2D* CCMotionStreak::getTexture() {
    return m_pTexture;
}

void CCMotionStreak::setTexture(CCTexture2D* texture) {
    if (m_pTexture != texture) {
        CC_SAFE_RETAIN(texture);
        CC_SAFE_RELEASE(m_pTexture);
        m_pTexture = texture;
    }
}

GLubyte CCMotionStreak::getOpacity() {
    CCLOG("CCMotionStreak: opacity is not supported");
    return 0;
}

void CCMotionStreak::setOpacity(GLubyte /*opacity*/) {
    CCLOG("CCMotionStreak: opacity is not supported");
}

void CCMotionStreak::computeEdges(size_t first, size_t last) {
    float halfStroke = m_fStroke * 0.5f;
    size_t count = m_points.size();
    // With fewer than two points there is no direction, so no edges are computed.
    for (size_t i = first; i < last && count >= 2; ++i) {
        // The direction back along the path: from this point to the previous one (first point: from
        // the next one to it), turned by 90 degrees.
        CCPoint back;
        if (i == 0) {
            back = ccpSub(m_points[0].position, m_points[1].position);
        } else if (i == count - 1) {
            back = ccpSub(m_points[i - 1].position, m_points[i].position);
        } else {
            back = ccpSub(m_points[i - 1].position, m_points[i + 1].position);
        }
        // Example: previous point at (0,0) and next at (10,0) give back (-10,0), normalised
        // (-1,0), perpendicular (0,-1). With stroke 4 the edges sit 2 below and 2 above the point.
        CCPoint side = ccpMult(ccpPerp(ccpNormalize(back)), halfStroke);
        const CCPoint& p = m_points[i].position;
        m_points[i].edge[0] = vertex2(p.x + side.x, p.y + side.y);
        m_points[i].edge[1] = vertex2(p.x - side.x, p.y - side.y);
    }
}

void CCMotionStreak::update(float delta) {
    if (!m_bStartingPositionInitialized) {
        return;
    }
    // Age the points; the dead ones leave, the others fade.
    float fade = delta * m_fFadeDelta;
    size_t kept = 0;
    // Survivors are compacted towards the front in order, so the array stays oldest first.
    for (size_t i = 0; i < m_points.size(); ++i) {
        StreakPoint point = m_points[i];
        point.life -= fade;
        if (point.life > 0.0f) {
            // Alpha tracks life: life 0.5 gives 127.
            point.color.a = static_cast<GLubyte>(point.life * 255.0f);
            m_points[kept++] = point;
        }
    }
    m_points.resize(kept);

    // Lay the head as a new point when there is room and it moved far enough.
    size_t count = m_points.size();
    bool append = count < m_uMaxPoints;
    if (append && count > 0) {
        bool tooCloseToLast = ccpDistanceSQ(m_points[count - 1].position, m_tPositionR) < m_fMinSegSquared;
        bool tooCloseToPrevious =
            count > 1 && ccpDistanceSQ(m_points[count - 2].position, m_tPositionR) < m_fMinSegSquared * 2.0f;
        append = !tooCloseToLast && !tooCloseToPrevious;
    }
    if (append) {
        StreakPoint point;
        point.position = m_tPositionR;
        point.life = 1.0f;
        point.edge[0] = point.edge[1] = vertex2(m_tPositionR.x, m_tPositionR.y);
        const ccColor3B& color = getDisplayedColor();
        point.color = ccc4(color.r, color.g, color.b, 255);
        m_points.push_back(point);
        if (m_bFastMode) {
            size_t last = m_points.size() - 1;
            // When the second point arrives, the first point's edges, laid while it had no
            // neighbour, are computed now too.
            computeEdges(last == 1 ? 0 : last, last + 1);
        }
    }
    if (!m_bFastMode) {
        // Without fast mode, every point's edges follow its current neighbours, which change as
        // old points die.
        computeEdges(0, m_points.size());
    }
}

void CCMotionStreak::draw() {
    size_t count = m_points.size();
    if (count < 2) {
        return;
    }
    std::vector<ccV2F_C4B_T2F> vertices(count * 2);
    // The texture's v runs along the ribbon by index and u across it: with 4 points, v is 0, 0.25,
    // 0.5, 0.75.
    float texDelta = 1.0f / count;
    for (size_t i = 0; i < count; ++i) {
        for (int side = 0; side < 2; ++side) {
            ccV2F_C4B_T2F& v = vertices[i * 2 + side];
            v.vertices = m_points[i].edge[side];
            v.colors = m_points[i].color;
            v.texCoords = tex2(static_cast<float>(side), texDelta * i);
        }
    }
    std::vector<int> indices;
    indices.reserve((count - 1) * 6);
    for (int i = 0; i + 1 < static_cast<int>(count); ++i) {
        int a = i * 2;
        // Two triangles per pair of points: for i 0, the indices are 0, 1, 2 and 1, 3, 2.
        for (int k : {a, a + 1, a + 2, a + 1, a + 3, a + 2}) {
            indices.push_back(k);
        }
    }
    ccDrawLocalTriangles(m_pTexture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                         static_cast<int>(indices.size()), m_tBlendFunc);
}

NS_CC_END
