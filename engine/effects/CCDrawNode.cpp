/*
 * Collects filled shapes as plain triangles in one vertex list and draws them with a single call.
 * Each draw method breaks its shape into triangles through addTriangle, which stores three
 * vertices with one colour and a zero texture coordinate. draw() hands the whole list to
 * ccDrawLocalTriangles with sequential indices and the node's blend pair. Shapes accumulate until
 * clear() empties the list, so a caller that redraws each frame clears first.
 */
#include "effects/CCDrawNode.h"

#include <algorithm>
#include <cmath>

#include "base/CCPointExtension.h"
#include "effects/CCLocalGeometry.h"

NS_CC_BEGIN

namespace {

ccVertex2F toVertex(const CCPoint& p) {
    return vertex2(p.x, p.y);
}

/** Triangles used for a full circle of the given radius: more for bigger circles. */
int circleSegments(float radius) {
    // The slice count is ceil(radius) kept within [12, 64]: radius 5 gives 12, radius 30.2 gives
    // 31 and radius 200 gives 64.
    return std::clamp(static_cast<int>(std::ceil(radius)), 12, 64);
}

} // namespace

CCDrawNode::CCDrawNode() {
    // Premultiplied-alpha blending, the same pair as CC_BLEND_SRC and CC_BLEND_DST.
    m_sBlendFunc.src = GL_ONE;
    m_sBlendFunc.dst = GL_ONE_MINUS_SRC_ALPHA;
}

CCDrawNode::~CCDrawNode() {}

CCDrawNode* CCDrawNode::create() {
    CCDrawNode* node = new CCDrawNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return NULL;
}

bool CCDrawNode::init() {
    return CCNode::init();
}

void CCDrawNode::addTriangle(const ccVertex2F& a, const ccVertex2F& b, const ccVertex2F& c,
                             const ccColor4B& color) {
    // Vertices are never shared, so each call adds exactly three entries to m_vertices.
    for (const ccVertex2F* v : {&a, &b, &c}) {
        ccV2F_C4B_T2F vertex;
        vertex.vertices = *v;
        vertex.colors = color;
        vertex.texCoords = tex2(0.0f, 0.0f);
        m_vertices.push_back(vertex);
    }
}

void CCDrawNode::drawDot(const CCPoint& pos, float radius, const ccColor4F& color) {
    ccColor4B bytes = ccColor4BFromFloat(color);
    int segments = circleSegments(radius);
    for (int i = 0; i < segments; ++i) {
        // Builds a fan of slices around pos. For radius 10 that is 12 slices of 30 degrees each,
        // and the last a1 reaches 2*pi, so the circle closes.
        float a0 = 2.0f * static_cast<float>(M_PI) * i / segments;
        float a1 = 2.0f * static_cast<float>(M_PI) * (i + 1) / segments;
        addTriangle(toVertex(pos), vertex2(pos.x + radius * std::cos(a0), pos.y + radius * std::sin(a0)),
                    vertex2(pos.x + radius * std::cos(a1), pos.y + radius * std::sin(a1)), bytes);
    }
}

void CCDrawNode::drawSegment(const CCPoint& from, const CCPoint& to, float radius, const ccColor4F& color) {
    ccColor4B bytes = ccColor4BFromFloat(color);
    CCPoint dir = ccpNormalize(ccpSub(to, from));
    CCPoint side = ccpMult(ccpPerp(dir), radius);

    // The band between the two ends.
    ccVertex2F a = toVertex(ccpAdd(from, side));
    ccVertex2F b = toVertex(ccpSub(from, side));
    ccVertex2F c = toVertex(ccpAdd(to, side));
    ccVertex2F d = toVertex(ccpSub(to, side));
    addTriangle(a, b, c, bytes);
    // The triangles a-b-c and b-d-c together cover the rectangle of width 2*radius between the two
    // ends.
    addTriangle(b, d, c, bytes);

    // Half discs: around 'to' facing along dir, around 'from' facing back.
    int halfSegments = circleSegments(radius) / 2;
    float base = std::atan2(side.y, side.x);
    for (int cap = 0; cap < 2; ++cap) {
        const CCPoint& centre = cap == 0 ? to : from;
        // Each cap sweeps pi radians. The cap at 'to' starts at the angle of -side and the cap at
        // 'from' starts at the angle of side, so the two caps cover opposite halves.
        float start = cap == 0 ? base - static_cast<float>(M_PI) : base;
        for (int i = 0; i < halfSegments; ++i) {
            float a0 = start + static_cast<float>(M_PI) * i / halfSegments;
            float a1 = start + static_cast<float>(M_PI) * (i + 1) / halfSegments;
            addTriangle(toVertex(centre),
                        vertex2(centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)),
                        vertex2(centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)), bytes);
        }
    }
}

