/*
 * Holds its request for its whole life: retained on construction, released on destruction, and
 * NULL is allowed.
 */
#include "extensions/network/HttpResponse.h"

NS_CC_EXT_BEGIN

CCHttpResponse::CCHttpResponse(CCHttpRequest* request)
    : m_pHttpRequest(request), m_bSucceed(false), m_nResponseCode(-1) {
    CC_SAFE_RETAIN(m_pHttpRequest);
}

CCHttpResponse::~CCHttpResponse() {
    CC_SAFE_RELEASE(m_pHttpRequest);
}

NS_CC_EXT_END
