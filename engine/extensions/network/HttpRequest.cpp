/*
 * Keeps the request's copied body and its retained callback target, which is released when the
 * request dies.
 */
#include "extensions/network/HttpRequest.h"

NS_CC_EXT_BEGIN

CCHttpRequest::CCHttpRequest()
    : m_eRequestType(kHttpUnkown), m_pTarget(NULL), m_pSelector(NULL), m_pUserData(NULL),
      m_uMaxResponseSize(kDefaultMaxResponseSize) {}

CCHttpRequest::~CCHttpRequest() {
    CC_SAFE_RELEASE(m_pTarget);
}

// A NULL buffer empties the body whatever len says.
void CCHttpRequest::setRequestData(const char* buffer, unsigned int len) {
    if (buffer) {
        m_requestData.assign(buffer, buffer + len);
    } else {
        m_requestData.clear();
    }
}

// Retaining before releasing keeps a target that is passed twice alive.
void CCHttpRequest::setResponseCallback(CCObject* target, SEL_HttpResponse selector) {
    CC_SAFE_RETAIN(target);
    CC_SAFE_RELEASE(m_pTarget);
    m_pTarget = target;
    m_pSelector = selector;
}

NS_CC_EXT_END