void CCDrawNode::drawPolygon(CCPoint* verts, unsigned int count, const ccColor4F& fillColor,
                             float borderWidth, const ccColor4F& borderColor) {
    // With fewer than three corners, nothing is drawn.
    if (!verts || count < 3) {
        return;
    }
    // Per corner: the mitre offset (unit normals of both edges averaged so that each edge moves
    // by exactly 1) pointing to the left of the walking direction.
    std::vector<CCPoint> offsets(count);
    for (unsigned int i = 0; i < count; ++i) {
        const CCPoint& prev = verts[(i + count - 1) % count];
        const CCPoint& here = verts[i];
        const CCPoint& next = verts[(i + 1) % count];
        CCPoint n1 = ccpNormalize(ccpPerp(ccpSub(here, prev)));
        CCPoint n2 = ccpNormalize(ccpPerp(ccpSub(next, here)));
        // For unit normals, (n1 + n2) / (1 + n1·n2) projects to exactly 1 on each normal. A square
        // corner with n1 = (0,1) and n2 = (1,0) has a dot product of 0, which gives the offset
        // (1,1).
        float denominator = ccpDot(n1, n2) + 1.0f;
        // NOTE: an edge that doubles back on itself has no mitre; fall back to the edge normal.
        offsets[i] = denominator > 1e-4f ? ccpMult(ccpAdd(n1, n2), 1.0f / denominator) : n2;
    }

    // With a visible border, the fill reaches the edges and the border straddles them, borderWidth
    // on each side. Without one, the fill is inset by 0.5 and a band of fill colour runs from 0.5
    // inside to 0.5 outside.
    bool outline = borderWidth > 0.0f && borderColor.a > 0.0f;
    float band = outline ? borderWidth : 0.5f;
    float inset = outline ? 0.0f : 0.5f;
    ccColor4B fillBytes = ccColor4BFromFloat(fillColor);
    ccColor4B bandBytes = outline ? ccColor4BFromFloat(borderColor) : fillBytes;

    // Moves corner i along its offset: positive is inwards for a counter-clockwise polygon.
    auto shifted = [&](unsigned int i, float by) {
        return toVertex(ccpAdd(verts[i], ccpMult(offsets[i], by)));
    };
    // This fan from corner 0 makes count - 2 triangles; it covers the polygon exactly when the
    // polygon is convex.
    for (unsigned int i = 1; i + 1 < count; ++i) {
        addTriangle(shifted(0, inset), shifted(i, inset), shifted(i + 1, inset), fillBytes);
    }
    // Each edge becomes a quad between its corners shifted by +band and -band. Because j wraps,
    // the last edge joins corner count-1 back to corner 0.
    for (unsigned int i = 0; i < count; ++i) {
        unsigned int j = (i + 1) % count;
        ccVertex2F in0 = shifted(i, band);
        ccVertex2F in1 = shifted(j, band);
        ccVertex2F out0 = shifted(i, -band);
        ccVertex2F out1 = shifted(j, -band);
        addTriangle(in0, in1, out1, bandBytes);
        addTriangle(in0, out1, out0, bandBytes);
    }
}

void CCDrawNode::clear() {
    m_vertices.clear();
}

void CCDrawNode::draw() {
    if (m_vertices.empty()) {
        return;
    }
    // The indices are simply 0..n-1, because every triangle owns its own three vertices.
    std::vector<int> indices(m_vertices.size());
    for (size_t i = 0; i < indices.size(); ++i) {
        indices[i] = static_cast<int>(i);
    }
    ccDrawLocalTriangles(NULL, m_vertices.data(), static_cast<int>(m_vertices.size()), indices.data(),
                         static_cast<int>(indices.size()), m_sBlendFunc);
}

NS_CC_END
