// A node that draws quads cut from a grid of equal cells in one texture (char maps, tile maps).
#ifndef ONETAP_ENGINE_TEXT_CCATLASNODE_H
#define ONETAP_ENGINE_TEXT_CCATLASNODE_H

#include <vector>

#include "nodes/CCNode.h"
#include "render/CCTextureProtocol.h"

NS_CC_BEGIN

class CCTexture2D;

/**
 * Holds the texture, the cell size and the quads a subclass fills in updateAtlasValues(); draws
 * the first getQuadsToDraw() of them tinted with the displayed colour and opacity (colour scaled
 * by opacity for a premultiplied texture).
 */
class CC_DLL CCAtlasNode : public CCNodeRGBA, public CCTextureProtocol {
public:
    CCAtlasNode();
    virtual ~CCAtlasNode();

    /** NULL (logged) when the image cannot be loaded. */
    static CCAtlasNode* create(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                               unsigned int itemsToRender);
    bool initWithTileFile(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                          unsigned int itemsToRender);
    bool initWithTexture(CCTexture2D* texture, unsigned int tileWidth, unsigned int tileHeight,
                         unsigned int itemsToRender);

    /** Rebuilds the quads; the base class has none. */
    virtual void updateAtlasValues() {}
    virtual void draw(void);

    virtual CCTexture2D* getTexture(void) { return m_pTexture; }
    virtual void setTexture(CCTexture2D* texture);
    virtual void setBlendFunc(ccBlendFunc blendFunc) { m_tBlendFunc = blendFunc; }
    virtual ccBlendFunc getBlendFunc(void) { return m_tBlendFunc; }
    virtual void setOpacityModifyRGB(bool isOpacityModifyRGB) { m_bIsOpacityModifyRGB = isOpacityModifyRGB; }
    virtual bool isOpacityModifyRGB(void) { return m_bIsOpacityModifyRGB; }

    unsigned int getQuadsToDraw() { return m_uQuadsToDraw; }
    void setQuadsToDraw(unsigned int quadsToDraw) { m_uQuadsToDraw = quadsToDraw; }
    /** The quads in node space (for inspection). */
    const std::vector<ccV2F_C4B_T2F_Quad>& getQuads() const { return m_quads; }

protected:
    std::vector<ccV2F_C4B_T2F_Quad> m_quads; // filled by updateAtlasValues
    unsigned int m_uQuadsToDraw;             // quads drawn, from the first
    unsigned int m_uItemsPerRow;             // cells across the texture
    unsigned int m_uItemsPerColumn;          // cells down the texture
    unsigned int m_uItemWidth;               // cell width, points
    unsigned int m_uItemHeight;              // cell height, points
    CCTexture2D* m_pTexture;                 // retained
    ccBlendFunc m_tBlendFunc;                // from the texture's alpha kind
    bool m_bIsOpacityModifyRGB;              // premultiplied texture
};

NS_CC_END

#endif
