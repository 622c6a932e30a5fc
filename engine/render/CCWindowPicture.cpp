/*
 * Places a frame in a window of another size and builds the window's picture. windowPictureRect
 * picks the centred rectangle of uniform scale, and windowPointToFrame maps window points back
 * through it. composeWindowPicture fills an RGBA window buffer with opaque black and resamples the
 * frame bilinearly into that rectangle. The sample positions of each output column and row are
 * worked out once by linearSamples and reused for every pixel.
 */
#include "render/CCWindowPicture.h"

#include <algorithm>
#include <cmath>

NS_CC_BEGIN

namespace {

/** One output column's (or row's) two source samples and the weight of the second. */
struct LinearSample {
    // Source indices, the second clamped to the last one; weight is the share, from 0 up to but
    // not including 1, that the second sample gets.
    int first, second;
    float weight;
};

// Output pixel i of count covers the source of size sourceSize: sampled at its centre, edges clamped.
std::vector<LinearSample> linearSamples(int count, int sourceSize) {
    std::vector<LinearSample> samples((size_t)count);
    for (int i = 0; i < count; ++i) {
        // Maps the output pixel's centre into source coordinates; for count 2 and sourceSize 4, i
        // = 0 gives 0.5 (samples 0 and 1, weight 0.5) and i = 1 gives 2.5.
        float u = ((float)i + 0.5f) * (float)sourceSize / (float)count - 0.5f;
        // Clamping keeps enlarged edges inside the source; for count 4 and sourceSize 2, i = 0
        // gives -0.25, which becomes 0.
        u = std::max(0.0f, std::min(u, (float)(sourceSize - 1)));
        const int first = (int)u;
        // At the last source pixel both samples are the same index, with weight 0.
        samples[(size_t)i] = LinearSample{first, std::min(first + 1, sourceSize - 1), u - (float)first};
    }
    return samples;
}

} // namespace

WindowPictureRect windowPictureRect(int frameW, int frameH, int windowW, int windowH) {
    if (frameW <= 0 || frameH <= 0 || windowW <= 0 || windowH <= 0) {
        // A zero or negative size anywhere gives the whole window, or an empty rectangle when the
        // window size is itself negative.
        return WindowPictureRect{0, 0, std::max(windowW, 0), std::max(windowH, 0)};
    }
    // For example, a 320 x 240 frame in an 800 x 480 window: scale min(2.5, 2) = 2, so 640 x 480
    // at x = (800 - 640) / 2 = 80, y = 0.
    const double scale = std::min((double)windowW / frameW, (double)windowH / frameH);
    // Clamped so rounding never exceeds the window, and kept at least 1 pixel.
    const int w = std::max(1, std::min(windowW, (int)std::lround(frameW * scale)));
    const int h = std::max(1, std::min(windowH, (int)std::lround(frameH * scale)));
    return WindowPictureRect{(windowW - w) / 2, (windowH - h) / 2, w, h};
}

bool windowPointToFrame(const WindowPictureRect& picture, int frameW, int frameH, float& x, float& y) {
    if (picture.w <= 0 || picture.h <= 0) {
        return false;
    }
    // The inverse of that scale: with the rectangle above, window x 400 maps to (400 - 80) * 320 /
    // 640 = 160.
    x = (x - (float)picture.x) * (float)frameW / (float)picture.w;
    y = (y - (float)picture.y) * (float)frameH / (float)picture.h;
    return x >= 0 && y >= 0 && x < (float)frameW && y < (float)frameH;
}

void composeWindowPicture(const std::vector<unsigned char>& frame, int frameW, int frameH, int windowW,
                          int windowH, std::vector<unsigned char>& window) {
    // Every byte starts at 0 and each alpha is then set to 255, giving opaque black.
    window.assign((size_t)std::max(windowW, 0) * std::max(windowH, 0) * 4, 0);
    for (size_t i = 3; i < window.size(); i += 4) {
        window[i] = 255;
    }
    // A missing or too short frame leaves the window all black.
    if (frameW <= 0 || frameH <= 0 || frame.size() < (size_t)frameW * frameH * 4 || window.empty()) {
        return;
    }
    const WindowPictureRect picture = windowPictureRect(frameW, frameH, windowW, windowH);
    const std::vector<LinearSample> columns = linearSamples(picture.w, frameW);
    const std::vector<LinearSample> rows = linearSamples(picture.h, frameH);
    for (int j = 0; j < picture.h; ++j) {
        const LinearSample& row = rows[(size_t)j];
        const unsigned char* top = &frame[(size_t)row.first * frameW * 4];
        const unsigned char* bottom = &frame[(size_t)row.second * frameW * 4];
        unsigned char* out = &window[((size_t)(picture.y + j) * windowW + picture.x) * 4];
        for (int i = 0; i < picture.w; ++i, out += 4) {
            const LinearSample& column = columns[(size_t)i];
            const size_t left = (size_t)column.first * 4, right = (size_t)column.second * 4;
            for (int c = 0; c < 4; ++c) {
                // Interpolates across the two columns on the upper and lower rows, then between
                // those rows; lround rounds the result to the nearest byte.
                const float upper = top[left + c] + (top[right + c] - top[left + c]) * column.weight;
                const float lower = bottom[left + c] + (bottom[right + c] - bottom[left + c]) * column.weight;
                out[c] = (unsigned char)std::lround(upper + (lower - upper) * row.weight);
            }
        }
    }
}

NS_CC_END
