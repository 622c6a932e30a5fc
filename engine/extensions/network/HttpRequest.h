// One HTTP request for CCHttpClient: address, method, body, headers, tag and the reply callback.
#ifndef ONETAP_ENGINE_EXTENSIONS_NETWORK_HTTPREQUEST_H
#define ONETAP_ENGINE_EXTENSIONS_NETWORK_HTTPREQUEST_H

#include <cstddef>
#include <string>
#include <vector>

#include "base/CCObject.h"
#include "extensions/ExtensionMacros.h"

NS_CC_EXT_BEGIN

class CCHttpClient;
class CCHttpResponse;

/** The reply callback: target->sel(client, response), called on the main thread. */
typedef void (CCObject::*SEL_HttpResponse)(CCHttpClient* client, CCHttpResponse* response);
#define httpresponse_selector(_SELECTOR) (cocos2d::extension::SEL_HttpResponse)(&_SELECTOR)

/**
 * A request to hand to CCHttpClient::send. Made with new (count 1); the client retains it until the
 * reply has been delivered, so the caller may release it right after send().
 * The worker thread reads it while it runs: do not change a request after sending it.
 */
class CCHttpRequest : public CCObject {
public:
    typedef enum {
        kHttpGet,
        kHttpPost,
        kHttpPut,
        kHttpDelete,
        kHttpUnkown,
    } HttpRequestType;

    CCHttpRequest();
    virtual ~CCHttpRequest();

    /** Method; the default is kHttpUnkown, which the client sends as a GET. */
    void setRequestType(HttpRequestType type) { m_eRequestType = type; }
    HttpRequestType getRequestType() const { return m_eRequestType; }

    /** Full URL, e.g. "http://host/path?query". The string is copied. */
    void setUrl(const char* url) { m_sUrl = url ? url : ""; }
    const char* getUrl() const { return m_sUrl.c_str(); }

    /** Body bytes for POST and PUT (copied; may hold NULs). */
    void setRequestData(const char* buffer, unsigned int len);
    char* getRequestData() { return m_requestData.empty() ? NULL : &m_requestData[0]; }
    int getRequestDataSize() const { return static_cast<int>(m_requestData.size()); }

    /** A label for the caller's own use; the string is copied. getTag() never returns NULL. */
    void setTag(const char* tag) { m_sTag = tag ? tag : ""; }
    const char* getTag() const { return m_sTag.c_str(); }

    /** Opaque pointer for the caller; the client never touches it. */
    void setUserData(void* userData) { m_pUserData = userData; }
    void* getUserData() const { return m_pUserData; }

    /**
     * Who hears the reply. The target is retained until the request dies (a NULL target or selector
     * means no callback). Setting a new callback releases the old target.
     */
    void setResponseCallback(CCObject* target, SEL_HttpResponse selector);
    CCObject* getTarget() const { return m_pTarget; }
    SEL_HttpResponse getSelector() const { return m_pSelector; }

    /**
     * Most body bytes the reply may bring (default kDefaultMaxResponseSize). The limit holds while
     * receiving: a longer body stops the transfer, and the request fails with a log line.
     */
    void setMaxResponseSize(size_t bytes) { m_uMaxResponseSize = bytes; }
    size_t getMaxResponseSize() const { return m_uMaxResponseSize; }
    static constexpr size_t kDefaultMaxResponseSize = 1024 * 1024;

    /** Extra header lines, each "Name: value". */
    void setHeaders(const std::vector<std::string>& headers) { m_headers = headers; }
    std::vector<std::string> getHeaders() const { return m_headers; }

protected:
    HttpRequestType m_eRequestType;     // method
    std::string m_sUrl;                 // address
    std::vector<char> m_requestData;    // body for POST/PUT
    std::string m_sTag;                 // caller's label
    CCObject* m_pTarget;                // callback target (retained)
    SEL_HttpResponse m_pSelector;       // callback
    void* m_pUserData;                  // caller's pointer
    std::vector<std::string> m_headers; // extra header lines
    size_t m_uMaxResponseSize;          // body bytes the reply may bring
};

NS_CC_EXT_END

#endif
