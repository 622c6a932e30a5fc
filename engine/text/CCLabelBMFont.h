// A label drawn from a bitmap font (.fnt + page image): one child sprite per character.
#ifndef ONETAP_ENGINE_TEXT_CCLABELBMFONT_H
#define ONETAP_ENGINE_TEXT_CCLABELBMFONT_H

#include <string>

#include "nodes/CCNode.h"
#include "text/CCBMFontConfiguration.h"
#include "text/CCLabelProtocol.h"

NS_CC_BEGIN

class CCTexture2D;

/** Width meaning "as wide as the text". */
enum { kCCLabelAutomaticWidth = -1 };

/**
 * Each character is a child sprite whose tag and z order are its index in the text; setString
 * reuses those sprites and hides the ones not needed. Characters missing from the font are
 * skipped. Content size: width = the furthest pen position, plus (width - xadvance) of the last
 * glyph when positive; height = lines x lineHeight. Colour and opacity cascade to the glyphs.
 * Anchor (0.5,0.5). Lines are left-aligned unless setAlignment says otherwise; the width is
 * kept but lines are not wrapped.
 */
class CC_DLL CCLabelBMFont : public CCNodeRGBA, public CCLabelProtocol {
public:
    CCLabelBMFont();
    virtual ~CCLabelBMFont();

    /** NULL (logged) when the .fnt file cannot be read. A missing page image gives a label with no glyphs. */
    static CCLabelBMFont* create(const char* str, const char* fntFile, float width = kCCLabelAutomaticWidth,
                                 CCTextAlignment alignment = kCCTextAlignmentLeft,
                                 CCPoint imageOffset = CCPointZero);
    /** A label with no font and no text. */
    static CCLabelBMFont* create();

    virtual bool init();
    bool initWithString(const char* str, const char* fntFile, float width = kCCLabelAutomaticWidth,
                        CCTextAlignment alignment = kCCTextAlignmentLeft, CCPoint imageOffset = CCPointZero);

    virtual void setString(const char* newString);
    virtual const char* getString(void);
    void setCString(const char* label) { setString(label); }

    void setAlignment(CCTextAlignment alignment);
    CCTextAlignment getAlignment() { return m_eAlignment; }
    void setWidth(float width);
    float getWidth() { return m_fWidth; }

    /** Switches to another font file and lays the text out again; an unreadable file is ignored. */
    void setFntFile(const char* fntFile);
    const char* getFntFile() { return m_sFntFile.c_str(); }
    CCBMFontConfiguration* getConfiguration() const { return m_pConfiguration; }
    CCTexture2D* getTexture() { return m_pTexture; }

    virtual void setOpacityModifyRGB(bool isOpacityModifyRGB);
    virtual bool isOpacityModifyRGB() { return m_bIsOpacityModifyRGB; }

    /** Forgets every parsed font file. */
    static void purgeCachedData();

protected:
    /** Places (and makes or reuses) one sprite per character and sets the content size. */
    void createFontChars();

    std::string m_sString;                   // UTF-8, as set
    std::string m_sFntFile;                  // as given
    CCBMFontConfiguration* m_pConfiguration; // retained, NULL for an empty label
    CCTexture2D* m_pTexture;                 // page image, retained, may be NULL
    CCTextAlignment m_eAlignment;            // line alignment
    float m_fWidth;                          // stored only
    CCPoint m_tImageOffset;                  // added to every glyph rectangle
    bool m_bIsOpacityModifyRGB;              // premultiplied page image
};

NS_CC_END

#endif
