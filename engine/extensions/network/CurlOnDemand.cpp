// The libcurl functions the program calls, defined here and handed on to libcurl, which is loaded on
// the first call instead of being linked: curl and the TLS, Kerberos, LDAP and SSH libraries it
// brings cost a launch tens of milliseconds, and most launches make no request. A call to a curl
// function not listed here fails to link: add it to the list below.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <SDL.h>

#include <cstdarg>
#include <mutex>

#include "platform/OnDemandLibrary.h"

namespace {

// The shared library's file name with its major version, passed to loadLibraryOnDemand together
// with the "network" and "requests fail" strings.
const char* const s_libraryName = "libcurl.so.4";

// One list drives both the struct members and their lookup, so each name here gets a pointer and a
// lookup automatically; a wrapper under extern "C" below still has to be written by hand for it.
#define ONETAP_CURL_FUNCTIONS(F)                                                                             \
    F(curl_global_init)                                                                                      \
    F(curl_easy_init)                                                                                        \
    F(curl_easy_setopt)                                                                                      \
    F(curl_easy_perform)                                                                                     \
    F(curl_easy_getinfo)                                                                                     \
    F(curl_easy_cleanup)                                                                                     \
    F(curl_easy_strerror)                                                                                    \
    F(curl_free)                                                                                             \
    F(curl_slist_append)                                                                                     \
    F(curl_slist_free_all)                                                                                   \
    F(curl_mime_init)                                                                                        \
    F(curl_mime_addpart)                                                                                     \
    F(curl_mime_name)                                                                                        \
    F(curl_mime_data)                                                                                        \
    F(curl_mime_filename)                                                                                    \
    F(curl_mime_type)                                                                                        \
    F(curl_mime_free)                                                                                        \
    F(curl_multi_init)                                                                                       \
    F(curl_multi_add_handle)                                                                                 \
    F(curl_multi_remove_handle)                                                                              \
    F(curl_multi_perform)                                                                                    \
    F(curl_multi_poll)                                                                                       \
    F(curl_multi_wakeup)                                                                                     \
    F(curl_multi_info_read)                                                                                  \
    F(curl_multi_cleanup)                                                                                    \
    F(curl_url)                                                                                              \
    F(curl_url_set)                                                                                          \
    F(curl_url_get)                                                                                          \
    F(curl_url_cleanup)

// One function pointer per listed name, typed by decltype of the curl.h declaration, so each
// pointer has exactly the signature its wrapper below is called with.
struct CurlLibrary {
#define ONETAP_CURL_MEMBER(name) decltype(&::name) name;
    ONETAP_CURL_FUNCTIONS(ONETAP_CURL_MEMBER)
#undef ONETAP_CURL_MEMBER
};

// Returns whatever loadLibraryOnDemand returns; the lambda reports true only when every listed
// symbol was found in the opened library.
bool load(CurlLibrary* curl) {
    return cocos2d::loadLibraryOnDemand(s_libraryName, "network", "requests fail", [curl](void* library) {
        bool found = true;
#define ONETAP_CURL_FIND(name)                                                                               \
    curl->name = reinterpret_cast<decltype(&::name)>(SDL_LoadFunction(library, #name));                      \
    found = found && curl->name != nullptr;
        // Each lookup is assigned before found is tested, so every name is looked up even after
        // one is missing; one missing name still makes the whole library count as not loaded.
        ONETAP_CURL_FUNCTIONS(ONETAP_CURL_FIND)
#undef ONETAP_CURL_FIND
        return found;
    });
}

/** The loaded library (once, from whichever thread asks first), or NULL. */
const CurlLibrary* curlLibrary() {
    // Function-local statics: the struct and flag outlive every call and are shared by all
    // threads.
    static CurlLibrary s_library;
    static bool s_loaded = false;
    static std::once_flag s_once;
    // call_once lets only the first caller run load; concurrent callers wait for it, and a failed
    // load is never retried, so every later call returns NULL too.
    std::call_once(s_once, [] { s_loaded = load(&s_library); });
    return s_loaded ? &s_library : nullptr;
}

} // namespace

// Each function below hands its arguments to libcurl's, or fails as libcurl does when it cannot work.
extern "C" {

// When libcurl cannot be loaded, this and every wrapper returning CURLcode answer
// CURLE_FAILED_INIT.
CURLcode curl_global_init(long flags) {
    const CurlLibrary* curl = curlLibrary();
    return curl ? curl->curl_global_init(flags) : CURLE_FAILED_INIT;
}

// NULL here is the only handle callers get when libcurl is missing; the other wrappers then
// receive NULL handles.
CURL* curl_easy_init(void) {
    const CurlLibrary* curl = curlLibrary();
    return curl ? curl->curl_easy_init() : NULL;
}

// A variadic argument list cannot be forwarded as it is, so the single argument is read with its
// real type and passed on explicitly.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
    const CurlLibrary* curl = curlLibrary();
    if (!curl) {
        return CURLE_FAILED_INIT;
    }
    // The option's number tells the type of its one argument.
    va_list arguments;
    va_start(arguments, option);
    CURLcode result;
    // The CURLOPTTYPE bases ascend, so these comparisons pick the range the option number falls
    // in: CURLOPT_TIMEOUT is LONG + 13, below OBJECTPOINT (10000), so it is read as long;
    // CURLOPT_URL is 10002, so it is read as void*.
    if (option < CURLOPTTYPE_OBJECTPOINT) {
        // Callers must pass a long for these options (as 1L or static_cast<long>); an int would be
        // read with the wrong width.
        result = curl->curl_easy_setopt(handle, option, va_arg(arguments, long));
    } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
        result = curl->curl_easy_setopt(handle, option, va_arg(arguments, void*));
    } else if (option < CURLOPTTYPE_OFF_T) {
        // Callback options (write and header functions) are read as a generic function pointer and
        // handed on unchanged.
        result = curl->curl_easy_setopt(handle, option, va_arg(arguments, void (*)(void)));
    } else if (option < CURLOPTTYPE_BLOB) {
        // OFF_T options carry a curl_off_t, which can be wider than long.
        result = curl->curl_easy_setopt(handle, option, va_arg(arguments, curl_off_t));
    } else {
        // Everything at or above CURLOPTTYPE_BLOB is taken as a blob pointer.
        result = curl->curl_easy_setopt(handle, option, va_arg(arguments, struct curl_blob*));
    }
    va_end(arguments);
    return result;
}

CURLcode curl_easy_perform(CURL* handle) {
    const CurlLibrary* curl = curlLibrary();
    return curl ? curl->curl_easy_perform(handle) : CURLE_FAILED_INIT;
}

CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
    const CurlLibrary* curl = curlLibrary();
    if (!curl) {
        return CURLE_FAILED_INIT;
    }
    // Only the one result pointer is read; CURLINFO calls take no other argument.
    va_list arguments;
    va_start(arguments, info);
    void* out = va_arg(arguments, void*); // every CURLINFO takes a pointer to its result
    va_end(arguments);
    return curl->curl_easy_getinfo(handle, info, out);
}

