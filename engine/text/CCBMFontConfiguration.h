// A parsed bitmap-font description (.fnt text format): glyph rectangles, offsets, advances,
// kerning pairs, line height and the page image. Shared by every label using the same file.
#ifndef ONETAP_ENGINE_TEXT_CCBMFONTCONFIGURATION_H
#define ONETAP_ENGINE_TEXT_CCBMFONTCONFIGURATION_H

#include <map>
#include <string>
#include <utility>

#include "base/CCGeometry.h"
#include "base/CCObject.h"

NS_CC_BEGIN

/** One glyph of a bitmap font; values in pixels, which are points here. */
struct ccBMFontDef {
    unsigned int charID = 0;
    CCRect rect;        // in the page image, origin top-left
    short xOffset = 0;  // from the pen to the glyph's left edge
    short yOffset = 0;  // from the line top to the glyph's top edge
    short xAdvance = 0; // pen move after the glyph
};

struct ccBMFontPadding {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class CCBMFontConfiguration : public CCObject {
public:
    /** Parses the file (resolved through the file utils); NULL with a log line when unreadable. */
    static CCBMFontConfiguration* create(const char* fntFile);
    /** Parses .fnt text; fntPath names the file, so the page image is found next to it. */
    bool initWithString(const std::string& contents, const std::string& fntPath);

    /** The glyph of a character, or NULL when the font lacks it. */
    const ccBMFontDef* fontDefFor(unsigned int charID) const;
    /** Kerning amount between two characters, 0 when none is listed. */
    int kerningAmount(unsigned int first, unsigned int second) const;
    int getCommonHeight() const { return m_nCommonHeight; }
    const ccBMFontPadding& getPadding() const { return m_tPadding; }
    /** The page image, as the fnt names it with the fnt's folder in front. */
    const std::string& getAtlasName() const { return m_sAtlasName; }

private:
    std::map<unsigned int, ccBMFontDef> m_fontDefs;                  // by character
    std::map<std::pair<unsigned int, unsigned int>, int> m_kernings; // (first, second) -> amount
    int m_nCommonHeight = 0;                                         // lineHeight
    ccBMFontPadding m_tPadding;
    std::string m_sAtlasName;
};

/** The configuration of a file, parsed once and kept (NULL when the file is unusable). */
CCBMFontConfiguration* FNTConfigLoadFile(const char* fntFile);
/** Forgets every kept configuration. */
void FNTConfigRemoveCache();

NS_CC_END

#endif
