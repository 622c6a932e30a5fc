// The face-analysis client of the desktop: one HTTPS POST (plain HTTP only to this machine) per photo,
// with the key and secret in the form body, never in the address or a log line.
#ifndef ONETAP_PLATFORM_CURLFACECLIENT_H
#define ONETAP_PLATFORM_CURLFACECLIENT_H

#include <atomic>
#include <string>

#include <curl/curl.h>

#include "platform/PlatformServices.h"
#include "shell/Settings.h"

class CurlFaceClient final : public FaceAnalysisClient {
public:
    /**
     * timeoutSeconds <= 0 (or NaN) means the default (kDefaultFaceTimeoutSeconds); others are clamped to
     * kMinFaceTimeoutSeconds..kMaxFaceTimeoutSeconds.
     */
    CurlFaceClient(const std::string& endpoint, const std::string& apiKey, const std::string& apiSecret,
                   double timeoutSeconds);

    /** An endpoint, a key and a secret, and an endpoint isAllowedEndpoint accepts. */
    bool isEnabled() const override;
    /**
     * A multipart POST of "api_key", "api_secret", "mode" = "normal", "attribute" = "age,gender" and the
     * photo "img" (image/jpeg); peer and host are verified, redirects are not followed, a reply over
     * 4 MB or past the time-out is a failure, and so is every request once abandoned.
     */
    FaceDetectReply detect(const std::string& jpeg) override;
    /** A request in progress ends within about 50 ms; later ones fail at once. */
    void abandonRequests() override;

    /** https to any host, or http to the loopback host (127.0.0.1, localhost, [::1]) only. */
    static bool isAllowedEndpoint(const std::string& url);

private:
    /** Runs the transfer until it ends or the client is abandoned. */
    CURLcode perform(CURL* curl) const;

    std::string m_endpoint;
    std::string m_apiKey;
    std::string m_apiSecret;
    long m_timeoutMs;                     // for the connection and for the whole request
    std::atomic<bool> m_abandoned{false}; // set from the main thread, read by the workers
};

#endif
