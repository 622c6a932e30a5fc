/*
 * Turns a text definition into a white RGBA image whose alpha is the glyph coverage. A font name
 * becomes a face file: either a resource path, or a fontconfig match that is matched again for any
 * characters the face lacks. The face is opened with SDL_ttf at a whole pixel size, the text is
 * split and wrapped into lines, and each rendered line's alpha is copied into the image. Resolved
 * names, fallback faces, open fonts and lately rendered images stay in file-level maps until
 * ccCloseFonts frees them and stops fontconfig and SDL_ttf. ccRenderText is the entry point, and
 * renderText does the work when the kept images have no match.
 */
#include "text/CCTextRasterizer.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <list>
#include <map>
#include <tuple>

#include "base/ccMacros.h"
#include "base/CCFileUtils.h"

NS_CC_BEGIN

namespace {

// ------------------------------------------------------------------ UTF-8

void appendUTF8(std::string& out, char32_t c) {
    // Encodes one code point as 1 to 4 UTF-8 bytes, chosen by range; U+00E9 gives 0xC3 0xA9 (0xC0
    // | 0xE9 >> 6, then 0x80 | 0xE9 & 0x3F).
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string toUTF8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        appendUTF8(out, c);
    }
    return out;
}

/** Characters where a line may break without a space: the CJK blocks. */
bool isCJK(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

// ------------------------------------------------------------------ font lookup

struct FontRequest {
    std::string family;
    bool bold = false;
    bool italic = false;
};

// Case-insensitive, so "Anton.TTF" counts as a font file too.
bool endsWithNoCase(const std::string& s, const char* suffix) {
    size_t n = strlen(suffix);
    if (s.size() < n) {
        return false;
    }
    return strcasecmp(s.c_str() + s.size() - n, suffix) == 0;
}

bool isFontFileName(const std::string& name) {
    return endsWithNoCase(name, ".ttf") || endsWithNoCase(name, ".otf") || endsWithNoCase(name, ".ttc");
}

/** "Verdana-Bold" -> Verdana, bold; "fonts/Anton.ttf" -> Anton. */
FontRequest parseFontName(std::string name) {
    FontRequest request;
    // Only the last path component names the family. Every accepted extension is four characters,
    // so the cut below removes ".ttf", ".otf" or ".ttc".
    size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) {
        name = name.substr(slash + 1);
    }
    if (isFontFileName(name)) {
        name = name.substr(0, name.size() - 4);
    }
    // Only the last dash splits off a style, and only when that part names Bold, Italic or
    // Oblique. "Verdana-BoldItalic" sets both flags, while "Foo-Medium" stays the family
    // "Foo-Medium". A dash at position 0 never separates.
    size_t dash = name.find_last_of('-');
    if (dash != std::string::npos && dash > 0) {
        std::string style = name.substr(dash + 1);
        bool bold = style.find("Bold") != std::string::npos;
        bool italic = style.find("Italic") != std::string::npos || style.find("Oblique") != std::string::npos;
        if (bold || italic) {
            request.bold = bold;
            request.italic = italic;
            name = name.substr(0, dash);
        }
    }
    // An empty name, such as "dir/" or a bare ".ttf", falls back to Helvetica.
    request.family = name.empty() ? "Helvetica" : name;
    return request;
}

/**
 * Starts fontconfig, then adds the rules of "fonts.conf" in the resources when there is one: the
 * desktop's stand-in for the fonts a phone app bundles, mapping a game's own font names (such as a
 * display face it ships on the device) to installed faces.
 */
bool startFontconfig() {
    // A failed FcInit is not remembered, so ensureFontconfig tries again on the next lookup.
    if (FcInit() != FcTrue) {
        return false;
    }
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    std::string rules = files->fullPathForFilename("fonts.conf");
    if (files->isFileExist(rules) &&
        FcConfigParseAndLoad(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(rules.c_str()),
                             FcFalse) != FcTrue) {
        CCLOG("CCLabelTTF: font rules '%s' could not be read; installed fonts only", rules.c_str());
    }
    return true;
}

// Fontconfig has been started with our rules (until ccCloseFonts stops it).
bool s_fontconfigReady = false;

bool ensureFontconfig() {
    if (!s_fontconfigReady) {
        s_fontconfigReady = startFontconfig();
    }
    return s_fontconfigReady;
}

