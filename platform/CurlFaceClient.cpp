/*
 * Sends one photo to a face-analysis service as a multipart POST and returns the raw reply. The
 * constructor fixes the time-out, and the first client made sets libcurl up for the whole process.
 * detect answers at once when the client is abandoned or not enabled; otherwise it builds the form
 * and options and hands the easy handle to perform, which drives it through a multi handle in 50
 * ms slices. abandonRequests, the progress hook and the perform loop all share the atomic
 * m_abandoned, so setting it from another thread stops a request under way and every later one.
 */
#include "platform/CurlFaceClient.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>

#include <curl/curl.h>

namespace {

const size_t s_maxReplyBytes = 4 * 1024 * 1024;
// The longest a request waits before it looks at the abandon flag again.
const int s_abandonCheckMs = 50;

// The time-out as whole milliseconds, within the range the settings allow (so it always fits a long).
long timeoutMilliseconds(double seconds) {
    // A zero, negative or NaN value gives the default, and a value past the maximum gives the
    // maximum; a value inside the range, such as 2.5 s if the range holds it, becomes 2500 ms.
    const double clamped = std::isnan(seconds) || seconds <= 0
                               ? kDefaultFaceTimeoutSeconds
                               : std::clamp(seconds, kMinFaceTimeoutSeconds, kMaxFaceTimeoutSeconds);
    return std::lround(clamped * 1000);
}

// libcurl's progress hook: a non-zero answer aborts the transfer.
int abortWhenAbandoned(void* abandoned, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(abandoned)->load() ? 1 : 0;
}

size_t appendReply(char* data, size_t size, size_t count, void* user) {
    std::string* reply = static_cast<std::string*>(user);
    const size_t bytes = size * count;
    // Checking before appending keeps the body at or under s_maxReplyBytes; answering with fewer
    // bytes than were given makes libcurl end the transfer with a write error.
    if (reply->size() + bytes > s_maxReplyBytes)
        return 0; // too long: the transfer fails
    reply->append(data, bytes);
    return bytes;
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return text;
}

void addField(curl_mime* form, const char* name, const std::string& value) {
    curl_mimepart* part = curl_mime_addpart(form);
    curl_mime_name(part, name);
    curl_mime_data(part, value.data(), value.size());
}

} // namespace

CurlFaceClient::CurlFaceClient(const std::string& endpoint, const std::string& apiKey,
                               const std::string& apiSecret, double timeoutSeconds)
    : m_endpoint(endpoint), m_apiKey(apiKey), m_apiSecret(apiSecret),
      m_timeoutMs(timeoutMilliseconds(timeoutSeconds)) {
    static std::once_flag s_curlReady;
    std::call_once(s_curlReady, []() { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool CurlFaceClient::isEnabled() const {
    return !m_apiKey.empty() && !m_apiSecret.empty() && isAllowedEndpoint(m_endpoint);
}

bool CurlFaceClient::isAllowedEndpoint(const std::string& url) {
    const std::string lower = lowerCase(url);
    if (lower.compare(0, 8, "https://") == 0)
        return lower.size() > 8;
    if (lower.compare(0, 7, "http://") != 0)
        return false;
    const std::string authority = lower.substr(7, lower.find_first_of("/?#", 7) - 7);
    if (authority.find('@') != std::string::npos)
        return false;
    std::string host = authority;
    // A bracketed IPv6 host keeps its brackets, so it can match "[::1]". Without a closing
    // bracket, find gives npos, npos + 1 wraps to 0 and the host becomes empty, which is refused.
    // Otherwise the port after ':' is cut off.
    if (!host.empty() && host[0] == '[')
        host = host.substr(0, host.find(']') + 1);
    else
        host = host.substr(0, host.find(':'));
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

void CurlFaceClient::abandonRequests() {
    m_abandoned = true;
}

// NOTE: the multi interface waits in short slices, so an abandoned request ends within one slice
// even while the service is silent (the easy interface would sleep up to a second between checks).
CURLcode CurlFaceClient::perform(CURL* curl) const {
    CURLM* multi = curl_multi_init();
    if (!multi)
        return CURLE_OUT_OF_MEMORY;
    curl_multi_add_handle(multi, curl);
    // This stays the answer when the loop stops for abandonment before libcurl reports the
    // transfer done.
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    // running starts at 1, so the first pass runs unless the client is already abandoned;
    // curl_multi_poll waits at most s_abandonCheckMs, which bounds how long an abandon goes
    // unnoticed.
    for (int running = 1; running > 0 && !m_abandoned;) {
        if (curl_multi_perform(multi, &running) != CURLM_OK ||
            (running > 0 && curl_multi_poll(multi, NULL, 0, s_abandonCheckMs, NULL) != CURLM_OK)) {
            result = CURLE_FAILED_INIT;
            break;
        }
        int queued = 0;
        // Drains every queued message; the transfer's own result comes from the CURLMSG_DONE
        // entry.
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE)
                result = message->data.result;
        }
    }
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    // Abandonment wins over any result, so a transfer that finished in the same slice is still
    // reported as aborted.
    return m_abandoned ? CURLE_ABORTED_BY_CALLBACK : result;
}

FaceDetectReply CurlFaceClient::detect(const std::string& jpeg) {
    FaceDetectReply reply;
    if (m_abandoned) {
        reply.error = "abandoned (the game is quitting)";
        return reply;
    }
    if (!isEnabled()) {
        reply.error = "the face analysis is not set up";
        return reply;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        reply.error = "no HTTP client";
        return reply;
    }
    // The form is freed only at the end of detect, because libcurl reads it during the transfer.
    curl_mime* form = curl_mime_init(curl);
    addField(form, "api_key", m_apiKey);
    addField(form, "api_secret", m_apiSecret);
    addField(form, "mode", "normal");
    addField(form, "attribute", "age,gender");
    curl_mimepart* image = curl_mime_addpart(form);
    curl_mime_name(image, "img");
    curl_mime_filename(image, "photo.jpg");
    curl_mime_type(image, "image/jpeg");
    curl_mime_data(image, jpeg.data(), jpeg.size());

    curl_easy_setopt(curl, CURLOPT_URL, m_endpoint.c_str());
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, form);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, m_timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, m_timeoutMs);
    // Keeps libcurl from using signals for its time-outs, which matters when detect runs on worker
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &appendReply);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    // libcurl calls the progress hook only while NOPROGRESS is off; the hook gets the address of
    // m_abandoned and aborts once it reads true.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &abortWhenAbandoned);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &m_abandoned);

    const CURLcode result = perform(curl);
    // delivered only means a reply came back; the HTTP status, which may be an error status, is
    // left for the caller to judge.
    if (result == CURLE_OK) {
        reply.delivered = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.httpStatus);
    } else {
        reply.error = m_abandoned ? "abandoned (the game is quitting)" : curl_easy_strerror(result);
        // A failed transfer may have left part of a reply in the body, so it is cleared.
        reply.body.clear();
    }
    curl_mime_free(form);
    curl_easy_cleanup(curl);
    return reply;
}
