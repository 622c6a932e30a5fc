#include "render/CCSoftwareBatch.h"

#include "render/CCSoftwareImage.h"
#include "render/CCSoftwareTriangle.h"

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>

NS_CC_BEGIN

namespace {

// Pieces a long thin quad is cut into are about this long, or three times the
// quad's width when that is more: shorter pieces cost more per piece than they
// save in pixels tested.
const float kPieceLength = 20.0f;
// Scaled copies kept at once, in pixels (4 bytes each).
const long kScaledCopyBudget = 2500000;

bool samePosition(const ccV2F_C4B_T2F& a, const ccV2F_C4B_T2F& b) {
    return a.vertices.x == b.vertices.x && a.vertices.y == b.vertices.y;
}

bool sameColour(const ccColor4B& a, const ccColor4B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool sameVertex(const ccV2F_C4B_T2F& a, const ccV2F_C4B_T2F& b) {
    return samePosition(a, b) && a.texCoords.u == b.texCoords.u && a.texCoords.v == b.texCoords.v &&
           sameColour(a.colors, b.colors);
}

// Two triangles that share one side: a and d are the corners only one of them
// has, b and c the shared ones.
struct QuadPair {
    const ccV2F_C4B_T2F* a;
    const ccV2F_C4B_T2F* b;
    const ccV2F_C4B_T2F* c;
    const ccV2F_C4B_T2F* d;
    bool consistent; // the shared corners carry the same colour and texture point in both
};

// False unless the two triangles at t share exactly one side.
bool findQuadPair(const ccV2F_C4B_T2F* vertices, const int* t, QuadPair* pair) {
    const ccV2F_C4B_T2F* first[3] = {&vertices[t[0]], &vertices[t[1]], &vertices[t[2]]};
    const ccV2F_C4B_T2F* second[3] = {&vertices[t[3]], &vertices[t[4]], &vertices[t[5]]};
    const ccV2F_C4B_T2F* shared[2] = {NULL, NULL};
    int sharedCount = 0;
    pair->a = pair->d = NULL;
    pair->consistent = true;
    for (const ccV2F_C4B_T2F* p : first) {
        const ccV2F_C4B_T2F* match = NULL;
        for (const ccV2F_C4B_T2F* q : second) {
            if (samePosition(*p, *q)) {
                match = q;
            }
        }
        if (!match) {
            pair->a = p;
        } else if (sharedCount < 2) {
            pair->consistent = pair->consistent && sameVertex(*p, *match);
            shared[sharedCount++] = p;
        } else {
            return false;
        }
    }
    if (sharedCount != 2) {
        return false;
    }
    for (const ccV2F_C4B_T2F* q : second) {
        if (!samePosition(*q, *shared[0]) && (!shared[1] || !samePosition(*q, *shared[1]))) {
            pair->d = q;
        }
    }
    if (!pair->a || !pair->d || samePosition(*pair->a, *pair->d)) {
        return false;
    }
    pair->b = shared[0];
    pair->c = shared[1];
    return true;
}

// The four corners lie on two x and two y values.
bool isAxisAligned(const QuadPair& q) {
    const ccV2F_C4B_T2F* corners[4] = {q.a, q.b, q.c, q.d};
    int onX = 0, onY = 0;
    for (const ccV2F_C4B_T2F* c : corners) {
        onX += c->vertices.x == q.a->vertices.x;
        onY += c->vertices.y == q.a->vertices.y;
    }
    return onX == 2 && onY == 2;
}

// Texture coordinates follow the screen axes: u changes only along x, v only along y.
bool hasUprightTexture(const QuadPair& q) {
    const ccV2F_C4B_T2F* corners[4] = {q.a, q.b, q.c, q.d};
    for (const ccV2F_C4B_T2F* p : corners) {
        for (const ccV2F_C4B_T2F* r : corners) {
            if ((p->vertices.x == r->vertices.x && p->texCoords.u != r->texCoords.u) ||
                (p->vertices.y == r->vertices.y && p->texCoords.v != r->texCoords.v)) {
                return false;
            }
        }
    }
    return true;
}

bool hasOneColour(const QuadPair& q) {
    return sameColour(q.a->colors, q.b->colors) && sameColour(q.a->colors, q.c->colors) &&
           sameColour(q.a->colors, q.d->colors);
}

// A parallelogram (d = b + c - a) whose texture points follow the same rule,
// so that any cut along it draws the same texels.
bool isEvenParallelogram(const QuadPair& q) {
    const float tolerance = 0.01f;
    const float dx = q.b->vertices.x + q.c->vertices.x - q.a->vertices.x - q.d->vertices.x;
    const float dy = q.b->vertices.y + q.c->vertices.y - q.a->vertices.y - q.d->vertices.y;
    const float du = q.b->texCoords.u + q.c->texCoords.u - q.a->texCoords.u - q.d->texCoords.u;
    const float dv = q.b->texCoords.v + q.c->texCoords.v - q.a->texCoords.v - q.d->texCoords.v;
    return std::fabs(dx) < tolerance && std::fabs(dy) < tolerance && std::fabs(du) < 1e-5f &&
           std::fabs(dv) < 1e-5f && hasOneColour(q);
}

float distance(const ccV2F_C4B_T2F& p, const ccV2F_C4B_T2F& q) {
    return std::hypot(q.vertices.x - p.vertices.x, q.vertices.y - p.vertices.y);
}

ccV2F_C4B_T2F lerp(const ccV2F_C4B_T2F& p, const ccV2F_C4B_T2F& q, float t) {
    ccV2F_C4B_T2F out = p;
    out.vertices.x = p.vertices.x + (q.vertices.x - p.vertices.x) * t;
    out.vertices.y = p.vertices.y + (q.vertices.y - p.vertices.y) * t;
    out.texCoords.u = p.texCoords.u + (q.texCoords.u - p.texCoords.u) * t;
    out.texCoords.v = p.texCoords.v + (q.texCoords.v - p.texCoords.v) * t;
    return out;
}

// Texel index for a texture coordinate, when it falls on a texel edge.
bool texelEdge(float coordinate, int size, int* texel) {
    const float exact = coordinate * (float)size;
    const float nearest = std::round(exact);
    if (std::fabs(exact - nearest) > 1e-3f) {
        return false;
    }
    *texel = (int)nearest;
    return true;
}

// The top-left and bottom-right corners of an axis-aligned rectangle.
void findOuterCorners(const ccV2F_C4B_T2F* const corners[4], const ccV2F_C4B_T2F** topLeft,
                      const ccV2F_C4B_T2F** bottomRight) {
    *topLeft = *bottomRight = corners[0];
    for (int i = 1; i < 4; ++i) {
        if (corners[i]->vertices.x <= (*topLeft)->vertices.x &&
            corners[i]->vertices.y <= (*topLeft)->vertices.y) {
            *topLeft = corners[i];
        }
        if (corners[i]->vertices.x >= (*bottomRight)->vertices.x &&
            corners[i]->vertices.y >= (*bottomRight)->vertices.y) {
            *bottomRight = corners[i];
        }
    }
}

// SDL draws a rectangle of triangles by setting the texture's colour and alpha modulation to the
// vertices' colour, and leaves them so: a copy drawn untinted sets them back first. (Nothing else
// reads them: the batch tints through the vertices.)
void untint(SDL_Texture* texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

int drawSingle(SDL_Renderer* renderer, SDL_Texture* texture, const ccV2F_C4B_T2F* vertices, const int* t) {
    const int stride = (int)sizeof(ccV2F_C4B_T2F);
    const ccV2F_C4B_T2F corners[3] = {vertices[t[0]], vertices[t[1]], vertices[t[2]]};
    SDL_RenderGeometryRaw(renderer, texture, &corners[0].vertices.x, stride,
                          reinterpret_cast<const SDL_Color*>(&corners[0].colors), stride,
                          texture ? &corners[0].texCoords.u : NULL, texture ? stride : 0, 3, NULL, 0, 0);
    return 1;
}

} // namespace

CCSoftwareBatch::CCSoftwareBatch(SDL_Renderer* renderer, SDL_Surface* frame)
    : m_renderer(renderer), m_frame(frame), m_direct(DirectUnknown), m_directBlend(false),
      m_directCounted(false), m_directClip{0, 0, 0, 0}, m_texturePixels{NULL, 0, 0, 0}, m_frameNumber(1) {}

CCSoftwareBatch::~CCSoftwareBatch() {}

int CCSoftwareBatch::draw(SDL_Texture* texture, const ccV2F_C4B_T2F* vertices, const int* indices,
                          int indexCount) {
    int calls = 0;
    m_run.clear();
    m_direct = DirectUnknown;
    m_directCounted = false;
    int i = 0;
    while (i + 3 <= indexCount) {
        QuadPair q;
        if (i + 6 > indexCount || !findQuadPair(vertices, indices + i, &q)) {
            const ccV2F_C4B_T2F& a = vertices[indices[i]];
            const ccV2F_C4B_T2F& b = vertices[indices[i + 1]];
            const ccV2F_C4B_T2F& c = vertices[indices[i + 2]];
            if (!drawDirect(texture, a, b, c, &calls)) {
                addToRun(a, b, c);
            }
            i += 3;
            continue;
        }
        if (isAxisAligned(q)) {
            const ccV2F_C4B_T2F* corners[4] = {q.a, q.b, q.c, q.d};
            SDL_Rect source;
            SDL_FRect destination;
            if (!texture) {
                if (hasOneColour(q) && canBlendFill()) {
                    calls += drawRun(texture);
                    blendFill(corners);
                } else if (!drawDirectPair(texture, vertices, indices + i, &calls)) {
                    addToRun(*q.a, *q.b, *q.c);
                    addToRun(*q.d, *q.c, *q.b);
                }
            } else if (!q.consistent || !hasUprightTexture(q)) {
                // Kept away from SDL's rectangle copy, which would draw it upright.
                if (!drawDirectPair(texture, vertices, indices + i, &calls)) {
                    calls += drawRun(texture);
                    calls += drawSingle(m_renderer, texture, vertices, indices + i);
                    calls += drawSingle(m_renderer, texture, vertices, indices + i + 3);
                }
            } else if (drawUpright(texture, corners, &calls)) {
                // drawn
            } else if (cropToFrame(texture, corners, &source, &destination)) {
                calls += drawRun(texture);
                if (source.w > 0 && source.h > 0) {
                    untint(texture);
                    SDL_RenderCopyF(m_renderer, texture, &source, &destination);
                    ++calls;
                }
            } else {
                addToRun(*q.a, *q.b, *q.c);
                addToRun(*q.d, *q.c, *q.b);
            }
            i += 6;
            continue;
        }
        if (drawDirectPair(texture, vertices, indices + i, &calls)) {
            // drawn
        } else if (texture && q.consistent && isEvenParallelogram(q)) {
            addInPieces(*q.a, *q.b, *q.c, *q.d);
        } else {
            addToRun(*q.a, *q.b, *q.c);
            addToRun(*q.d, *q.c, *q.b);
        }
        i += 6;
    }
    calls += drawRun(texture);
    return calls;
}

void CCSoftwareBatch::addToRun(const ccV2F_C4B_T2F& a, const ccV2F_C4B_T2F& b, const ccV2F_C4B_T2F& c) {
    m_run.push_back(a);
    m_run.push_back(b);
    m_run.push_back(c);
}

int CCSoftwareBatch::drawRun(SDL_Texture* texture) {
    if (m_run.empty()) {
        return 0;
    }
    const int stride = (int)sizeof(ccV2F_C4B_T2F);
    const ccV2F_C4B_T2F* v = m_run.data();
    SDL_RenderGeometryRaw(
        m_renderer, texture, &v->vertices.x, stride, reinterpret_cast<const SDL_Color*>(&v->colors), stride,
        texture ? &v->texCoords.u : NULL, texture ? stride : 0, (int)m_run.size(), NULL, 0, 0);
    m_run.clear();
    return 1;
}

void CCSoftwareBatch::addInPieces(const ccV2F_C4B_T2F& a, const ccV2F_C4B_T2F& b, const ccV2F_C4B_T2F& c,
                                  const ccV2F_C4B_T2F& d) {
    // Cut across the longer pair of sides.
    const bool alongC = distance(a, c) >= distance(a, b);
    const ccV2F_C4B_T2F& start0 = a;
    const ccV2F_C4B_T2F& start1 = alongC ? b : c;
    const ccV2F_C4B_T2F& end0 = alongC ? c : b;
    const ccV2F_C4B_T2F& end1 = d;
    const float length = distance(start0, end0);
    const float width = distance(start0, start1);
    const float dx = std::fabs(end0.vertices.x - start0.vertices.x);
    const float dy = std::fabs(end0.vertices.y - start0.vertices.y);
    // A piece's cost is its bounding box; a quad that mostly fills its own needs no cutting.
    const int pieces = std::min(64, (int)(length / std::max(kPieceLength, 3 * width)));
    if (pieces < 2 || std::min(dx, dy) < 2 * width) {
        addToRun(a, b, c);
        addToRun(d, c, b);
        return;
    }
    ccV2F_C4B_T2F p0 = start0, p1 = start1;
    for (int k = 1; k <= pieces; ++k) {
        const float t = (float)k / (float)pieces;
        const ccV2F_C4B_T2F q0 = k == pieces ? end0 : lerp(start0, end0, t);
        const ccV2F_C4B_T2F q1 = k == pieces ? end1 : lerp(start1, end1, t);
        addToRun(p0, p1, q0);
        addToRun(q1, q0, p1);
        p0 = q0;
        p1 = q1;
    }
}

// ------------------------------------------------------------------------------------------------
// triangles drawn straight into the frame

CCPixelClip CCSoftwareBatch::frameClip() const {
    SDL_Rect area = {0, 0, m_frame->w, m_frame->h};
    if (SDL_RenderIsClipEnabled(m_renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(m_renderer, &clip);
        SDL_IntersectRect(&area, &clip, &area);
    }
    return {area.x, area.y, area.x + area.w, area.y + area.h};
}

bool CCSoftwareBatch::prepareDirect(SDL_Texture* texture) {
    if (m_direct != DirectUnknown) {
        return m_direct == DirectYes;
    }
    m_direct = DirectNo;
    if (!m_frame || m_frame->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_GetRenderTarget(m_renderer)) {
        return false;
    }
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    if (texture) {
        Uint32 format = 0;
        int access = 0;
        void* pixels = NULL;
        int pitch = 0;
        if (SDL_GetTextureBlendMode(texture, &mode) != 0 ||
            SDL_QueryTexture(texture, &format, &access, &m_texturePixels.w, &m_texturePixels.h) != 0 ||
            format != SDL_PIXELFORMAT_RGBA32 || access != SDL_TEXTUREACCESS_STREAMING ||
            SDL_LockTexture(texture, NULL, &pixels, &pitch) != 0) {
            return false;
        }
        // NOTE: the software renderer hands out the texture's own pixels, which stay where they are
        // and keep what they hold; nothing is written through them, so unlocking changes nothing.
        SDL_UnlockTexture(texture);
        m_texturePixels.pixels = static_cast<unsigned char*>(pixels);
        m_texturePixels.pitch = pitch;
    } else if (SDL_GetRenderDrawBlendMode(m_renderer, &mode) != 0) {
        return false;
    }
    if (mode != SDL_BLENDMODE_NONE && mode != SDL_BLENDMODE_BLEND) {
        return false;
    }
    m_directBlend = mode == SDL_BLENDMODE_BLEND;
    m_directClip = frameClip();
    m_direct = DirectYes;
    return true;
}

void CCSoftwareBatch::beginDirect(SDL_Texture* texture, int* calls) {
    if (!m_run.empty()) {
        *calls += drawRun(texture);
    }
    SDL_RenderFlush(m_renderer); // what SDL still queues lies below
    if (!m_directCounted) {
        m_directCounted = true;
        ++*calls;
    }
}

CCPixelRows CCSoftwareBatch::framePixels() const {
    return {static_cast<unsigned char*>(m_frame->pixels), m_frame->w, m_frame->h, m_frame->pitch};
}

bool CCSoftwareBatch::drawDirect(SDL_Texture* texture, const ccV2F_C4B_T2F& a, const ccV2F_C4B_T2F& b,
                                 const ccV2F_C4B_T2F& c, int* calls) {
    if (!sameColour(a.colors, b.colors) || !sameColour(a.colors, c.colors) || !prepareDirect(texture)) {
        return false;
    }
    beginDirect(texture, calls);
    ccDrawTriangleInto(framePixels(), m_directClip, texture ? &m_texturePixels : NULL, a, b, c,
                       m_directBlend);
    return true;
}

bool CCSoftwareBatch::drawDirectPair(SDL_Texture* texture, const ccV2F_C4B_T2F* vertices, const int* t,
                                     int* calls) {
    const ccV2F_C4B_T2F& a = vertices[t[0]];
    for (int k = 1; k < 6; ++k) {
        if (!sameColour(a.colors, vertices[t[k]].colors)) {
            return false;
        }
    }
    return drawDirect(texture, a, vertices[t[1]], vertices[t[2]], calls) &&
           drawDirect(texture, vertices[t[3]], vertices[t[4]], vertices[t[5]], calls);
}

// ------------------------------------------------------------------------------------------------
// translucent fills

bool CCSoftwareBatch::canBlendFill() const {
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    return m_frame && m_frame->format->format == SDL_PIXELFORMAT_RGBA32 &&
           SDL_GetRenderTarget(m_renderer) == NULL && SDL_GetRenderDrawBlendMode(m_renderer, &mode) == 0 &&
           mode == SDL_BLENDMODE_BLEND;
}

void CCSoftwareBatch::blendFill(const ccV2F_C4B_T2F* const corners[4]) {
    float left = corners[0]->vertices.x, right = left, top = corners[0]->vertices.y, bottom = top;
    for (int i = 1; i < 4; ++i) {
        const ccV2F_C4B_T2F* c = corners[i];
        left = std::min(left, c->vertices.x);
        right = std::max(right, c->vertices.x);
        top = std::min(top, c->vertices.y);
        bottom = std::max(bottom, c->vertices.y);
    }
    // Pixels whose centres lie inside, within the clip.
    const CCPixelClip area = frameClip();
    const int x0 = std::max(area.x0, (int)std::ceil(left - 0.5f));
    const int x1 = std::min(area.x1, (int)std::ceil(right - 0.5f));
    const int y0 = std::max(area.y0, (int)std::ceil(top - 0.5f));
    const int y1 = std::min(area.y1, (int)std::ceil(bottom - 0.5f));
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    SDL_RenderFlush(m_renderer); // what SDL still queues lies below
    // Source over, as SDL's blend mode: rgb = src * a + dst * (1 - a), alpha = a + dst * (1 - a);
    // two channels at a time in the halves of a 32-bit word (the frame is RGBA32, so R and B sit
    // in bytes 0 and 2 of the word read on either byte order, G and A in bytes 1 and 3).
    const ccColor4B& colour = corners[0]->colors;
    const Uint32 a = colour.a, keep = 255 - a;
    Uint8 bytes[4] = {colour.r, colour.g, colour.b, 255};
    Uint32 source;
    SDL_memcpy(&source, bytes, 4);
    const Uint32 addEven = (source & 0x00FF00FFu) * a + 0x00800080u;
    const Uint32 addOdd = ((source >> 8) & 0x00FF00FFu) * a + 0x00800080u;
    for (int y = y0; y < y1; ++y) {
        Uint32* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(m_frame->pixels) + (size_t)y * m_frame->pitch) + x0;
        const int count = x1 - x0;
        if (a == 255) {
            std::fill(row, row + count, source); // opaque: the colour replaces what is below
            continue;
        }
        int x = 0;
#if defined(__SSE2__)
        // Four pixels at a time, in 16-bit lanes.
        const __m128i zero = _mm_setzero_si128();
        const __m128i keep16 = _mm_set1_epi16((short)keep);
        const __m128i sourceBytes = _mm_set1_epi32((int)source);
        const __m128i add16 =
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(sourceBytes, zero), _mm_set1_epi16((short)a)),
                          _mm_set1_epi16(128));
        for (; x + 4 <= count; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), keep16), add16);
            __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), keep16), add16);
            lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
            hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; x < count; ++x) {
            const Uint32 p = row[x];
            Uint32 even = (p & 0x00FF00FFu) * keep + addEven;
            Uint32 odd = ((p >> 8) & 0x00FF00FFu) * keep + addOdd;
            even = ((even + ((even >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
            odd = (odd + ((odd >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
            row[x] = even | odd;
        }
    }
}

// ------------------------------------------------------------------------------------------------
// scaled copies

bool CCSoftwareBatch::drawUpright(SDL_Texture* texture, const ccV2F_C4B_T2F* const corners[4], int* calls) {
    if (!hasOneColour(QuadPair{corners[0], corners[1], corners[2], corners[3], true}) ||
        !prepareDirect(texture)) {
        return false;
    }
    const ccV2F_C4B_T2F* topLeft = NULL;
    const ccV2F_C4B_T2F* bottomRight = NULL;
    findOuterCorners(corners, &topLeft, &bottomRight);
    const float texW = (float)m_texturePixels.w, texH = (float)m_texturePixels.h;
    CCUprightImage image = {topLeft->vertices.x,
                            topLeft->vertices.y,
                            bottomRight->vertices.x,
                            bottomRight->vertices.y,
                            topLeft->texCoords.u * texW,
                            topLeft->texCoords.v * texH,
                            bottomRight->texCoords.u * texW,
                            bottomRight->texCoords.v * texH,
                            topLeft->colors,
                            false};
    // Filtered where it is drawn larger or smaller than its texels, as GL filters it.
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    image.smooth = SDL_GetTextureScaleMode(texture, &scaleMode) == 0 && scaleMode != SDL_ScaleModeNearest &&
                   (image.right - image.left != std::fabs(image.u1 - image.u0) ||
                    image.bottom - image.top != std::fabs(image.v1 - image.v0));
    beginDirect(texture, calls);
    int x = 0, y = 0;
    const ScaledCopy* copy = scaledCopyFor(texture, image, &x, &y);
    if (copy) {
        const CCPixelRows copyPixels = {copy->pixels.get(), copy->w, copy->h, copy->w * 4};
        const CCUprightImage whole = {
            (float)x, (float)y,       (float)(x + copy->w), (float)(y + copy->h),     0,
            0,        (float)copy->w, (float)copy->h,       ccc4(255, 255, 255, 255), false};
        ccDrawUprightImageInto(framePixels(), m_directClip, copyPixels, whole, m_directBlend);
    } else {
        ccDrawUprightImageInto(framePixels(), m_directClip, m_texturePixels, image, m_directBlend);
    }
    return true;
}

const CCSoftwareBatch::ScaledCopy*
CCSoftwareBatch::scaledCopyFor(SDL_Texture* texture, const CCUprightImage& image, int* x, int* y) {
    // A copy pays where each pixel costs more than a texel read: tinted or filtered.
    const ccColor4B& tint = image.tint;
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    if (!tinted && !image.smooth) {
        return NULL;
    }
    // The copy covers the pixels the image covers where it is now, within the clip (a dimmer far
    // larger than the frame is kept the frame's size); it serves again only at the same place
    // within a pixel, so that it draws exactly what the texels would.
    *x = std::max(m_directClip.x0, (int)std::ceil(image.left - 0.5f));
    *y = std::max(m_directClip.y0, (int)std::ceil(image.top - 0.5f));
    const int w = std::min(m_directClip.x1, (int)std::ceil(image.right - 0.5f)) - *x;
    const int h = std::min(m_directClip.y1, (int)std::ceil(image.bottom - 0.5f)) - *y;
    if (w <= 0 || h <= 0 || (long)w * h > kScaledCopyBudget) {
        return NULL;
    }
    CCUprightImage placed = image;
    placed.left -= (float)*x;
    placed.right -= (float)*x;
    placed.top -= (float)*y;
    placed.bottom -= (float)*y;
    ScaledCopy* entry = findScaledCopy(texture, placed);
    if (!entry) {
        // A texture not drawn so in the last frame has just come on screen (a panel opening, a new
        // scene), where it mostly stays: its copy is made at once, so that one frame pays for it, not
        // two. One that was is moving or changing size: its copy waits until it is drawn the same again.
        const bool newcomer = !hasScaledCopyEntry(texture);
        m_scaled.push_back({texture, placed, w, h, NULL, m_frameNumber});
        entry = &m_scaled.back();
        return newcomer && makeScaledCopy(entry) ? entry : NULL;
    }
    if (!entry->pixels) {
        // Kept only once it is drawn the same on two frames running.
        const bool again = entry->lastFrame + 1 == m_frameNumber;
        entry->lastFrame = m_frameNumber;
        if (!again || !makeScaledCopy(entry)) {
            return NULL;
        }
    }
    entry->lastFrame = m_frameNumber;
    return entry;
}

bool CCSoftwareBatch::cropToFrame(SDL_Texture* texture, const ccV2F_C4B_T2F* const corners[4],
                                  SDL_Rect* source, SDL_FRect* destination) {
    if (!m_frame || SDL_GetRenderTarget(m_renderer) != NULL ||
        !hasOneColour(QuadPair{corners[0], corners[1], corners[2], corners[3], true})) {
        return false;
    }
    const ccColor4B& colour = corners[0]->colors;
    if ((colour.r & colour.g & colour.b & colour.a) != 255) {
        return false; // SDL tints only through the vertices
    }
    const ccV2F_C4B_T2F* topLeft = NULL;
    const ccV2F_C4B_T2F* bottomRight = NULL;
    findOuterCorners(corners, &topLeft, &bottomRight);
    const CCPixelClip clip = frameClip();
    const float left = topLeft->vertices.x, top = topLeft->vertices.y;
    const float right = bottomRight->vertices.x, bottom = bottomRight->vertices.y;
    if (left >= clip.x0 && top >= clip.y0 && right <= clip.x1 && bottom <= clip.y1) {
        return false; // all of it shows
    }
    int texW = 0, texH = 0, x0, y0, x1, y1;
    if (SDL_QueryTexture(texture, NULL, NULL, &texW, &texH) != 0 ||
        !texelEdge(topLeft->texCoords.u, texW, &x0) || !texelEdge(topLeft->texCoords.v, texH, &y0) ||
        !texelEdge(bottomRight->texCoords.u, texW, &x1) || !texelEdge(bottomRight->texCoords.v, texH, &y1) ||
        x1 <= x0 || y1 <= y0 || right <= left || bottom <= top) {
        return false; // flipped, empty or between texels: SDL draws it as it is
    }
    // Whole texels only, so that every texel that shows keeps its place and size.
    const float texelW = (right - left) / (float)(x1 - x0), texelH = (bottom - top) / (float)(y1 - y0);
    const int fromX = std::max(x0, x0 + (int)std::floor((clip.x0 - left) / texelW));
    const int toX = std::min(x1, x0 + (int)std::ceil((clip.x1 - left) / texelW));
    const int fromY = std::max(y0, y0 + (int)std::floor((clip.y0 - top) / texelH));
    const int toY = std::min(y1, y0 + (int)std::ceil((clip.y1 - top) / texelH));
    *source = {fromX, fromY, std::max(0, toX - fromX), std::max(0, toY - fromY)};
    *destination = {left + (float)(fromX - x0) * texelW, top + (float)(fromY - y0) * texelH,
                    (float)source->w * texelW, (float)source->h * texelH};
    return true;
}

CCSoftwareBatch::ScaledCopy* CCSoftwareBatch::findScaledCopy(SDL_Texture* source,
                                                             const CCUprightImage& image) {
    for (ScaledCopy& entry : m_scaled) {
        const CCUprightImage& e = entry.image;
        if (entry.source == source && e.left == image.left && e.top == image.top && e.right == image.right &&
            e.bottom == image.bottom && e.u0 == image.u0 && e.v0 == image.v0 && e.u1 == image.u1 &&
            e.v1 == image.v1 && sameColour(e.tint, image.tint) && e.smooth == image.smooth) {
            return &entry;
        }
    }
    return NULL;
}

bool CCSoftwareBatch::hasScaledCopyEntry(SDL_Texture* source) const {
    return std::any_of(m_scaled.begin(), m_scaled.end(),
                       [source](const ScaledCopy& entry) { return entry.source == source; });
}

bool CCSoftwareBatch::makeScaledCopy(ScaledCopy* entry) {
    long kept = 0;
    for (const ScaledCopy& other : m_scaled) {
        kept += other.pixels ? (long)other.w * other.h : 0;
    }
    if (kept + (long)entry->w * entry->h > kScaledCopyBudget) {
        return false;
    }
    // The copy holds the texels scaled and tinted; blending happens when it is drawn. The image
    // covers every pixel of it, so none is left unwritten.
    const CCUprightImage& image = entry->image;
    if ((int)std::ceil(image.left - 0.5f) > 0 || (int)std::ceil(image.top - 0.5f) > 0 ||
        (int)std::ceil(image.right - 0.5f) < entry->w || (int)std::ceil(image.bottom - 0.5f) < entry->h) {
        return false;
    }
    entry->pixels.reset(new unsigned char[(size_t)entry->w * entry->h * 4]);
    const CCPixelRows copy = {entry->pixels.get(), entry->w, entry->h, entry->w * 4};
    ccDrawUprightImageInto(copy, {0, 0, entry->w, entry->h}, m_texturePixels, image, false);
    return true;
}

void CCSoftwareBatch::endFrame() {
    const unsigned int frame = m_frameNumber;
    m_scaled.erase(std::remove_if(m_scaled.begin(), m_scaled.end(),
                                  [frame](const ScaledCopy& entry) { return entry.lastFrame != frame; }),
                   m_scaled.end());
    ++m_frameNumber;
}

void CCSoftwareBatch::forgetTexture(SDL_Texture* texture) {
    m_scaled.erase(std::remove_if(m_scaled.begin(), m_scaled.end(),
                                  [texture](const ScaledCopy& entry) { return entry.source == texture; }),
                   m_scaled.end());
}

NS_CC_END
