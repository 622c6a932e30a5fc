// A node that keeps filled shapes (dots, segments, polygons) as triangles until clear().
#ifndef ONETAP_ENGINE_EFFECTS_CCDRAWNODE_H
#define ONETAP_ENGINE_EFFECTS_CCDRAWNODE_H

#include <vector>

#include "nodes/CCNode.h"

NS_CC_BEGIN

/**
 * Shapes accumulate until clear(). Colours are taken as they are (not premultiplied), stored as
 * bytes (x 255, truncated), and drawn with the blend (ONE, ONE_MINUS_SRC_ALPHA): a colour with
 * alpha below 1 adds its full RGB. Anchor (0,0), content size (0,0); a draw node has no colour or
 * opacity of its own, so fades do nothing on it.
 */
class CCDrawNode : public CCNode {
public:
    static CCDrawNode* create();
    virtual ~CCDrawNode();
    virtual bool init();
    virtual void draw();

    /** A filled disc of the given radius around pos. */
    void drawDot(const CCPoint& pos, float radius, const ccColor4F& color);
    /** A band of half-width radius from 'from' to 'to' with round caps (total thickness 2 x radius). */
    void drawSegment(const CCPoint& from, const CCPoint& to, float radius, const ccColor4F& color);
    /**
     * A polygon filled as a triangle fan from verts[0] (right for convex shapes). With borderWidth > 0
     * and a visible borderColor a band runs from borderWidth inside to borderWidth outside each edge,
     * mitred at the corners; without one the edges get a 0.5-point fringe in the fill colour.
     * Fewer than 3 vertices draw nothing.
     */
    void drawPolygon(CCPoint* verts, unsigned int count, const ccColor4F& fillColor, float borderWidth,
                     const ccColor4F& borderColor);
    /** Forgets every shape. */
    void clear();

    ccBlendFunc getBlendFunc() const { return m_sBlendFunc; }
    void setBlendFunc(const ccBlendFunc& blendFunc) { m_sBlendFunc = blendFunc; }

protected:
    CCDrawNode();

private:
    void addTriangle(const ccVertex2F& a, const ccVertex2F& b, const ccVertex2F& c, const ccColor4B& color);

    std::vector<ccV2F_C4B_T2F> m_vertices; // three per triangle, in node space
    ccBlendFunc m_sBlendFunc;              // (ONE, ONE_MINUS_SRC_ALPHA)
};

NS_CC_END

#endif
