/*
 * Parses outside JSON with rapidjson's iterative reader, through a handler that forwards every
 * event to the document but refuses to open a container past kMaxJsonDepth. parseOutsideJson runs
 * the reader inside Document::Populate, so a value is assigned only when the whole parse succeeds.
 * A failure becomes a null document and a message naming the cause and the byte offset.
 */
#include "shell/JsonText.h"

#include <rapidjson/error/en.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace {

// Hands every parse event on to the document, refusing to open a level past the bound.
class DepthBoundHandler {
public:
    explicit DepthBoundHandler(rapidjson::Document& document) : m_document(document) {}

    bool Null() { return m_document.Null(); }
    bool Bool(bool value) { return m_document.Bool(value); }
    bool Int(int value) { return m_document.Int(value); }
    bool Uint(unsigned value) { return m_document.Uint(value); }
    bool Int64(int64_t value) { return m_document.Int64(value); }
    bool Uint64(uint64_t value) { return m_document.Uint64(value); }
    bool Double(double value) { return m_document.Double(value); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
        return m_document.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return m_document.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) {
        return m_document.Key(text, length, copy);
    }
    bool StartObject() { return enter() && m_document.StartObject(); }
    // Only reached for containers that enter() admitted, so the count never drops below zero.
    bool EndObject(rapidjson::SizeType members) {
        --m_depth;
        return m_document.EndObject(members);
    }
    bool StartArray() { return enter() && m_document.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --m_depth;
        return m_document.EndArray(elements);
    }

    bool tooDeep() const { return m_tooDeep; }

private:
    // Refuses the 65th open level. With kMaxJsonDepth at 64, m_depth is 64 after 64 opens, so the
    // next StartObject or StartArray sets m_tooDeep and returns false, which stops the reader with
    // a termination error.
    bool enter() {
        if (m_depth >= kMaxJsonDepth) {
            m_tooDeep = true;
            return false;
        }
        ++m_depth;
        return true;
    }

    rapidjson::Document& m_document;
    unsigned m_depth = 0;
    bool m_tooDeep = false;
};

} // namespace

bool parseOutsideJson(rapidjson::Document& document, const char* text, size_t length, std::string* fault) {
    // Populate assigns the document only when the generator succeeds, so it is cleared here and
    // again after a failure, leaving no earlier value behind.
    document.SetNull();
    rapidjson::ParseResult result;
    bool tooDeep = false;
    // NOTE: the iterative reader keeps its levels on the heap; the bound keeps that small too.
    auto generate = [&](rapidjson::Document& target) {
        rapidjson::MemoryStream bytes(text ? text : "", text ? length : 0);
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(bytes);
        DepthBoundHandler handler(target);
        rapidjson::Reader reader;
        result = reader.Parse<rapidjson::kParseIterativeFlag>(input, handler);
        tooDeep = handler.tooDeep();
        return !result.IsError();
    };
    document.Populate(generate);
    if (!result.IsError())
        return true;
    document.SetNull();
    // A refused level reaches the result only as a termination error, so the depth flag picks the
    // message instead.
    if (fault) {
        *fault = tooDeep ? "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"
                         : rapidjson::GetParseError_En(result.Code());
        *fault += " at byte " + std::to_string(result.Offset());
    }
    return false;
}
