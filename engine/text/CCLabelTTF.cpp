/*
 * Shows text as a sprite whose texture is the whole text rasterized by ccRenderText. Each setter
 * compares the new value with the stored one and re-renders through updateTexture only on a
 * change, so repeating a value costs nothing. init and the shorter overloads fall back to
 * Helvetica 12, zero dimensions, and centred, top-aligned text. updateTexture builds a fresh RGBA
 * texture for each render and hands it to the sprite.
 */
#include "text/CCLabelTTF.h"

#include "render/CCTexture2D.h"
#include "text/CCTextRasterizer.h"

NS_CC_BEGIN

CCLabelTTF::CCLabelTTF()
    : m_fFontSize(0.0f), m_tDimensions(CCSizeZero), m_hAlignment(kCCTextAlignmentCenter),
      m_vAlignment(kCCVerticalTextAlignmentTop) {}

CCLabelTTF::~CCLabelTTF() {}

CCLabelTTF* CCLabelTTF::create() {
    CCLabelTTF* label = new CCLabelTTF();
    if (label->init()) {
        label->autorelease();
        return label;
    }
    delete label;
    return NULL;
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize) {
    return create(string, fontName, fontSize, CCSizeZero, kCCTextAlignmentCenter,
                  kCCVerticalTextAlignmentTop);
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize,
                               const CCSize& dimensions, CCTextAlignment hAlignment) {
    return create(string, fontName, fontSize, dimensions, hAlignment, kCCVerticalTextAlignmentTop);
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize,
                               const CCSize& dimensions, CCTextAlignment hAlignment,
                               CCVerticalTextAlignment vAlignment) {
    CCLabelTTF* label = new CCLabelTTF();
    if (label->initWithString(string, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        label->autorelease();
        return label;
    }
    delete label;
    return NULL;
}

bool CCLabelTTF::init() {
    return initWithString("", "Helvetica", 12);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize) {
    return initWithString(string, fontName, fontSize, CCSizeZero, kCCTextAlignmentCenter,
                          kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize,
                                const CCSize& dimensions, CCTextAlignment hAlignment) {
    return initWithString(string, fontName, fontSize, dimensions, hAlignment, kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize,
                                const CCSize& dimensions, CCTextAlignment hAlignment,
                                CCVerticalTextAlignment vAlignment) {
    // The sprite is initialised first, and the font fields are stored before setString so that its
    // render uses them.
    if (!CCSprite::init()) {
        return false;
    }
    // A NULL font name falls back to Helvetica, here and in setFontName.
    m_sFontName = fontName ? fontName : "Helvetica";
    m_fFontSize = fontSize;
    m_tDimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    // m_string starts empty, so an empty or NULL initial text equals it and no render happens
    // here.
    setString(string);
    return true;
}

void CCLabelTTF::setString(const char* label) {
    std::string text = label ? label : "";
    if (text != m_string) {
        m_string = text;
        updateTexture();
    }
}

const char* CCLabelTTF::getString(void) {
    return m_string.c_str();
}

void CCLabelTTF::setHorizontalAlignment(CCTextAlignment alignment) {
    if (alignment != m_hAlignment) {
        m_hAlignment = alignment;
        updateTexture();
    }
}

void CCLabelTTF::setVerticalAlignment(CCVerticalTextAlignment verticalAlignment) {
    if (verticalAlignment != m_vAlignment) {
        m_vAlignment = verticalAlignment;
        updateTexture();
    }
}

void CCLabelTTF::setDimensions(const CCSize& dim) {
    if (!dim.equals(m_tDimensions)) {
        m_tDimensions = dim;
        updateTexture();
    }
}

void CCLabelTTF::setFontSize(float fontSize) {
    // This is an exact float comparison: any different value, however close, re-renders.
    if (fontSize != m_fFontSize) {
        m_fFontSize = fontSize;
        updateTexture();
    }
}

void CCLabelTTF::setFontName(const char* fontName) {
    std::string name = fontName ? fontName : "Helvetica";
    if (name != m_sFontName) {
        m_sFontName = name;
        updateTexture();
    }
}

void CCLabelTTF::updateTexture() {
    ccTextDefinition definition;
    definition.text = m_string;
    definition.fontName = m_sFontName;
    definition.fontSize = m_fFontSize;
    definition.boxWidth = m_tDimensions.width;
    definition.boxHeight = m_tDimensions.height;
    definition.hAlign = m_hAlignment;
    definition.vAlign = m_vAlignment;
    // The rasterizer gets the full layout request; the box size is passed as stored, which is zero
    // when none was given.
    ccTextImage image = ccRenderText(definition);

    CCTexture2D* texture = NULL;
    if (image.width > 0 && image.height > 0) {
        texture = new CCTexture2D();
        CCSize size(static_cast<float>(image.width), static_cast<float>(image.height));
        // A texture that fails to take the pixels is released at once, leaving texture NULL just
        // as for an empty image.
        if (!texture->initWithData(image.pixels.data(), kCCTexture2DPixelFormat_RGBA8888, image.width,
                                   image.height, size)) {
            texture->release();
            texture = NULL;
        }
    }
    // NOTE: no text image (empty text, no font) leaves a (0,0) label that draws nothing.
    CCRect rect = CCRectZero;
    if (texture) {
        // The rectangle covers the whole image: a 120 x 30 text image gives (0, 0, 120, 30).
        rect.size = texture->getContentSize();
    }
    setTexture(texture);
    // setTexture keeps its own reference, so this drops the one from new.
    CC_SAFE_RELEASE(texture);
    setTextureRect(rect);
}

NS_CC_END