/** Asks fontconfig for the best font; chars (may be NULL) must be covered if any font can. */
bool matchFont(const FontRequest& request, FcCharSet* chars, ccFontFace& face, FcCharSet** coverage) {
    // Weight, slant and scalability are preferences, not requirements. Both substitution passes
    // must run before FcFontMatch, which returns a pattern of its own, so the request can be freed
    // right after.
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    if (chars) {
        FcPatternAddCharSet(pattern, FC_CHARSET, chars);
    }
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) {
        return false;
    }
    FcChar8* file = nullptr;
    int index = 0;
    int weight = FC_WEIGHT_REGULAR;
    // When the match has no file, face and coverage are left untouched and false is returned. The
    // fallback lookup in ccResolveFontFace relies on this.
    bool found = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    if (found) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        // file points into match, so it is copied into a std::string before match is destroyed.
        // FcCharSetCopy takes a reference, so the coverage outlives match as well.
        face.file = reinterpret_cast<const char*>(file);
        face.index = index;
        // Bold is synthesized only when bold was asked for and the matched face is lighter than
        // demibold, for example a family with a regular face only.
        face.synthesizeBold = request.bold && weight < FC_WEIGHT_DEMIBOLD;
        FcCharSet* charset = nullptr;
        if (coverage && FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch) {
            *coverage = FcCharSetCopy(charset);
        }
    }
    FcPatternDestroy(match);
    return found;
}

struct ResolvedName {
    ccFontFace face;
    FcCharSet* coverage = nullptr; // characters the face has (owned, kept until ccCloseFonts)
};

// What text rendering keeps between labels, until ccCloseFonts: resolved names, the faces found for
// characters a named font lacks, and the open fonts.
std::map<std::string, ResolvedName> s_resolved;
std::map<std::string, ccFontFace> s_fallbacks;
std::map<std::tuple<std::string, int, int, bool>, TTF_Font*> s_fonts;

/** Plain lookup of a name, cached. */
const ResolvedName* resolveName(const std::string& fontName) {
    // Only successes are cached, so a name that fails is looked up (and logged) again on every
    // call.
    auto found = s_resolved.find(fontName);
    if (found != s_resolved.end()) {
        return &found->second;
    }
    ResolvedName resolved;
    // A name with a font extension is first tried as a resource file. Such an entry keeps coverage
    // NULL, and ccResolveFontFace then uses the file as it is. A file that is not found goes
    // through fontconfig like any family name.
    if (isFontFileName(fontName)) {
        std::string path = CCFileUtils::sharedFileUtils()->fullPathForFilename(fontName.c_str());
        if (CCFileUtils::sharedFileUtils()->isFileExist(path)) {
            resolved.face.file = path;
        }
    }
    if (resolved.face.file.empty() && !(ensureFontconfig() && matchFont(parseFontName(fontName), nullptr,
                                                                        resolved.face, &resolved.coverage))) {
        CCLOG("CCLabelTTF: no font found for '%s'", fontName.c_str());
        return nullptr;
    }
    // std::map never moves its nodes, so the returned pointer stays valid until ccCloseFonts
    // clears s_resolved.
    return &s_resolved.emplace(fontName, resolved).first->second;
}

// ------------------------------------------------------------------ open fonts

