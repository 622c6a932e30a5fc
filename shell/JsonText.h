// Reading JSON that comes from outside the game (a server's reply, the settings file): parsed without
// recursion and with a bound on nesting, so no document can exhaust the stack or fill memory with
// empty levels.
#ifndef ONETAP_SHELL_JSONTEXT_H
#define ONETAP_SHELL_JSONTEXT_H

#include <cstddef>
#include <string>

#include <rapidjson/document.h>

/** The deepest nesting of arrays and objects accepted; our documents need four levels. */
constexpr unsigned kMaxJsonDepth = 64;

/**
 * Parses length bytes of text (not NUL-terminated) into document. True when the text is one valid JSON
 * value nested at most kMaxJsonDepth deep; otherwise false, document is null and fault (when given)
 * says what is wrong and at which byte, without quoting the text (it may hold a secret).
 */
bool parseOutsideJson(rapidjson::Document& document, const char* text, size_t length,
                      std::string* fault = nullptr);

#endif
