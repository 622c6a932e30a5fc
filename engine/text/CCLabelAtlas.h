// A label drawn from a char map: an image cut into equal cells, one per character code.
#ifndef ONETAP_ENGINE_TEXT_CCLABELATLAS_H
#define ONETAP_ENGINE_TEXT_CCLABELATLAS_H

#include <string>

#include "text/CCAtlasNode.h"
#include "text/CCLabelProtocol.h"

NS_CC_BEGIN

/**
 * Character c shows cell (c - startChar), counted in 8 bits, left to right then top to bottom.
 * Character i covers x in [i x itemWidth, (i + 1) x itemWidth], y in [0, itemHeight]; content size
 * = (length x itemWidth, itemHeight). Anchor (0,0): the position is the bottom-left corner.
 */
class CC_DLL CCLabelAtlas : public CCAtlasNode, public CCLabelProtocol {
public:
    CCLabelAtlas();
    virtual ~CCLabelAtlas();

    /** NULL (logged) when the char map image cannot be loaded. */
    static CCLabelAtlas* create(const char* string, const char* charMapFile, unsigned int itemWidth,
                                unsigned int itemHeight, unsigned int startCharMap);
    /**
     * From a plist with "version" 1, "textureFilename" (next to the plist), "itemWidth",
     * "itemHeight" and "firstChar". NULL (logged) when it is missing or of another version.
     */
    static CCLabelAtlas* create(const char* string, const char* fntFile);

    bool initWithString(const char* string, const char* charMapFile, unsigned int itemWidth,
                        unsigned int itemHeight, unsigned int startCharMap);
    bool initWithString(const char* string, const char* fntFile);
    bool initWithString(const char* string, CCTexture2D* texture, unsigned int itemWidth,
                        unsigned int itemHeight, unsigned int startCharMap);

    virtual void updateAtlasValues();
    virtual void setString(const char* label);
    virtual const char* getString(void);

protected:
    std::string m_sString;        // bytes, one cell each
    unsigned int m_uMapStartChar; // code of cell 0
};

NS_CC_END

#endif