TTF_Font* openFont(const ccFontFace& face, int pixelSize) {
    // synthesizeBold is part of the key because the bold style is set on the TTF_Font itself. The
    // same file at the same size, with and without it, needs two open fonts.
    auto key = std::make_tuple(face.file, face.index, pixelSize, face.synthesizeBold);
    auto found = s_fonts.find(key);
    if (found != s_fonts.end()) {
        return found->second;
    }
    // SDL_ttf starts lazily on the first open, and starts again after ccCloseFonts has quit it.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        CCLOG("CCLabelTTF: cannot start SDL_ttf (%s)", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    // Failed opens are not cached, so each render retries them and logs again.
    if (!font) {
        CCLOG("CCLabelTTF: cannot open font '%s' (%s)", face.file.c_str(), TTF_GetError());
        return nullptr;
    }
    if (face.synthesizeBold) {
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    s_fonts[key] = font;
    return font;
}

int textWidth(TTF_Font* font, const std::string& utf8) {
    int w = 0;
    int h = 0;
    // Empty text and a measuring error both count as width 0.
    if (utf8.empty() || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

// ------------------------------------------------------------------ layout

/** Splits at '\n', then wraps each paragraph to maxWidth (0 = no wrapping). */
std::vector<std::string> layoutLines(TTF_Font* font, const std::u32string& text, int maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        // When no '\n' remains, end is npos and substr takes the rest. "a\n\nb" yields "a", "" and
        // "b", and a trailing '\n' yields a final empty line.
        size_t end = text.find(U'\n', start);
        std::u32string paragraph = text.substr(start, end == std::u32string::npos ? end : end - start);
        // A paragraph that fits becomes one line unchanged, and so does every paragraph when
        // maxWidth is 0.
        if (maxWidth <= 0 || textWidth(font, toUTF8(paragraph)) <= maxWidth) {
            lines.push_back(toUTF8(paragraph));
        } else {
            // Greedy wrap: break after the last space or before a CJK character that still fits.
            size_t lineStart = 0;
            while (lineStart < paragraph.size()) {
                size_t lastBreak = std::u32string::npos;
                size_t i = lineStart;
                for (; i < paragraph.size(); ++i) {
                    // Measures the prefix up to and including character i. The loop stops at the
                    // first character that makes the line too wide, with i left on it.
                    if (textWidth(font, toUTF8(paragraph.substr(lineStart, i + 1 - lineStart))) > maxWidth) {
                        break;
                    }
                    // A break is allowed after a space, after a CJK character or before one, so a
                    // CJK run can break between any two characters.
                    if (paragraph[i] == U' ' || isCJK(paragraph[i]) ||
                        (i + 1 < paragraph.size() && isCJK(paragraph[i + 1]))) {
                        lastBreak = i + 1;
                    }
                }
                size_t lineEnd = i;
                if (i < paragraph.size()) {
                    // With no break point the line is cut before the overflowing character. It
                    // always keeps at least one character, so the loop advances even when one
                    // glyph is wider than maxWidth. Example: in "ab cd", "ab c" fits but "ab cd"
                    // does not. i stops at 4 and lastBreak is 3, so the line is "ab " (trimmed to
                    // "ab") and the next line starts at "cd".
                    lineEnd = lastBreak != std::u32string::npos ? lastBreak : std::max(i, lineStart + 1);
                }
                std::u32string line = paragraph.substr(lineStart, lineEnd - lineStart);
                // Spaces at a break are dropped on both sides, so no wrapped line starts or ends
                // with them.
                while (!line.empty() && line.back() == U' ') {
                    line.pop_back();
                }
                lines.push_back(toUTF8(line));
                lineStart = lineEnd;
                while (lineStart < paragraph.size() && paragraph[lineStart] == U' ') {
                    ++lineStart;
                }
            }
        }
        if (end == std::u32string::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

/** Copies a rendered line's coverage into the image at (x, y), clipped. */
void blitLine(SDL_Surface* line, ccTextImage& image, int x, int y) {
    // SDL_ttf renders blended text as ARGB8888 already: converted only when it does not.
    const bool converted = line->format->format != SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* argb = converted ? SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_ARGB8888, 0) : line;
    if (!argb) {
        return;
    }
    SDL_LockSurface(argb);
    for (int row = 0; row < argb->h; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= image.height) {
            continue;
        }
        // Rows are pitch bytes apart, and pitch can exceed w * 4.
        const Uint32* src =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + row * argb->pitch);
        for (int col = 0; col < argb->w; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= image.width) {
                continue;
            }
            // Only alpha, the top byte of each ARGB pixel, is taken, since the image is already
            // white. Pixels outside the image are skipped, which clips lines placed partly off the
            // box.
            unsigned char alpha = static_cast<unsigned char>(src[col] >> 24);
            unsigned char* dst = &image.pixels[(static_cast<size_t>(ty) * image.width + tx) * 4];
            // The maximum lets overlapping lines keep the stronger coverage, whichever line is
            // drawn last.
            dst[3] = std::max(dst[3], alpha);
        }
    }
    SDL_UnlockSurface(argb);
    if (converted) {
        SDL_FreeSurface(argb);
    }
}

// ------------------------------------------------------------------ rendered texts

// Texts rendered lately, so that a label drawn again with the same text, font, size and box (a score
// that comes back, the captions of a panel that opens again) costs a copy of its pixels: at most
// kRenderedTextBytes of them, the least lately used given up first.
const size_t kRenderedTextBytes = 4 * 1024 * 1024;

// Everything that decides a rendered text's pixels.
using RenderedTextKey = std::tuple<std::string, std::string, int, int, int, int, int>;

RenderedTextKey renderedTextKey(const ccTextDefinition& def) {
    // The size is truncated and the box rounded up exactly as renderText does, so definitions that
    // render alike share an entry; 12.0 and 12.7 both key as 12.
    return RenderedTextKey(def.text, def.fontName, std::max(1, static_cast<int>(def.fontSize)),
                           static_cast<int>(std::ceil(def.boxWidth)),
                           static_cast<int>(std::ceil(def.boxHeight)), static_cast<int>(def.hAlign),
                           static_cast<int>(def.vAlign));
}

struct RenderedText {
    RenderedTextKey key;
    ccTextImage image;
};

// Most lately used first.
std::list<RenderedText> s_rendered;
std::map<RenderedTextKey, std::list<RenderedText>::iterator> s_renderedByKey;
size_t s_renderedBytes = 0;

const ccTextImage* findRenderedText(const RenderedTextKey& key) {
    auto found = s_renderedByKey.find(key);
    if (found == s_renderedByKey.end()) {
        return nullptr;
    }
    // splice moves the entry to the front without invalidating the iterator stored in
    // s_renderedByKey.
    s_rendered.splice(s_rendered.begin(), s_rendered, found->second);
    // The pointer stays valid only until the next keep or forget, so ccRenderText copies it at
    // once.
    return &found->second->image;
}

void keepRenderedText(const RenderedTextKey& key, const ccTextImage& image) {
    const size_t bytes = image.pixels.size();
    // Empty images are never kept. Neither is any single image over a quarter of the budget (1 MB,
    // that is larger than 512 x 512 pixels), so one big text cannot flush every other entry.
    if (bytes == 0 || bytes > kRenderedTextBytes / 4) {
        return;
    }
    // Evicts from the back, the least lately used, until the new image fits within the total.
    while (!s_rendered.empty() && s_renderedBytes + bytes > kRenderedTextBytes) {
        s_renderedBytes -= s_rendered.back().image.pixels.size();
        s_renderedByKey.erase(s_rendered.back().key);
        s_rendered.pop_back();
    }
    // The only caller comes here after findRenderedText missed, so the key is not already present.
    s_rendered.push_front(RenderedText{key, image});
    s_renderedByKey[key] = s_rendered.begin();
    s_renderedBytes += bytes;
}

void forgetRenderedTexts() {
    s_rendered.clear();
    s_renderedByKey.clear();
    s_renderedBytes = 0;
}

} // namespace

