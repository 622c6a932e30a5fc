/*
 * Builds labels from a char map image whose equal cells stand for consecutive character codes,
 * given either directly or through a version 1 plist. Every route ends in the texture overload of
 * initWithString, which stores the start code and calls setString. setString keeps the text,
 * rebuilds one quad per byte in updateAtlasValues, and sets the content size and the number of
 * quads to draw. The plist route looks up the texture name in the plist's own folder.
 */
#include "text/CCLabelAtlas.h"

#include "base/CCDictionary.h"
#include "base/CCFileUtils.h"
#include "base/CCString.h"
#include "render/CCTexture2D.h"
#include "render/CCTextureCache.h"

NS_CC_BEGIN

CCLabelAtlas::CCLabelAtlas() : m_uMapStartChar(0) {}

CCLabelAtlas::~CCLabelAtlas() {}

// On a failed init the label is deleted rather than autoreleased, since nothing else holds it yet.
CCLabelAtlas* CCLabelAtlas::create(const char* string, const char* charMapFile, unsigned int itemWidth,
                                   unsigned int itemHeight, unsigned int startCharMap) {
    CCLabelAtlas* label = new CCLabelAtlas();
    if (label->initWithString(string, charMapFile, itemWidth, itemHeight, startCharMap)) {
        label->autorelease();
        return label;
    }
    delete label;
    return NULL;
}

CCLabelAtlas* CCLabelAtlas::create(const char* string, const char* fntFile) {
    CCLabelAtlas* label = new CCLabelAtlas();
    if (label->initWithString(string, fntFile)) {
        label->autorelease();
        return label;
    }
    delete label;
    return NULL;
}

bool CCLabelAtlas::initWithString(const char* string, const char* charMapFile, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap) {
    // The image comes from the shared texture cache, so labels naming the same char map share one
    // texture.
    CCTexture2D* texture = charMapFile ? CCTextureCache::sharedTextureCache()->addImage(charMapFile) : NULL;
    if (!texture) {
        CCLOG("CCLabelAtlas: cannot load char map '%s'", charMapFile ? charMapFile : "(null)");
        return false;
    }
    return initWithString(string, texture, itemWidth, itemHeight, startCharMap);
}

bool CCLabelAtlas::initWithString(const char* string, CCTexture2D* texture, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap) {
    std::string text = string ? string : "";
    if (!initWithTexture(texture, itemWidth, itemHeight, static_cast<unsigned int>(text.size()))) {
        return false;
    }
    // The start code must be stored before setString, since updateAtlasValues subtracts it from
    // every byte to find the cell.
    m_uMapStartChar = startCharMap;
    setAnchorPoint(CCPointZero);
    setString(text.c_str());
    return true;
}

bool CCLabelAtlas::initWithString(const char* string, const char* fntFile) {
    if (!fntFile) {
        return false;
    }
    std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(fntFile);
    CCDictionary* dictionary = CCDictionary::createWithContentsOfFile(fullPath.c_str());
    if (!dictionary) {
        CCLOG("CCLabelAtlas: cannot read '%s'", fntFile);
        return false;
    }
    if (dictionary->valueForKey("version")->intValue() != 1) {
        CCLOG("CCLabelAtlas: '%s' is not a version 1 char map description", fntFile);
        return false;
    }
    // Keeps everything up to and including the last slash: 'fonts/digits.plist' gives 'fonts/', a
    // bare 'digits.plist' gives '', so the texture is looked up beside the plist.
    std::string name(fntFile);
    size_t slash = name.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    std::string texturePath = folder + dictionary->valueForKey("textureFilename")->getCString();
    unsigned int width = static_cast<unsigned int>(dictionary->valueForKey("itemWidth")->intValue());
    unsigned int height = static_cast<unsigned int>(dictionary->valueForKey("itemHeight")->intValue());
    unsigned int startChar = static_cast<unsigned int>(dictionary->valueForKey("firstChar")->intValue());
    return initWithString(string, texturePath.c_str(), width, height, startChar);
}

void CCLabelAtlas::updateAtlasValues() {
    size_t length = m_sString.size();
    // The quad array follows the text length even when nothing can be filled in. The items-per-row
    // check keeps the modulo and division below from dividing by zero.
    m_quads.resize(length);
    if (!m_pTexture || m_uItemsPerRow == 0) {
        return;
    }
    float textureWide = static_cast<float>(m_pTexture->getPixelsWide());
    float textureHigh = static_cast<float>(m_pTexture->getPixelsHigh());
    // One cell's share of the texture: 16-pixel cells in a 256-pixel-wide image give cellU =
    // 0.0625.
    float cellU = m_uItemWidth / textureWide;
    float cellV = m_uItemHeight / textureHigh;
    for (size_t i = 0; i < length; ++i) {
        // The subtraction is taken modulo 256: with start code '0' (48), '5' (53) maps to cell 5
        // and '/' (47) wraps to cell 255.
        unsigned char cell =
            static_cast<unsigned char>(static_cast<unsigned char>(m_sString[i]) - m_uMapStartChar);
        // Cells run along rows: with 10 per row, cell 13 sits in column 3 of row 1.
        float left = (cell % m_uItemsPerRow) * cellU;
        float top = (cell / m_uItemsPerRow) * cellV;
        float x = static_cast<float>(i * m_uItemWidth);
        float h = static_cast<float>(m_uItemHeight);
        ccV2F_C4B_T2F_Quad& quad = m_quads[i];
        quad.bl.vertices = vertex2(x, 0.0f);
        quad.br.vertices = vertex2(x + m_uItemWidth, 0.0f);
        quad.tl.vertices = vertex2(x, h);
        quad.tr.vertices = vertex2(x + m_uItemWidth, h);
        // Texture rows count downward from the image top, so the quad's bottom corners take the
        // cell's lower edge, top + cellV, and its top corners take top.
        quad.bl.texCoords = tex2(left, top + cellV);
        quad.br.texCoords = tex2(left + cellU, top + cellV);
        quad.tl.texCoords = tex2(left, top);
        quad.tr.texCoords = tex2(left + cellU, top);
        quad.bl.colors = quad.br.colors = quad.tl.colors = quad.tr.colors = ccc4(255, 255, 255, 255);
    }
}

void CCLabelAtlas::setString(const char* label) {
    m_sString = label ? label : "";
    updateAtlasValues();
    // Example: "123" with 16 x 24 cells gives a content size of 48 x 24 and three quads to draw.
    setContentSize(
        CCSizeMake(static_cast<float>(m_sString.size() * m_uItemWidth), static_cast<float>(m_uItemHeight)));
    m_uQuadsToDraw = static_cast<unsigned int>(m_sString.size());
}

const char* CCLabelAtlas::getString(void) {
    return m_sString.c_str();
}

NS_CC_END
