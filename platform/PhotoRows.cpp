#include "platform/PhotoRows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

// Per reduced pixel: red, green and blue times alpha, and alpha, each weighted by the source pixel's
// share. Every reduced pixel gathers the same total weight (its area in source pixels), so the weights
// need no sum of their own.
const int s_sums = 4;
// A turned photo's rows become columns: they are written this many at a time, so that each write fills
// a whole cache line of the upright image rather than touching one pixel of it.
const int s_bandRows = 64;

// Four sums at once: the compiler keeps them in one vector register.
typedef float FourSums __attribute__((vector_size(16)));

FourSums loadSums(const float* at) {
    FourSums sums;
    std::memcpy(&sums, at, sizeof(sums));
    return sums;
}

void storeSums(float* at, FourSums sums) {
    std::memcpy(at, &sums, sizeof(sums));
}

bool isTurned(ImageOrientation orientation) {
    return orientation == ImageOrientation::Left || orientation == ImageOrientation::Right ||
           orientation == ImageOrientation::LeftMirrored || orientation == ImageOrientation::RightMirrored;
}

unsigned char channel(float value) {
    return static_cast<unsigned char>(std::min(255.0f, std::max(0.0f, value + 0.5f)));
}

} // namespace

void reducedPhotoSize(int width, int height, int maxSide, int& reducedWidth, int& reducedHeight) {
    const int longest = std::max(width, height);
    if (maxSide <= 0 || longest <= maxSide) {
        reducedWidth = width;
        reducedHeight = height;
        return;
    }
    const double factor = static_cast<double>(maxSide) / longest;
    reducedWidth = std::max(1, std::min(maxSide, static_cast<int>(std::lround(width * factor))));
    reducedHeight = std::max(1, std::min(maxSide, static_cast<int>(std::lround(height * factor))));
}

PhotoImage uprightPhoto(const PhotoImage& image, ImageOrientation orientation, int maxSide) {
    if (image.empty())
        return image;
    PhotoImage upright;
    PhotoRowSink sink(image.width, image.height, maxSide, orientation, upright);
    for (int y = 0; y < image.height; ++y)
        sink.addRow(&image.rgba[size_t(y) * image.width * 4]);
    return upright;
}

PhotoRowSink::PhotoRowSink(int width, int height, int maxSide, ImageOrientation orientation,
                           PhotoImage& image)
    : m_width(width), m_height(height), m_orientation(orientation), m_image(image) {
    reducedPhotoSize(width, height, maxSide, m_reducedWidth, m_reducedHeight);
    m_reduces = m_reducedWidth != width || m_reducedHeight != height;
    const bool turned = isTurned(orientation);
    m_image.width = turned ? m_reducedHeight : m_reducedWidth;
    m_image.height = turned ? m_reducedWidth : m_reducedHeight;
    allocatePhotoPixels(m_image);
    if (m_reduces) {
        m_columns = shares(width, m_reducedWidth);
        m_rows = shares(height, m_reducedHeight);
        // One pixel more than the row: a source pixel's second share, when it has none, lands there.
        m_rowSums.assign(size_t(m_reducedWidth + 1) * s_sums, 0.0f);
        m_current.assign(m_rowSums.size(), 0.0f);
        m_next.assign(m_rowSums.size(), 0.0f);
        m_averaged.resize(size_t(m_reducedWidth) * 4);
        m_areaInverse = static_cast<float>(static_cast<double>(m_reducedWidth) * m_reducedHeight /
                                           (static_cast<double>(width) * height));
    }
    if (turned && m_reducedWidth > 1)
        m_band.resize(size_t(s_bandRows) * m_reducedWidth * 4);
}

std::vector<PhotoRowSink::Share> PhotoRowSink::shares(int sourceLength, int reducedLength) {
    // Source pixel i covers [i * reduced, (i + 1) * reduced) and reduced pixel j covers
    // [j * source, (j + 1) * source), in whole units: the overlaps are exact.
    std::vector<Share> result(static_cast<size_t>(sourceLength));
    const long long source = sourceLength, reduced = reducedLength;
    for (long long i = 0; i < source; ++i) {
        Share& share = result[static_cast<size_t>(i)];
        const long long begin = i * reduced, end = begin + reduced;
        share.first = static_cast<int>(begin / source);
        const long long boundary = std::min(end, (share.first + 1) * source);
        share.firstWeight = static_cast<float>(boundary - begin) / static_cast<float>(reduced);
        share.secondWeight = static_cast<float>(end - boundary) / static_cast<float>(reduced);
    }
    return result;
}

std::vector<int> PhotoRowSink::nearestSources(int sourceLength, int reducedLength) {
    std::vector<int> result(static_cast<size_t>(sourceLength), -1);
    for (long long j = 0; j < reducedLength; ++j) {
        const long long source = (2 * j + 1) * sourceLength / (2LL * reducedLength);
        result[static_cast<size_t>(std::min<long long>(source, sourceLength - 1))] = static_cast<int>(j);
    }
    return result;
}

size_t PhotoRowSink::uprightOffset(int x, int y) const {
    const int w = m_reducedWidth, h = m_reducedHeight;
    int ux = x, uy = y; // where the stored pixel (x, y) is shown
    switch (m_orientation) {
    case ImageOrientation::Up:
        break;
    case ImageOrientation::UpMirrored:
        ux = w - 1 - x;
        break;
    case ImageOrientation::Down:
        ux = w - 1 - x;
        uy = h - 1 - y;
        break;
    case ImageOrientation::DownMirrored:
        uy = h - 1 - y;
        break;
    case ImageOrientation::LeftMirrored:
        ux = y;
        uy = x;
        break;
    case ImageOrientation::Right:
        ux = h - 1 - y;
        uy = x;
        break;
    case ImageOrientation::RightMirrored:
        ux = h - 1 - y;
        uy = w - 1 - x;
        break;
    case ImageOrientation::Left:
        ux = y;
        uy = w - 1 - x;
        break;
    }
    return (size_t(uy) * m_image.width + ux) * 4;
}