// ------------------------------------------------------------------ public

std::u32string ccUTF8ToUTF32(const std::string& utf8) {
    std::u32string out;
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte sets the count of continuation bytes: 110xxxxx gives 1, 1110xxxx gives 2,
        // 11110xxx gives 3. A continuation byte, or any byte from 0xF8 up, gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // Only the bad byte is skipped, and decoding restarts at the next one. A sequence cut off
        // at the end therefore gives one U+FFFD per remaining byte.
        if (extra < 0 || i + extra >= utf8.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3
        // continuation bytes. Example: C3 A9 gives (0xC3 & 0x1F) << 6 | 0x29 = U+00E9.
        char32_t code = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (!ok) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += code;
        i += extra + 1;
    }
    return out;
}

ccFontFace ccResolveFontFace(const std::string& fontName, const std::string& utf8Text) {
    const ResolvedName* resolved = resolveName(fontName);
    if (!resolved) {
        return ccFontFace();
    }
    // A NULL coverage (a file named directly, or a match without a charset) means no fallback is
    // looked for.
    if (!resolved->coverage) {
        return resolved->face; // a font file named directly is used as it is
    }
    // Characters the named font lacks: match again asking for them, so Chinese text gets a CJK font.
    std::u32string missing;
    for (char32_t c : ccUTF8ToUTF32(utf8Text)) {
        // Characters below U+0020, such as the '\n' breaks, are never looked for. Each missing
        // character is listed once, in first-seen order.
        if (c >= 0x20 && !FcCharSetHasChar(resolved->coverage, c) &&
            missing.find(c) == std::u32string::npos) {
            missing += c;
        }
    }
    if (missing.empty()) {
        return resolved->face;
    }
    // '\n' can never be among the missing characters, so it cleanly separates name from characters
    // in the key. Texts lacking the same characters in the same order share one match.
    std::string key = fontName + '\n' + toUTF8(missing);
    auto found = s_fallbacks.find(key);
    if (found != s_fallbacks.end()) {
        return found->second;
    }
    FcCharSet* chars = FcCharSetCreate();
    for (char32_t c : missing) {
        FcCharSetAddChar(chars, c);
    }
    ccFontFace face = resolved->face;
    // Asks for the same family and style plus the missing characters. If fontconfig finds nothing,
    // face keeps the named font, and that result is cached as well.
    matchFont(parseFontName(fontName), chars, face, nullptr);
    FcCharSetDestroy(chars);
    s_fallbacks[key] = face;
    return face;
}

