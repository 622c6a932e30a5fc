#include "platform/PhotoRows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

const int s_sums = 5; // per reduced pixel: red, green and blue times alpha, alpha, weight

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
    m_image.rgba.resize(size_t(m_reducedWidth) * m_reducedHeight * 4);
    if (m_reduces) {
        m_columns = shares(width, m_reducedWidth);
        m_rows = shares(height, m_reducedHeight);
        m_rowSums.assign(size_t(m_reducedWidth) * s_sums, 0.0f);
        m_current.assign(m_rowSums.size(), 0.0f);
        m_next.assign(m_rowSums.size(), 0.0f);
        m_averaged.resize(size_t(m_reducedWidth) * 4);
    }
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

void PhotoRowSink::addRow(const unsigned char* rgba) {
    if (complete())
        return;
    const int y = m_rowsIn++;
    if (!m_reduces) {
        putRow(y, rgba);
        return;
    }
    std::fill(m_rowSums.begin(), m_rowSums.end(), 0.0f);
    for (int x = 0; x < m_width; ++x) {
        const unsigned char* pixel = rgba + size_t(x) * 4;
        const float alpha = pixel[3];
        const float values[s_sums] = {pixel[0] * alpha, pixel[1] * alpha, pixel[2] * alpha, alpha, 1.0f};
        const Share& share = m_columns[static_cast<size_t>(x)];
        float* sums = &m_rowSums[size_t(share.first) * s_sums];
        for (int i = 0; i < s_sums; ++i)
            sums[i] += values[i] * share.firstWeight;
        if (share.secondWeight > 0) {
            for (int i = 0; i < s_sums; ++i)
                sums[s_sums + i] += values[i] * share.secondWeight;
        }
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
            pixel[0] = channel(sums[0] / sums[3]);
            pixel[1] = channel(sums[1] / sums[3]);
            pixel[2] = channel(sums[2] / sums[3]);
            pixel[3] = channel(sums[3] / sums[4]);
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
