/*
 * Parses the face-analysis service's JSON reply into MyFaceResult entries. It tells apart a body
 * that is not a JSON object, an object with no faces and one with faces, and it reaches nested
 * values by key paths through valueAt.
 */
#include "platform/FaceReply.h"

#include <cmath>
#include <climits>
#include <initializer_list>

#include "shell/JsonText.h"

namespace {

// The value at the path of object keys, or NULL when any step is missing or not an object.
const rapidjson::Value* valueAt(const rapidjson::Value& root, std::initializer_list<const char*> path) {
    const rapidjson::Value* value = &root;
    for (const char* key : path) {
        // A step into a non-object (an array, a number, null) ends the walk with NULL, as a
        // missing key does.
        if (!value->IsObject())
            return NULL;
        const auto member = value->FindMember(key);
        if (member == value->MemberEnd())
            return NULL;
        value = &member->value;
    }
    return value;
}

double numberAt(const rapidjson::Value& root, std::initializer_list<const char*> path) {
    const rapidjson::Value* value = valueAt(root, path);
    // GetDouble also reads integer values, so 30 and 30.0 give the same.
    return value && value->IsNumber() ? value->GetDouble() : 0;
}

// Truncated toward zero; 0 for a value no int holds.
int wholeNumber(double value) {
    // The bounds are strict: 27.9 gives 27 and -3.5 gives -3, while NaN or 1e10 give 0.
    return std::isfinite(value) && value > INT_MIN && value < INT_MAX ? static_cast<int>(value) : 0;
}

} // namespace

FaceReplyKind parseFaceReply(const char* body, size_t length, std::vector<MyFaceResult>& faces) {
    faces.clear();
    if (!body)
        return FaceReplyKind::NotAReply;
    rapidjson::Document document;
    if (!parseOutsideJson(document, body, length) || !document.IsObject())
        return FaceReplyKind::NotAReply;
    const rapidjson::Value* list = valueAt(document, {"face"});
    if (!list || !list->IsArray() || list->Empty())
        return FaceReplyKind::NoFace;
    for (const rapidjson::Value& face : list->GetArray()) {
        // Faces past kMaxFaceResults are ignored.
        if (faces.size() == kMaxFaceResults)
            break;
        // A face entry that is not an object still yields a result, with every number 0 and not
        // male.
        const rapidjson::Value* gender = valueAt(face, {"attribute", "gender", "value"});
        const bool male = gender && gender->IsString() && gender->GetStringLength() == 4;
        faces.emplace_back(static_cast<float>(numberAt(face, {"position", "width"})),
                           static_cast<float>(numberAt(face, {"position", "height"})),
                           static_cast<float>(numberAt(face, {"position", "center", "x"})),
                           static_cast<float>(numberAt(face, {"position", "center", "y"})), male ? 1 : 0,
                           wholeNumber(numberAt(face, {"attribute", "age", "value"})));
    }
    return FaceReplyKind::Faces;
}
