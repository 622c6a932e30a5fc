// The outcome of one CCHttpRequest, handed to the request's callback on the main thread.
#ifndef ONETAP_ENGINE_EXTENSIONS_NETWORK_HTTPRESPONSE_H
#define ONETAP_ENGINE_EXTENSIONS_NETWORK_HTTPRESPONSE_H

#include <string>
#include <utility>
#include <vector>

#include "extensions/network/HttpRequest.h"

NS_CC_EXT_BEGIN

/**
 * Made by the client when a request finishes. It retains its request; the client releases the
 * response after the callback returns (retain it to keep it longer).
 */
class CCHttpResponse : public CCObject {
public:
    /** Retains request (may be NULL). */
    explicit CCHttpResponse(CCHttpRequest* request);
    virtual ~CCHttpResponse();

    /** The request this answers. */
    CCHttpRequest* getHttpRequest() const { return m_pHttpRequest; }

    /** True only when the transfer completed and the server answered 200. */
    bool isSucceed() const { return m_bSucceed; }
    void setSucceed(bool succeed) { m_bSucceed = succeed; }

    /** Body bytes exactly as received: no terminating NUL is added. */
    std::vector<char>* getResponseData() { return &m_responseData; }
    void setResponseData(const std::vector<char>* data) { m_responseData = *data; }
    /** Takes the body over without copying it. */
    void setResponseData(std::vector<char>&& data) { m_responseData = std::move(data); }

    /** Raw header lines as received (status line included). */
    std::vector<char>* getResponseHeader() { return &m_responseHeader; }
    void setResponseHeader(const std::vector<char>* header) { m_responseHeader = *header; }
    void setResponseHeader(std::vector<char>&& header) { m_responseHeader = std::move(header); }

    /** The HTTP status code, or -1 when the transfer failed before any reply arrived. */
    int getResponseCode() const { return m_nResponseCode; }
    void setResponseCode(int code) { m_nResponseCode = code; }

    /** Why the request did not succeed; "" on success. Never NULL. */
    const char* getErrorBuffer() const { return m_errorBuffer.c_str(); }
    void setErrorBuffer(const char* text) { m_errorBuffer = text ? text : ""; }

protected:
    CCHttpRequest* m_pHttpRequest;      // retained
    bool m_bSucceed;                    // transfer done and code 200
    std::vector<char> m_responseData;   // body
    std::vector<char> m_responseHeader; // header lines
    int m_nResponseCode;                // HTTP code or -1
    std::string m_errorBuffer;          // failure description
};

NS_CC_EXT_END

#endif