namespace {

/** Renders def (not empty) with its font, whatever was rendered before. */
ccTextImage renderText(const ccTextDefinition& def) {
    ccTextImage image;
    ccFontFace face = ccResolveFontFace(def.fontName, def.text);
    // Sizes below 1 pixel, including 0 and negatives, are raised to 1.
    int pixelSize = std::max(1, static_cast<int>(def.fontSize));
    TTF_Font* font = face.file.empty() ? nullptr : openFont(face, pixelSize);
    if (!font) {
        return image;
    }
    int boxWidth = static_cast<int>(std::ceil(def.boxWidth));
    int boxHeight = static_cast<int>(std::ceil(def.boxHeight));
    // A box width of 0 turns wrapping off. The box height only sizes the image and never limits
    // how many lines are laid out.
    std::vector<std::string> lines = layoutLines(font, ccUTF8ToUTF32(def.text), boxWidth);
    int lineHeight = TTF_FontLineSkip(font);
    // Every line, empty or not, takes the font's full line skip.
    int textHeight = lineHeight * static_cast<int>(lines.size());
    int widest = 0;
    std::vector<int> widths;
    for (const std::string& line : lines) {
        widths.push_back(textWidth(font, line));
        widest = std::max(widest, widths.back());
    }
    image.width = boxWidth > 0 ? boxWidth : widest;
    image.height = boxHeight > 0 ? boxHeight : textHeight;
    // Without a box, a text whose lines all measure 0 (only '\n' characters, say) ends up 0 x 0.
    if (image.width <= 0 || image.height <= 0) {
        image.width = image.height = 0;
        return image;
    }
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
    // Every pixel starts white and transparent, so blitLine only has to raise alpha.
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = image.pixels[i + 1] = image.pixels[i + 2] = 255;
        image.pixels[i + 3] = 0;
    }

    int top = 0;
    // Example: a box height of 50 and two lines of skip 18 give top = (50 - 36) / 2 = 7. When the
    // text is taller than the box, top goes negative and blitLine clips the rows that overflow.
    if (def.vAlign == kCCVerticalTextAlignmentCenter) {
        top = (image.height - textHeight) / 2;
    } else if (def.vAlign == kCCVerticalTextAlignmentBottom) {
        top = image.height - textHeight;
    }
    const SDL_Color white = {255, 255, 255, 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        // Empty lines draw nothing but still take their line height.
        if (lines[i].empty()) {
            continue;
        }
        int x = 0;
        if (def.hAlign == kCCTextAlignmentCenter) {
            // Example: a width of 100 and a line of 61 give x = 19 (integer division). Left
            // alignment keeps x = 0.
            x = (image.width - widths[i]) / 2;
        } else if (def.hAlign == kCCTextAlignmentRight) {
            x = image.width - widths[i];
        }
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white);
        if (!rendered) {
            CCLOG("CCLabelTTF: cannot render '%s' (%s)", lines[i].c_str(), TTF_GetError());
            continue;
        }
        blitLine(rendered, image, x, top + static_cast<int>(i) * lineHeight);
        SDL_FreeSurface(rendered);
    }
    return image;
}

} // namespace

ccTextImage ccRenderText(const ccTextDefinition& def) {
    // Empty text returns before any font lookup, so it neither opens a font nor logs.
    if (def.text.empty()) {
        return ccTextImage();
    }
    const RenderedTextKey key = renderedTextKey(def);
    // A kept image is copied out just as it was rendered. On a miss the new result is kept, but an
    // empty one (a failed render) is not.
    if (const ccTextImage* kept = findRenderedText(key)) {
        return *kept;
    }
    ccTextImage image = renderText(def);
    keepRenderedText(key, image);
    return image;
}

void ccCloseFonts() {
    // Kept images go first. Fonts are closed before TTF_Quit and charsets freed before FcFini, so
    // each library still exists when its objects are released. The next label starts both
    // libraries again.
    forgetRenderedTexts();
    for (auto& entry : s_fonts) {
        TTF_CloseFont(entry.second);
    }
    s_fonts.clear();
    for (auto& entry : s_resolved) {
        if (entry.second.coverage) {
            FcCharSetDestroy(entry.second.coverage);
        }
    }
    s_resolved.clear();
    s_fallbacks.clear();
    if (s_fontconfigReady) {
        FcFini();
        s_fontconfigReady = false;
    }
    if (TTF_WasInit()) {
        TTF_Quit();
    }
}

NS_CC_END
