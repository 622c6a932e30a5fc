// Turns a label's text into a white RGBA image with SDL2_ttf. Font names resolve through
// fontconfig to installed fonts; text with characters the named font lacks (Chinese, say) is
// matched again with those characters, so it renders with a font that has them.
#ifndef ONETAP_ENGINE_TEXT_CCTEXTRASTERIZER_H
#define ONETAP_ENGINE_TEXT_CCTEXTRASTERIZER_H

#include <string>
#include <vector>

#include "base/ccTypes.h"

NS_CC_BEGIN

/** What a label asks to be drawn. */
struct ccTextDefinition {
    std::string text;                                             // UTF-8, '\n' breaks lines
    std::string fontName;                                         // family name, "Name-Bold" or a .ttf path
    float fontSize = 12.0f;                                       // points, truncated to whole pixels
    float boxWidth = 0.0f;                                        // 0 = as wide as the text
    float boxHeight = 0.0f;                                       // 0 = as tall as the text
    CCTextAlignment hAlign = kCCTextAlignmentCenter;              // inside the box
    CCVerticalTextAlignment vAlign = kCCVerticalTextAlignmentTop; // inside the box
};

/** A rendered text: rows top first, RGBA8888, white (rgb 255) with straight alpha = coverage. */
struct ccTextImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels; // width * height * 4 bytes
};

/**
 * Renders def. Size = the box where given, else ceil(widest line) x (lines x line height); with a
 * box width the text wraps at spaces (anywhere inside CJK runs). An empty text, or a font that
 * cannot be found or opened (logged), gives a 0 x 0 image. The texts rendered lately are kept (a few
 * megabytes of pixels at most) and given again as they were rendered.
 */
ccTextImage ccRenderText(const ccTextDefinition& def);

/** The font file (and face index inside a collection) a name resolves to for the given text. */
struct ccFontFace {
    std::string file;            // font file path
    int index = 0;               // face inside a collection (.ttc)
    bool synthesizeBold = false; // bold asked for but the family has no bold face
};
ccFontFace ccResolveFontFace(const std::string& fontName, const std::string& utf8Text);

/**
 * Closes every font opened for labels, forgets the resolved names and the kept texts, and stops
 * SDL_ttf (the application's exit). Labels already drawn keep their textures; the next text opens
 * what it needs.
 */
void ccCloseFonts();

/** Decodes UTF-8; malformed bytes become U+FFFD. */
std::u32string ccUTF8ToUTF32(const std::string& utf8);

NS_CC_END

#endif