// The void wrappers do nothing without the library; the handles they would free can only have come
// from it.
void curl_easy_cleanup(CURL* handle) {
    if (const CurlLibrary* curl = curlLibrary()) {
        curl->curl_easy_cleanup(handle);
    }
}

// The fallback text is a string literal, so it lives as long as the returned pointer is used.
const char* curl_easy_strerror(CURLcode code) {
    const CurlLibrary* curl = curlLibrary();
    return curl ? curl->curl_easy_strerror(code) : "libcurl is not available";
}

void curl_free(void* pointer) {
    if (const CurlLibrary* curl = curlLibrary()) {
        curl->curl_free(pointer);
    }
}

// NULL leaves the caller's list empty, so a caller that tests the list for NULL sets no headers.
struct curl_slist* curl_slist_append(struct curl_slist* list, const char* text) {
    const CurlLibrary* curl = curlLibrary();
    return curl ? curl->curl_slist_append(list, text) : NULL;
}

void curl_slist_free_all(struct curl_slist* list) {
    if (const CurlLibrary* curl = curlLibrary()) {
        curl->curl_slist_free_all(list);
    }
}

// The mime wrappers follow the same rule: NULL part or mime objects, CURLE_FAILED_INIT for the
// setters.
curl_mime* curl_mime_init(CURL* easy) {
    const CurlLibrary* curl = curlLibrary();
    return curl ? curl->curl_mime_init(easy) : NULL;
}

