// A photo built row by row as a decoder gives its rows: reduced to a working size by area averaging and
// turned upright on the way, so the decoded picture is never held at full size.
#ifndef ONETAP_PLATFORM_PHOTOROWS_H
#define ONETAP_PLATFORM_PHOTOROWS_H

#include <vector>

#include "platform/PhotoImage.h"

/** The size width x height takes with its longer side brought down to maxSide (rounded, at least 1). */
void reducedPhotoSize(int width, int height, int maxSide, int& reducedWidth, int& reducedHeight);

/**
 * The image turned as orientation says and, when its longer side is over maxSide (0: never), reduced to
 * it: an image in memory through the same rows a decoder gives.
 */
PhotoImage uprightPhoto(const PhotoImage& image, ImageOrientation orientation, int maxSide);

class PhotoRowSink {
public:
    /**
     * Rows of a width x height picture (RGBA, top row first) go into image: reduced so that its longer
     * side is at most maxSide (0: never reduced) and turned as orientation says. A picture that needs no
     * reduction keeps its exact pixels.
     */
    PhotoRowSink(int width, int height, int maxSide, ImageOrientation orientation, PhotoImage& image);

    /** The next row, width RGBA pixels. Rows past the last are ignored. */
    void addRow(const unsigned char* rgba);
    /** True once every row is in. */
    bool complete() const { return m_rowsIn >= m_height; }

    /**
     * For pixels that come out of order (an interlaced PNG's passes): the pixel at (x, y) is kept when it
     * is the one nearest the centre of a reduced pixel, and dropped otherwise.
     */
    void placeSample(int x, int y, const unsigned char* rgba);

private:
    /** Where the reduced pixel (x, y) lands once turned: its byte offset in the image. */
    size_t uprightOffset(int x, int y) const;
    /** Writes reduced row y (reduced width RGBA pixels) where it lands once turned. */
    void putRow(int y, const unsigned char* rgba);
    /** The averaged row of the accumulator, out as reduced row y. */
    void emitAveragedRow(int y);
    /** Writes the band's rows where they land once turned. */
    void flushBand();

    // One source pixel's share of at most two reduced pixels along one side.
    struct Share {
        int first = 0;          // reduced index it falls in first
        float firstWeight = 0;  // its share there
        float secondWeight = 0; // its share of first + 1
    };
    static std::vector<Share> shares(int sourceLength, int reducedLength);
    static std::vector<int> nearestSources(int sourceLength, int reducedLength);

    int m_width;
    int m_height;
    int m_reducedWidth;
    int m_reducedHeight;
    ImageOrientation m_orientation;
    PhotoImage& m_image;
    int m_rowsIn = 0;
    bool m_reduces = false;
    std::vector<Share> m_columns;          // by source column
    std::vector<Share> m_rows;             // by source row
    std::vector<float> m_rowSums;          // one source row's weighted sums per reduced pixel
    std::vector<float> m_current;          // sums of the reduced row being made (r*a, g*a, b*a, a)
    std::vector<float> m_next;             // what spills into the row after it
    std::vector<unsigned char> m_averaged; // the reduced row made of m_current
    std::vector<int> m_sampleColumn;       // by source column: the reduced column it is nearest to, or -1
    std::vector<int> m_sampleRow;          // by source row: the reduced row it is nearest to, or -1
    float m_areaInverse = 1;               // 1 / the source pixels' weight in one reduced pixel
    std::vector<unsigned char> m_band;     // a turned photo's reduced rows waiting to be written
    int m_bandStart = 0;                   // the reduced row the band starts at
    int m_bandRowsIn = 0;                  // rows in the band
};

#endif
