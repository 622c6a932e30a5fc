// The faces of the last photo analysis and the flags the face-age game polls, shared between the
// platform (which writes them on the main thread when an analysis ends) and the game (which reads and
// consumes them on the main thread).
#ifndef ONETAP_SHELL_FACERESULTS_H
#define ONETAP_SHELL_FACERESULTS_H

#include <cstddef>
#include <memory>
#include <vector>

/** One face of an analysis: its box and centre in percent of the photo, the male flag and the age. */
struct MyFaceResult {
    MyFaceResult(float width, float height, float centerX, float centerY, int isMale, int age)
        : m_width(width), m_height(height), m_centerX(centerX), m_centerY(centerY), m_isMale(isMale),
          m_age(age) {}

    float m_width;   // box width, percent of the photo's width
    float m_height;  // box height, percent of the photo's height
    float m_centerX; // box centre from the photo's left edge, percent of its width
    float m_centerY; // box centre from the photo's top edge, percent of its height
    int m_isMale;    // 1 for a male face, 0 otherwise
    int m_age;       // estimated age in years
};

/** The most faces one analysis keeps and the game draws (the first ones in reply order). */
constexpr size_t kMaxFaceResults = 100;

/**
 * The faces of the last analysis that found any, in reply order; the list owns them. An analysis that
 * finds faces replaces the whole list; a failed or empty one leaves it. The game empties it once drawn.
 */
extern std::vector<std::unique_ptr<MyFaceResult>> g_faceResults;
/** 1 after an analysis that found faces (new results wait to be drawn), 0 after a failed one. */
extern int g_faceResultReady;
/** 1 after a failed analysis (request failure or no face), 0 after one that found faces. */
extern int g_faceDetectFailed;
/** 1 when the asked-for photo source is unavailable or a picked photo could not be placed; 0 when the
 * picker is presented. The game leaves its waiting display when it sees 1. */
extern int g_photoPickerFailed;

/** The persisted integer key of the number of faces the last successful analysis found. */
extern const char* const g_keyFaceCount;

#endif
