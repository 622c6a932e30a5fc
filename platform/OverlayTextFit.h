// Fitting the desktop overlays' texts into their boxes: a text shrinks first, then loses characters
// behind an ellipsis, so it never runs out of its button whatever the design size showing.
#ifndef ONETAP_PLATFORM_OVERLAYTEXTFIT_H
#define ONETAP_PLATFORM_OVERLAYTEXTFIT_H

#include <string>

/** Where a text still too wide at the smallest size loses its characters. */
enum class TextCut {
    End,    // "Timel…"
    Middle, // "IMG_20…01.jpg": both ends stay, a file name's extension whole
};

/** A text as it fits: what to show and at which font size. */
struct FittedText {
    std::string text;
    float fontSize = 0;
};

/** The width in design points of text drawn on one line in the font at the size. */
float overlayTextWidth(const std::string& text, const char* fontName, float fontSize);

/**
 * text at the largest size from fontSize down to smallestFontSize (whole points) at which it fits
 * width; when it does not fit even at the smallest, as many of its characters (whole UTF-8
 * characters) as fit with "…" where cut says. A width too narrow for an ellipsis gives "".
 */
FittedText fitTextToWidth(const std::string& text, const char* fontName, float fontSize,
                          float smallestFontSize, float width, TextCut cut);

#endif
