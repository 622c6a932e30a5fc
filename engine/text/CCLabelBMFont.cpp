/*
 * Lays out a bitmap-font label as one child sprite per code point, using a parsed .fnt
 * configuration from the shared cache and its page texture, both retained by the label. setString
 * hides every child and calls createFontChars. That method reuses or creates the sprite tagged
 * with each character's index, places the lines from the top one down, sets the content size, and
 * then shifts lines for right or centre alignment. Changing the alignment or the font file re-runs
 * this path; setWidth only stores its value.
 */
#include "text/CCLabelBMFont.h"

#include <algorithm>
#include <vector>

#include "base/CCArray.h"
#include "base/CCPointExtension.h"
#include "render/CCSprite.h"
#include "render/CCTexture2D.h"
#include "render/CCTextureCache.h"
#include "text/CCTextRasterizer.h"

NS_CC_BEGIN

CCLabelBMFont::CCLabelBMFont()
    : m_pConfiguration(NULL), m_pTexture(NULL), m_eAlignment(kCCTextAlignmentLeft),
      m_fWidth(kCCLabelAutomaticWidth), m_tImageOffset(CCPointZero), m_bIsOpacityModifyRGB(false) {}

CCLabelBMFont::~CCLabelBMFont() {
    CC_SAFE_RELEASE(m_pConfiguration);
    CC_SAFE_RELEASE(m_pTexture);
}

CCLabelBMFont* CCLabelBMFont::create() {
    CCLabelBMFont* label = new CCLabelBMFont();
    if (label->init()) {
        label->autorelease();
        return label;
    }
    delete label;
    return NULL;
}

CCLabelBMFont* CCLabelBMFont::create(const char* str, const char* fntFile, float width,
                                     CCTextAlignment alignment, CCPoint imageOffset) {
    CCLabelBMFont* label = new CCLabelBMFont();
    if (label->initWithString(str, fntFile, width, alignment, imageOffset)) {
        label->autorelease();
        return label;
    }
    delete label;
    return NULL;
}

bool CCLabelBMFont::init() {
    return initWithString(NULL, NULL);
}

bool CCLabelBMFont::initWithString(const char* str, const char* fntFile, float width,
                                   CCTextAlignment alignment, CCPoint imageOffset) {
    CCBMFontConfiguration* configuration = NULL;
    CCTexture2D* texture = NULL;
    // A NULL or empty file name is allowed and gives a label with no configuration, which is what
    // init() uses; only a named but unusable file fails.
    if (fntFile && *fntFile) {
        configuration = FNTConfigLoadFile(fntFile);
        if (!configuration) {
            CCLOG("CCLabelBMFont: cannot use font file '%s'", fntFile);
            return false;
        }
        texture = CCTextureCache::sharedTextureCache()->addImage(configuration->getAtlasName().c_str());
        // A missing page image does not stop the init: layout still runs and sets the content
        // size, but createFontChars makes no sprites.
        if (!texture) {
            CCLOG("CCLabelBMFont: page image '%s' missing; the label shows no glyphs",
                  configuration->getAtlasName().c_str());
        }
    }
    if (!CCNodeRGBA::init()) {
        return false;
    }
    // Retaining only after every failure point means a failed init holds no references for the
    // destructor to drop.
    CC_SAFE_RETAIN(configuration);
    m_pConfiguration = configuration;
    CC_SAFE_RETAIN(texture);
    m_pTexture = texture;
    m_sFntFile = fntFile ? fntFile : "";
    m_fWidth = width;
    m_eAlignment = alignment;
    m_tImageOffset = imageOffset;
    m_bIsOpacityModifyRGB = texture && texture->hasPremultipliedAlpha();
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setAnchorPoint(ccp(0.5f, 0.5f));
    m_sString.clear();
    setString(str ? str : "");
    return true;
}

void CCLabelBMFont::setString(const char* newString) {
    m_sString = newString ? newString : "";
    // Every old glyph is hidden first. createFontChars shows again only those at indices the new
    // text uses, so sprites past the new length stay hidden rather than being removed.
    CCArray* children = getChildren();
    if (children) {
        for (unsigned int i = 0; i < children->count(); ++i) {
            static_cast<CCNode*>(children->objectAtIndex(i))->setVisible(false);
        }
    }
    createFontChars();
}

const char* CCLabelBMFont::getString(void) {
    return m_sString.c_str();
}