void PhotoRowSink::putRow(int y, const unsigned char* rgba) {
    if (!m_band.empty()) {
        // Rows come in order: kept in the band until it is full or the last has come.
        if (m_bandRowsIn == 0)
            m_bandStart = y;
        std::memcpy(&m_band[size_t(m_bandRowsIn) * m_reducedWidth * 4], rgba, size_t(m_reducedWidth) * 4);
        if (++m_bandRowsIn == s_bandRows || y + 1 == m_reducedHeight)
            flushBand();
        return;
    }
    // The row's pixels land evenly spaced: one step along a row or a column of the upright image.
    unsigned char* first = &m_image.rgba[uprightOffset(0, y)];
    const std::ptrdiff_t step = m_reducedWidth > 1 ? static_cast<std::ptrdiff_t>(uprightOffset(1, y)) -
                                                         static_cast<std::ptrdiff_t>(uprightOffset(0, y))
                                                   : 0;
    if (step == 4) {
        std::memcpy(first, rgba, size_t(m_reducedWidth) * 4);
        return;
    }
    for (int x = 0; x < m_reducedWidth; ++x)
        std::memcpy(first + x * step, rgba + size_t(x) * 4, 4);
}

void PhotoRowSink::flushBand() {
    // Column x of the band's rows lands as a run of adjacent pixels of one upright row.
    const std::ptrdiff_t step = m_bandRowsIn > 1
                                    ? static_cast<std::ptrdiff_t>(uprightOffset(0, m_bandStart + 1)) -
                                          static_cast<std::ptrdiff_t>(uprightOffset(0, m_bandStart))
                                    : 0;
    const std::ptrdiff_t columnStep = static_cast<std::ptrdiff_t>(uprightOffset(1, m_bandStart)) -
                                      static_cast<std::ptrdiff_t>(uprightOffset(0, m_bandStart));
    const size_t bandStride = size_t(m_reducedWidth) * 4;
    unsigned char* const start = &m_image.rgba[uprightOffset(0, m_bandStart)];
    for (int x = 0; x < m_reducedWidth; ++x) {
        unsigned char* first = start + x * columnStep;
        const unsigned char* source = &m_band[size_t(x) * 4];
        for (int row = 0; row < m_bandRowsIn; ++row)
            std::memcpy(first + row * step, source + row * bandStride, 4);
    }
    m_bandRowsIn = 0;
}

void PhotoRowSink::addRow(const unsigned char* rgba) {
    if (complete())
        return;
    const int y = m_rowsIn++;
    if (!m_reduces) {
        putRow(y, rgba);
        return;
    }
    std::fill(m_rowSums.begin(), m_rowSums.end(), 0.0f);
    float* rowSums = m_rowSums.data();
    const Share* columns = m_columns.data();
    for (int x = 0; x < m_width; ++x) {
        const unsigned char* pixel = rgba + size_t(x) * 4;
        const float alpha = pixel[3];
        const FourSums values = FourSums{float(pixel[0]), float(pixel[1]), float(pixel[2]), 1.0f} * alpha;
        const Share& share = columns[x];
        float* sums = rowSums + size_t(share.first) * s_sums;
        storeSums(sums, loadSums(sums) + values * share.firstWeight);
        storeSums(sums + s_sums, loadSums(sums + s_sums) + values * share.secondWeight);
    }
    const Share& share = m_rows[static_cast<size_t>(y)];
    for (size_t i = 0; i < m_rowSums.size(); ++i)
        m_current[i] += m_rowSums[i] * share.firstWeight;
    if (share.secondWeight > 0) {
        for (size_t i = 0; i < m_rowSums.size(); ++i)
            m_next[i] += m_rowSums[i] * share.secondWeight;
    }
    if (y + 1 == m_height || m_rows[static_cast<size_t>(y + 1)].first > share.first) {
        emitAveragedRow(share.first);
        m_current.swap(m_next);
        std::fill(m_next.begin(), m_next.end(), 0.0f);
    }
}

void PhotoRowSink::emitAveragedRow(int y) {
    for (int x = 0; x < m_reducedWidth; ++x) {
        const float* sums = &m_current[size_t(x) * s_sums];
        unsigned char* pixel = &m_averaged[size_t(x) * 4];
        if (sums[3] > 0) {
            const float unpremultiply = 1.0f / sums[3];
            pixel[0] = channel(sums[0] * unpremultiply);
            pixel[1] = channel(sums[1] * unpremultiply);
            pixel[2] = channel(sums[2] * unpremultiply);
            pixel[3] = channel(sums[3] * m_areaInverse);
        } else {
            std::memset(pixel, 0, 4);
        }
    }
    putRow(y, m_averaged.data());
}

void PhotoRowSink::placeSample(int x, int y, const unsigned char* rgba) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    if (!m_reduces) {
        std::memcpy(&m_image.rgba[uprightOffset(x, y)], rgba, 4);
        return;
    }
    if (m_sampleColumn.empty()) {
        m_sampleColumn = nearestSources(m_width, m_reducedWidth);
        m_sampleRow = nearestSources(m_height, m_reducedHeight);
    }
    const int reducedX = m_sampleColumn[static_cast<size_t>(x)];
    const int reducedY = m_sampleRow[static_cast<size_t>(y)];
    if (reducedX >= 0 && reducedY >= 0)
        std::memcpy(&m_image.rgba[uprightOffset(reducedX, reducedY)], rgba, 4);
}