curl_mimepart* curl_mime_addpart(curl_mime* mime) {
    const CurlLibrary* curl = curlLibrary();
    return curl ? curl->curl_mime_addpart(mime) : NULL;
}

CURLcode curl_mime_name(curl_mimepart* part, const char* name) {
    const CurlLibrary* curl = curlLibrary();
    return curl ? curl->curl_mime_name(part, name) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_data(curl_mimepart* part, const char* data, size_t size) {
    const CurlLibrary* curl = curlLibrary();
    return curl ? curl->curl_mime_data(part, data, size) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_filename(curl_mimepart* part, const char* name) {
    const CurlLibrary* curl = curlLibrary();
    return curl ? curl->curl_mime_filename(part, name) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_type(curl_mimepart* part, const char* type) {
    const CurlLibrary* curl = curlLibrary();
    return curl ? curl->curl_mime_type(part, type) : CURLE_FAILED_INIT;
}

void curl_mime_free(curl_mime* mime) {
    if (const CurlLibrary* curl = curlLibrary()) {
        curl->curl_mime_free(mime);
    }
}

// The multi wrappers answer CURLM_INTERNAL_ERROR when libcurl is missing.
CURLM* curl_multi_init(void) {
    const CurlLibrary* curl = curlLibrary();
    return curl ? curl->curl_multi_init() : NULL;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* easy) {
    const CurlLibrary* curl = curlLibrary();
    return curl ? curl->curl_multi_add_handle(multi, easy) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* easy) {
    const CurlLibrary* curl = curlLibrary();
    return curl ? curl->curl_multi_remove_handle(multi, easy) : CURLM_INTERNAL_ERROR;
}

// Without the library, running is not written: a caller that starts it at 0 sees no transfers and
// leaves its loop.
CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    const CurlLibrary* curl = curlLibrary();
    return curl ? curl->curl_multi_perform(multi, running) : CURLM_INTERNAL_ERROR;
}

// ready is likewise left untouched on failure, and no waiting takes place.
CURLMcode curl_multi_poll(CURLM* multi, struct curl_waitfd* extra, unsigned int count, int timeoutMs,
                          int* ready) {
    const CurlLibrary* curl = curlLibrary();
    return curl ? curl->curl_multi_poll(multi, extra, count, timeoutMs, ready) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_wakeup(CURLM* multi) {
    const CurlLibrary* curl = curlLibrary();
    return curl ? curl->curl_multi_wakeup(multi) : CURLM_INTERNAL_ERROR;
}

// NULL ends a caller's message loop at once; left is not written.
CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
    const CurlLibrary* curl = curlLibrary();
    return curl ? curl->curl_multi_info_read(multi, left) : NULL;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
    const CurlLibrary* curl = curlLibrary();
    return curl ? curl->curl_multi_cleanup(multi) : CURLM_INTERNAL_ERROR;
}

// The URL parser wrappers return NULL and CURLUE_OUT_OF_MEMORY, the URL API's failure codes.
CURLU* curl_url(void) {
    const CurlLibrary* curl = curlLibrary();
    return curl ? curl->curl_url() : NULL;
}

CURLUcode curl_url_set(CURLU* url, CURLUPart part, const char* content, unsigned int flags) {
    const CurlLibrary* curl = curlLibrary();
    return curl ? curl->curl_url_set(url, part, content, flags) : CURLUE_OUT_OF_MEMORY;
}

// On failure content is not written, so a caller's NULL initial value stays NULL and can still be
// passed to curl_free.
CURLUcode curl_url_get(CURLU* url, CURLUPart part, char** content, unsigned int flags) {
    const CurlLibrary* curl = curlLibrary();
    return curl ? curl->curl_url_get(url, part, content, flags) : CURLUE_OUT_OF_MEMORY;
}

// Frees the parsed URL handle only when libcurl is loaded; without it no handle could have been
// made.
void curl_url_cleanup(CURLU* url) {
    if (const CurlLibrary* curl = curlLibrary()) {
        curl->curl_url_cleanup(url);
    }
}

} // extern "C"
