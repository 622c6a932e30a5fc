#include "platform/OverlayTextFit.h"

#include <cmath>
#include <vector>

#include "cocos2d.h"

USING_NS_CC;

namespace {

const char* const s_ellipsis = "\xE2\x80\xA6"; // U+2026
const size_t s_longestExtension = 8;           // ".webp" and the like; a longer tail is no extension

/** The byte offsets at which text's UTF-8 characters start, and its size last. */
std::vector<size_t> characterStarts(const std::string& text) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    }
    starts.push_back(text.size());
    return starts;
}

/** The part of a file name kept whole in a middle cut: from its last dot, when that is an extension. */
size_t extensionStart(const std::string& text) {
    const size_t dot = text.rfind('.');
    if (dot == std::string::npos || dot == 0 || text.size() - dot > s_longestExtension)
        return text.size();
    return dot;
}

/** How many of the characters start before the byte offset. */
size_t charactersBefore(const std::vector<size_t>& starts, size_t offset) {
    size_t count = 0;
    while (starts[count] < offset)
        ++count;
    return count;
}

/** The characters a cut may drop: all for an end cut, those before the extension for a middle cut. */
size_t cuttableCharacters(const std::string& text, const std::vector<size_t>& starts, TextCut cut) {
    return cut == TextCut::End ? starts.size() - 1 : charactersBefore(starts, extensionStart(text));
}

/** text with `kept` of its characters left around the ellipsis. */
std::string cutText(const std::string& text, const std::vector<size_t>& starts, size_t kept, TextCut cut) {
    if (cut == TextCut::End)
        return text.substr(0, starts[kept]) + s_ellipsis;
    const size_t stemEnd = extensionStart(text);
    const size_t stemCharacters = charactersBefore(starts, stemEnd);
    const size_t head = (kept + 1) / 2;
    const size_t tail = kept - head;
    return text.substr(0, starts[head]) + s_ellipsis +
           text.substr(starts[stemCharacters - tail], stemEnd - starts[stemCharacters - tail]) +
           text.substr(stemEnd);
}

} // namespace

float overlayTextWidth(const std::string& text, const char* fontName, float fontSize) {
    if (text.empty())
        return 0;
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), fontName, fontSize);
    return label ? label->getContentSize().width : 0;
}

FittedText fitTextToWidth(const std::string& text, const char* fontName, float fontSize,
                          float smallestFontSize, float width, TextCut cut) {
    FittedText fitted{text, fontSize};
    const float full = overlayTextWidth(text, fontName, fontSize);
    if (full <= width)
        return fitted;

    // The width grows about in step with the size: start a size above the one that would just fit, then step
    // down.
    const float smallest = std::ceil(smallestFontSize);
    for (float size = std::min(fontSize - 1, std::floor(fontSize * width / full) + 1); size >= smallest;
         --size) {
        if (overlayTextWidth(text, fontName, size) <= width) {
            fitted.fontSize = size;
            return fitted;
        }
    }

    // At the smallest size, the most characters that fit beside the ellipsis.
    fitted.fontSize = smallest;
    const std::vector<size_t> starts = characterStarts(text);
    // Keeping `fits` characters fits; keeping `over` does not.
    size_t fits = 0, over = cuttableCharacters(text, starts, cut) + 1;
    if (overlayTextWidth(cutText(text, starts, 0, cut), fontName, smallest) > width) {
        // Not even the extension fits: the end cut at least shows how the name starts.
        if (cut == TextCut::Middle)
            return fitTextToWidth(text, fontName, smallest, smallest, width, TextCut::End);
        fitted.text.clear();
        return fitted;
    }
    while (over - fits > 1) {
        const size_t middle = (fits + over) / 2;
        if (overlayTextWidth(cutText(text, starts, middle, cut), fontName, smallest) <= width)
            fits = middle;
        else
            over = middle;
    }
    fitted.text = cutText(text, starts, fits, cut);
    return fitted;
}
