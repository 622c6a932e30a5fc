// A sprite showing text rendered from a TrueType font.
#ifndef ONETAP_ENGINE_TEXT_CCLABELTTF_H
#define ONETAP_ENGINE_TEXT_CCLABELTTF_H

#include <string>

#include "render/CCSprite.h"
#include "text/CCLabelProtocol.h"

NS_CC_BEGIN

/**
 * The text is drawn white into the sprite's texture; setColor tints it (default white).
 * Content size = ceil(widest line) x (lines x line height) ("\n" breaks lines), or the dimensions
 * when given, with the text aligned (and wrapped at spaces) inside them. An empty text gives a
 * (0,0) label. Font names ("Arial", "Verdana-Bold", "Futura", a ".ttf" path, ...) resolve to the
 * closest installed font; text in Chinese picks a font that has its characters. A font that
 * cannot be found at all leaves the label empty (logged). Anchor (0.5,0.5).
 */
class CC_DLL CCLabelTTF : public CCSprite, public CCLabelProtocol {
public:
    CCLabelTTF();
    virtual ~CCLabelTTF();

    /** No dimensions, centred horizontally, top vertically. */
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize);
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize,
                              const CCSize& dimensions, CCTextAlignment hAlignment);
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize,
                              const CCSize& dimensions, CCTextAlignment hAlignment,
                              CCVerticalTextAlignment vAlignment);
    /** "" in "Helvetica" 12. */
    static CCLabelTTF* create();

    bool initWithString(const char* string, const char* fontName, float fontSize);
    bool initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                        CCTextAlignment hAlignment);
    bool initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                        CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment);
    virtual bool init();

    /** Renders the new text; the same text again does nothing. */
    virtual void setString(const char* label);
    virtual const char* getString(void);

    CCTextAlignment getHorizontalAlignment() { return m_hAlignment; }
    void setHorizontalAlignment(CCTextAlignment alignment);
    CCVerticalTextAlignment getVerticalAlignment() { return m_vAlignment; }
    void setVerticalAlignment(CCVerticalTextAlignment verticalAlignment);
    /** (0,0) = as big as the text; a width alone wraps the text and keeps its height. */
    CCSize getDimensions() { return m_tDimensions; }
    void setDimensions(const CCSize& dim);
    float getFontSize() { return m_fFontSize; }
    void setFontSize(float fontSize);
    const char* getFontName() { return m_sFontName.c_str(); }
    void setFontName(const char* fontName);

protected:
    /** Renders the text into a new texture and sizes the sprite to it. */
    void updateTexture();

    std::string m_string;                 // UTF-8 text shown
    std::string m_sFontName;              // as given
    float m_fFontSize;                    // points
    CCSize m_tDimensions;                 // (0,0) = fit the text
    CCTextAlignment m_hAlignment;         // inside the dimensions
    CCVerticalTextAlignment m_vAlignment; // inside the dimensions
};

NS_CC_END

#endif
