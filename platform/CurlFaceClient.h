// The face-analysis client of the desktop: one HTTPS POST (plain HTTP only to this machine) per photo,
// with the key and secret in the form body, never in the address or a log line.
#ifndef ONETAP_PLATFORM_CURLFACECLIENT_H
#define ONETAP_PLATFORM_CURLFACECLIENT_H

#include <string>

#include "platform/PlatformServices.h"
#include "shell/Settings.h"

class CurlFaceClient final : public FaceAnalysisClient {
public:
    /** timeoutSeconds <= 0 means the default (kDefaultFaceTimeoutSeconds). */
    CurlFaceClient(const std::string& endpoint, const std::string& apiKey, const std::string& apiSecret,
                   double timeoutSeconds);

    /** An endpoint, a key and a secret, and an endpoint isAllowedEndpoint accepts. */
    bool isEnabled() const override;
    /**
     * A multipart POST of "api_key", "api_secret", "mode" = "normal", "attribute" = "age,gender" and the
     * photo "img" (image/jpeg); peer and host are verified, redirects are not followed, a reply over
     * 4 MB or past the time-out is a failure.
     */
    FaceDetectReply detect(const std::string& jpeg) override;

    /** https to any host, or http to the loopback host (127.0.0.1, localhost, [::1]) only. */
    static bool isAllowedEndpoint(const std::string& url);

private:
    std::string m_endpoint;
    std::string m_apiKey;
    std::string m_apiSecret;
    double m_timeoutSeconds;
};

#endif
