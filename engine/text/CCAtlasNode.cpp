/*
 * Base for nodes that draw cells cut from a grid in one texture. Init loads or takes the texture,
 * records the cell size and how many whole cells fit across and down, and reserves room for the
 * quads. Subclasses fill m_quads, and draw then copies the first quads, paints every corner with
 * the displayed colour and opacity, and hands them to ccDrawLocalQuads. The blend function it uses
 * is the one setTexture chose from the texture's alpha kind.
 */
#include "text/CCAtlasNode.h"

#include <algorithm>

#include "effects/CCLocalGeometry.h"
#include "render/CCTexture2D.h"
#include "render/CCTextureCache.h"

NS_CC_BEGIN

CCAtlasNode::CCAtlasNode()
    : m_uQuadsToDraw(0), m_uItemsPerRow(0), m_uItemsPerColumn(0), m_uItemWidth(0), m_uItemHeight(0),
      m_pTexture(NULL), m_bIsOpacityModifyRGB(false) {
    m_tBlendFunc.src = CC_BLEND_SRC;
    m_tBlendFunc.dst = CC_BLEND_DST;
}

CCAtlasNode::~CCAtlasNode() {
    CC_SAFE_RELEASE(m_pTexture);
}

CCAtlasNode* CCAtlasNode::create(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                                 unsigned int itemsToRender) {
    CCAtlasNode* node = new CCAtlasNode();
    if (node->initWithTileFile(tile, tileWidth, tileHeight, itemsToRender)) {
        node->autorelease();
        return node;
    }
    // The node was never autoreleased, so a failed one is deleted directly.
    delete node;
    return NULL;
}

bool CCAtlasNode::initWithTileFile(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                                   unsigned int itemsToRender) {
    // The texture comes from the shared cache, so nodes that name the same file share one texture.
    CCTexture2D* texture = tile ? CCTextureCache::sharedTextureCache()->addImage(tile) : NULL;
    if (!texture) {
        CCLOG("CCAtlasNode: cannot load '%s'", tile ? tile : "(null)");
        return false;
    }
    return initWithTexture(texture, tileWidth, tileHeight, itemsToRender);
}

bool CCAtlasNode::initWithTexture(CCTexture2D* texture, unsigned int tileWidth, unsigned int tileHeight,
                                  unsigned int itemsToRender) {
    // Zero cell sizes are refused because they divide below; CCNodeRGBA::init runs only once the
    // other checks pass.
    if (!texture || tileWidth == 0 || tileHeight == 0 || !CCNodeRGBA::init()) {
        CCLOG("CCAtlasNode: needs a texture and a cell size above 0");
        return false;
    }
    m_uItemWidth = tileWidth;
    m_uItemHeight = tileHeight;
    setTexture(texture);
    // Integer division drops a partial cell; for example, 100 pixels with 32-pixel cells gives 3
    // per row.
    m_uItemsPerRow = texture->getPixelsWide() / tileWidth;
    m_uItemsPerColumn = texture->getPixelsHigh() / tileHeight;
    // Reserves only: m_quads stays empty until a subclass fills it.
    m_quads.reserve(itemsToRender);
    m_uQuadsToDraw = 0;
    return true;
}

void CCAtlasNode::setTexture(CCTexture2D* texture) {
    if (texture != m_pTexture) {
        CC_SAFE_RETAIN(texture);
        CC_SAFE_RELEASE(m_pTexture);
        m_pTexture = texture;
    }
    // Runs even when the texture is unchanged, so it overwrites any blend set with setBlendFunc; a
    // NULL texture counts as not premultiplied.
    bool premultiplied = m_pTexture && m_pTexture->hasPremultipliedAlpha();
    m_tBlendFunc.src = premultiplied ? CC_BLEND_SRC : GL_SRC_ALPHA;
    m_tBlendFunc.dst = premultiplied ? CC_BLEND_DST : GL_ONE_MINUS_SRC_ALPHA;
    m_bIsOpacityModifyRGB = premultiplied;
}

void CCAtlasNode::draw(void) {
    // Clamped to the quads that exist, so a quads-to-draw count above m_quads.size() never reads
    // past the end.
    unsigned int count = std::min<unsigned int>(m_uQuadsToDraw, static_cast<unsigned int>(m_quads.size()));
    if (count == 0) {
        return;
    }
    const ccColor3B& color = getDisplayedColor();
    GLubyte opacity = getDisplayedOpacity();
    ccColor4B tint = ccc4(color.r, color.g, color.b, opacity);
    if (m_bIsOpacityModifyRGB) {
        // Premultiplies the tint; for example, red 200 at opacity 128 gives 200 * 128 / 255 = 100.
        tint.r = static_cast<GLubyte>(color.r * opacity / 255);
        tint.g = static_cast<GLubyte>(color.g * opacity / 255);
        tint.b = static_cast<GLubyte>(color.b * opacity / 255);
    }
    // Tints a copy, so the stored quads keep their own colours.
    std::vector<ccV2F_C4B_T2F_Quad> quads(m_quads.begin(), m_quads.begin() + count);
    for (ccV2F_C4B_T2F_Quad& quad : quads) {
        quad.bl.colors = quad.br.colors = quad.tl.colors = quad.tr.colors = tint;
    }
    ccDrawLocalQuads(m_pTexture, quads.data(), static_cast<int>(count), m_tBlendFunc);
}

NS_CC_END