void CCLabelBMFont::createFontChars() {
    // Indices below count code points, not bytes, and become the sprite tags; newlines and
    // characters missing from the font use up an index without a sprite.
    std::u32string text = ccUTF8ToUTF32(m_sString);
    if (!m_pConfiguration || text.empty()) {
        setContentSize(CCSizeZero);
        return;
    }
    // NOTE: the pen is a float: a long text of wide glyphs adds up beyond what an int holds.
    const float lineHeight = static_cast<float>(m_pConfiguration->getCommonHeight());
    const float lines = 1.0f + static_cast<float>(std::count(text.begin(), text.end(), U'\n'));

    // Glyph sprites of each line with the line's right edge, for alignment afterwards.
    std::vector<std::vector<CCSprite*>> lineSprites(1);
    std::vector<float> lineWidths(1, 0.0f);

    float penX = 0;
    // Lines are laid out from the top: with lineHeight 32 and two newlines, lines is 3 and the pen
    // starts at y = 64, then 32, then 0.
    float penY = lineHeight * (lines - 1);
    float longestLine = 0;
    unsigned int previous = 0;
    const ccBMFontDef* lastDef = NULL;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned int c = static_cast<unsigned int>(text[i]);
        if (c == '\n') {
            penX = 0;
            penY -= lineHeight;
            lineSprites.emplace_back();
            lineWidths.push_back(0.0f);
            continue;
        }
        const ccBMFontDef* def = m_pConfiguration->fontDefFor(c);
        // A skipped character moves neither the pen nor the kerning predecessor.
        if (!def) {
            CCLOG("CCLabelBMFont: character %u not in '%s'", c, m_sFntFile.c_str());
            continue;
        }
        const float kerning = static_cast<float>(m_pConfiguration->kerningAmount(previous, c));
        CCRect rect = def->rect;
        rect.origin.x += m_tImageOffset.x;
        rect.origin.y += m_tImageOffset.y;

        if (m_pTexture) {
            int index = static_cast<int>(i);
            // A sprite left from an earlier text at the same index is reused; its rectangle is
            // replaced below.
            CCSprite* glyph = static_cast<CCSprite*>(getChildByTag(index));
            if (glyph) {
                glyph->setVisible(true);
            } else {
                glyph = new CCSprite();
                glyph->initWithTexture(m_pTexture, rect);
                addChild(glyph, index, index);
                // addChild keeps its own reference, so this drops the one from new.
                glyph->release();
                glyph->setOpacityModifyRGB(m_bIsOpacityModifyRGB);
                glyph->updateDisplayedColor(getDisplayedColor());
                glyph->updateDisplayedOpacity(getDisplayedOpacity());
            }
            glyph->setTextureRect(rect, false, rect.size);
            // Positions are sprite centres and are set afresh on every layout, so the alignment
            // shift below never accumulates across calls.
            float x = penX + def->xOffset + def->rect.size.width * 0.5f + kerning;
            // yOffset counts down from the line top: with lineHeight 32, yOffset 4, height 20 and
            // penY 0, y = 18, so the glyph spans 8 to 28.
            float y = penY + (lineHeight - def->yOffset) - rect.size.height * 0.5f;
            glyph->setPosition(ccp(x, y));
            lineSprites.back().push_back(glyph);
            lineWidths.back() = x + rect.size.width * 0.5f;
        }

        // The pen advances even without a texture, so the content size is right in either case.
        penX += def->xAdvance + kerning;
        previous = c;
        lastDef = def;
        longestLine = std::max(longestLine, penX);
    }

    CCSize size(longestLine, lineHeight * lines);
    // Adds the last glyph's overhang: longestLine 100, width 20 and xAdvance 16 give a width of
    // 104. Only the text's final glyph is considered, whichever line is longest.
    if (lastDef && lastDef->xAdvance < lastDef->rect.size.width) {
        size.width = longestLine + lastDef->rect.size.width - lastDef->xAdvance;
    }
    setContentSize(size);

    if (m_eAlignment != kCCTextAlignmentLeft) {
        for (size_t line = 0; line < lineSprites.size(); ++line) {
            // With a width of 104 and a line ending at 60, right alignment shifts the line by 44
            // and centring shifts it by 22; lines without sprites are untouched.
            float shift = size.width - lineWidths[line];
            if (m_eAlignment == kCCTextAlignmentCenter) {
                shift *= 0.5f;
            }
            for (CCSprite* glyph : lineSprites[line]) {
                glyph->setPosition(ccpAdd(glyph->getPosition(), ccp(shift, 0.0f)));
            }
        }
    }
}

void CCLabelBMFont::setAlignment(CCTextAlignment alignment) {
    if (alignment != m_eAlignment) {
        m_eAlignment = alignment;
        setString(m_sString.c_str());
    }
}

void CCLabelBMFont::setWidth(float width) {
    m_fWidth = width;
}

void CCLabelBMFont::setFntFile(const char* fntFile) {
    if (!fntFile || m_sFntFile == fntFile) {
        return;
    }
    CCBMFontConfiguration* configuration = FNTConfigLoadFile(fntFile);
    if (!configuration) {
        CCLOG("CCLabelBMFont: cannot use font file '%s'; keeping '%s'", fntFile, m_sFntFile.c_str());
        return;
    }
    CCTexture2D* texture =
        CCTextureCache::sharedTextureCache()->addImage(configuration->getAtlasName().c_str());
    // Retaining before releasing keeps the object alive when the old and new pointers are the
    // same.
    configuration->retain();
    CC_SAFE_RELEASE(m_pConfiguration);
    m_pConfiguration = configuration;
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(m_pTexture);
    m_pTexture = texture;
    m_sFntFile = fntFile;
    m_bIsOpacityModifyRGB = texture && texture->hasPremultipliedAlpha();
    // The old glyphs show the old page: start over.
    removeAllChildrenWithCleanup(true);
    setString(m_sString.c_str());
}

void CCLabelBMFont::setOpacityModifyRGB(bool isOpacityModifyRGB) {
    // The stored flag also applies to glyphs that createFontChars creates later.
    m_bIsOpacityModifyRGB = isOpacityModifyRGB;
    CCArray* children = getChildren();
    if (children) {
        for (unsigned int i = 0; i < children->count(); ++i) {
            CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(children->objectAtIndex(i));
            if (rgba) {
                rgba->setOpacityModifyRGB(isOpacityModifyRGB);
            }
        }
    }
}

void CCLabelBMFont::purgeCachedData() {
    // Later FNTConfigLoadFile calls parse their files again; labels keep the configurations they
    // have retained.
    FNTConfigRemoveCache();
}

NS_CC_END
