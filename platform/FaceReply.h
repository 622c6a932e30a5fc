// Reading the face-analysis service's reply.
#ifndef ONETAP_PLATFORM_FACEREPLY_H
#define ONETAP_PLATFORM_FACEREPLY_H

#include <cstddef>
#include <vector>

#include "shell/FaceResults.h"

/** What a reply body holds. */
enum class FaceReplyKind {
    Faces,    // at least one face
    NoFace,   // the service's JSON object, with no non-empty "face" array
    NotAReply // not a JSON object: no answer of the service's
};

/**
 * The faces of a reply body (length bytes, not NUL-terminated), in order, at most kMaxFaceResults: each
 * "face" entry's "position" -> "width", "height", "center" -> "x", "y" as floats, "attribute" -> "age" ->
 * "value" as an integer (truncated), male when "attribute" -> "gender" -> "value" is a text of exactly four
 * characters; a missing or non-numeric number reads 0. No faces when the body is not a JSON object
 * (nesting deeper than kMaxJsonDepth counts as not JSON) or has no non-empty "face" array.
 */
FaceReplyKind parseFaceReply(const char* body, size_t length, std::vector<MyFaceResult>& faces);

#endif
