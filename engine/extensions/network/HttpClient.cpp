#include "extensions/network/HttpClient.h"

#include <curl/curl.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "nodes/CCDirector.h"
#include "nodes/CCScheduler.h"

NS_CC_EXT_BEGIN

namespace {

/** What the worker needs of a request, copied on the main thread when it is sent. */
struct HttpJob {
    CCHttpRequest* request; // retained by send(); only the main thread touches it
    CCHttpRequest::HttpRequestType type;
    std::string url;
    std::vector<char> body;
    std::vector<std::string> headers;
    int connectTimeout;      // seconds
    int readTimeout;         // seconds
    size_t maxResponseBytes; // body bytes the reply may bring
};

/** What the worker found, turned into a CCHttpResponse on the main thread. */
struct HttpOutcome {
    CCHttpRequest* request;
    bool succeeded;
    int responseCode;
    std::vector<char> data;
    std::vector<char> header;
    std::string error;
    bool refused = false; // stopped by a limit of the client (logged on delivery)
};

/** How often a running transfer looks at the stop flag when nothing else wakes it. */
const int s_pollSliceMs = 100;
/** Redirects a GET or DELETE follows at most, each to the same scheme and host. */
const int s_maxRedirects = 3;
/** Header bytes a reply may bring. */
const size_t s_maxHeaderBytes = 64 * 1024;

/** Where the received bytes of a body or a header go, up to a limit. */
struct BoundedSink {
    std::vector<char>* bytes;
    size_t limit;
    bool overflowed = false;
};

size_t appendBounded(char* bytes, size_t size, size_t count, void* userData) {
    BoundedSink* sink = static_cast<BoundedSink*>(userData);
    const size_t length = size * count;
    if (length > sink->limit - sink->bytes->size()) {
        sink->overflowed = true;
        return 0; // curl stops the transfer with a write error
    }
    sink->bytes->insert(sink->bytes->end(), bytes, bytes + length);
    return length;
}

/** The scheme and host of a URL ("http", "example.com"), or false when it does not parse. */
bool schemeAndHost(const std::string& url, std::string& scheme, std::string& host) {
    CURLU* parsed = curl_url();
    char* schemePart = NULL;
    char* hostPart = NULL;
    const bool ok = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                    curl_url_get(parsed, CURLUPART_SCHEME, &schemePart, 0) == CURLUE_OK &&
                    curl_url_get(parsed, CURLUPART_HOST, &hostPart, 0) == CURLUE_OK;
    if (ok) {
        scheme = schemePart;
        host = hostPart;
    }
    curl_free(schemePart);
    curl_free(hostPart);
    curl_url_cleanup(parsed);
    return ok;
}

/** True when a redirect from one URL to another keeps the scheme and the host. */
bool sameSchemeAndHost(const std::string& from, const std::string& to) {
    std::string fromScheme, fromHost, toScheme, toHost;
    return schemeAndHost(from, fromScheme, fromHost) && schemeAndHost(to, toScheme, toHost) &&
           fromScheme == toScheme && fromHost == toHost;
}

bool followsRedirects(CCHttpRequest::HttpRequestType type) {
    return type == CCHttpRequest::kHttpGet || type == CCHttpRequest::kHttpDelete;
}

} // namespace

// ------------------------------------------------------------------------------------------------

/** The worker thread with its two queues. Every CCObject stays on the main thread. */
class HttpWorker {
public:
    HttpWorker() : m_bStopping(false), m_pMulti(NULL) {
        static std::once_flag s_curlInit;
        std::call_once(s_curlInit, [] { curl_global_init(CURL_GLOBAL_ALL); });
        m_pMulti = curl_multi_init();
        m_thread = std::thread(&HttpWorker::run, this);
    }

    ~HttpWorker() {
        stop();
        curl_multi_cleanup(m_pMulti);
    }

    /** Stops the thread, abandoning the transfer in flight. Safe to call twice. */
    void stop() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bStopping = true;
        }
        m_jobAdded.notify_all();
        curl_multi_wakeup(m_pMulti);
        if (m_thread.joinable())
            m_thread.join();
    }

    void post(const HttpJob& job) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_jobs.push_back(job);
        }
        m_jobAdded.notify_one();
    }

    /** Pops the oldest finished request; false if none. */
    bool takeOutcome(HttpOutcome& outcome) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_outcomes.empty())
            return false;
        outcome = std::move(m_outcomes.front()); // the body moves, it is never copied
        m_outcomes.pop_front();
        return true;
    }

    /** After stop(): hands back every request not delivered, so the main thread can release them. */
    std::vector<CCHttpRequest*> takeUndelivered() {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<CCHttpRequest*> requests;
        for (const HttpJob& job : m_jobs)
            requests.push_back(job.request);
        for (const HttpOutcome& outcome : m_outcomes)
            requests.push_back(outcome.request);
        if (m_pCurrent)
            requests.push_back(m_pCurrent);
        m_jobs.clear();
        m_outcomes.clear();
        m_pCurrent = NULL;
        return requests;
    }

private:
    void run() {
        for (;;) {
            HttpJob job;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_jobAdded.wait(lock, [this] { return m_bStopping || !m_jobs.empty(); });
                if (m_bStopping)
                    return;
                job = m_jobs.front();
                m_jobs.pop_front();
                m_pCurrent = job.request;
            }
            HttpOutcome outcome = perform(job);
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_bStopping)
                return; // abandoned: m_pCurrent stays for takeUndelivered
            m_outcomes.push_back(std::move(outcome));
            m_pCurrent = NULL;
        }
    }

    bool stopping() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_bStopping;
    }

    /** Performs the job, following redirects to the same scheme and host up to s_maxRedirects. */
    HttpOutcome perform(HttpJob& job) {
        HttpOutcome outcome;
        outcome.request = job.request;
        outcome.succeeded = false;
        outcome.responseCode = -1;

        if (job.type == CCHttpRequest::kHttpUnkown) {
            outcome.error = "unknown request type";
            return outcome;
        }

        std::string url = job.url;
        for (int hop = 0;; ++hop) {
            std::string redirect;
            performOnce(job, url, outcome, redirect);
            if (redirect.empty() || !followsRedirects(job.type))
                break;
            outcome.succeeded = false;
            if (hop == s_maxRedirects) {
                refuse(outcome, "more than " + std::to_string(s_maxRedirects) + " redirects");
                break;
            }
            if (!sameSchemeAndHost(url, redirect)) {
                refuse(outcome, "redirect to another scheme or host refused: " + redirect);
                break;
            }
            url = redirect;
        }
        return outcome;
    }

    static void refuse(HttpOutcome& outcome, const std::string& why) {
        outcome.succeeded = false;
        outcome.refused = true;
        outcome.error = why;
        outcome.data.clear();
        outcome.header.clear();
    }

    /** One transfer of url into outcome; redirect is set to the Location of a 3xx reply. */
    void performOnce(HttpJob& job, const std::string& url, HttpOutcome& outcome, std::string& redirect) {
        outcome.data.clear();
        outcome.header.clear();
        outcome.error.clear();
        BoundedSink body{&outcome.data, job.maxResponseBytes};
        BoundedSink header{&outcome.header, s_maxHeaderBytes};

        char errorBuffer[CURL_ERROR_SIZE] = {0};
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(job.connectTimeout));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(job.readTimeout));
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBounded);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, appendBounded);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &header);
        // NOTE: redirects are followed by perform(), which checks where each one leads.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);

        struct curl_slist* headerList = NULL;
        for (const std::string& line : job.headers)
            headerList = curl_slist_append(headerList, line.c_str());
        if (headerList)
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);

        switch (job.type) {
        case CCHttpRequest::kHttpPost:
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            break;
        case CCHttpRequest::kHttpPut:
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
        case CCHttpRequest::kHttpDelete:
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
            break;
        default:
            break;
        }
        if (job.type == CCHttpRequest::kHttpPost || job.type == CCHttpRequest::kHttpPut) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(job.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, job.body.empty() ? "" : &job.body[0]);
        }

        // NOTE: the multi interface with a short poll lets stop() cut a transfer off at once instead
        // of waiting out the 30/60 s time-outs inside curl_easy_perform.
        CURLcode result = CURLE_OK;
        bool abandoned = false;
        curl_multi_add_handle(m_pMulti, easy);
        for (;;) {
            int running = 0;
            curl_multi_perform(m_pMulti, &running);
            if (running == 0)
                break;
            if (stopping()) {
                abandoned = true;
                break;
            }
            curl_multi_poll(m_pMulti, NULL, 0, s_pollSliceMs, NULL);
        }
        if (!abandoned) {
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(m_pMulti, &left)) {
                if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
                    result = message->data.result;
            }
        }
        long httpCode = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &httpCode);
        char* location = NULL;
        if (!abandoned && result == CURLE_OK && httpCode >= 300 && httpCode < 400 &&
            curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
            redirect = location;
        curl_multi_remove_handle(m_pMulti, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);

        outcome.responseCode = httpCode > 0 ? static_cast<int>(httpCode) : -1;
        if (abandoned) {
            outcome.error = "request abandoned";
        } else if (body.overflowed) {
            refuse(outcome, "reply body beyond " + std::to_string(job.maxResponseBytes) + " bytes");
        } else if (header.overflowed) {
            refuse(outcome, "reply header beyond " + std::to_string(s_maxHeaderBytes) + " bytes");
        } else if (result != CURLE_OK) {
            outcome.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(result);
        } else if (httpCode != 200) {
            outcome.error = "HTTP response code " + std::to_string(httpCode);
        } else {
            outcome.succeeded = true;
        }
    }

    std::mutex m_mutex;                 // guards the queues, m_pCurrent and m_bStopping
    std::condition_variable m_jobAdded; // wakes the idle worker
    std::deque<HttpJob> m_jobs;         // sent, not started (FIFO)
    std::deque<HttpOutcome> m_outcomes; // finished, not delivered (completion order)
    CCHttpRequest* m_pCurrent = NULL;   // the request being performed
    bool m_bStopping;                   // set once by stop()
    CURLM* m_pMulti;                    // drives the one transfer in flight
    std::thread m_thread;               // runs run()
};

// ------------------------------------------------------------------------------------------------

namespace {

CCHttpClient* s_pHttpClient = NULL;
HttpWorker* s_pLiveWorker = NULL;

/**
 * Stops the worker when the process exits (main returned or exit() called), so a request waiting
 * on a slow server never holds the exit up. Objects are left alone: the engine may be gone.
 */
struct WorkerStopAtExit {
    ~WorkerStopAtExit() {
        if (s_pLiveWorker)
            s_pLiveWorker->stop();
    }
} s_workerStopAtExit;

} // namespace

CCHttpClient* CCHttpClient::getInstance() {
    if (!s_pHttpClient)
        s_pHttpClient = new CCHttpClient();
    return s_pHttpClient;
}

void CCHttpClient::destroyInstance() {
    if (!s_pHttpClient)
        return;
    CCHttpClient* client = s_pHttpClient;
    s_pHttpClient = NULL;
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(CCHttpClient::dispatchResponseCallbacks), client);
    client->release();
}

CCHttpClient::CCHttpClient()
    : m_nTimeoutForConnect(30), m_nTimeoutForRead(60), m_nPendingCount(0), m_pWorker(NULL) {
    attachToScheduler();
}

CCHttpClient::~CCHttpClient() {
    if (m_pWorker) {
        m_pWorker->stop();
        for (CCHttpRequest* request : m_pWorker->takeUndelivered())
            request->release();
        s_pLiveWorker = NULL;
        delete m_pWorker;
    }
}

CCScheduler* CCHttpClient::attachToScheduler() {
    // NOTE: always the director's current scheduler, so delivery survives a director reset.
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    SEL_SCHEDULE dispatch = schedule_selector(CCHttpClient::dispatchResponseCallbacks);
    if (!scheduler->isScheduledForTarget(dispatch, this))
        scheduler->scheduleSelector(dispatch, this, 0, m_nPendingCount == 0);
    return scheduler;
}

void CCHttpClient::send(CCHttpRequest* request) {
    if (!request)
        return;
    if (!m_pWorker) {
        m_pWorker = new HttpWorker();
        s_pLiveWorker = m_pWorker;
    }
    request->retain();
    HttpJob job;
    job.request = request;
    job.type = request->getRequestType();
    job.url = request->getUrl();
    if (request->getRequestDataSize() > 0)
        job.body.assign(request->getRequestData(), request->getRequestData() + request->getRequestDataSize());
    job.headers = request->getHeaders();
    job.connectTimeout = m_nTimeoutForConnect;
    job.readTimeout = m_nTimeoutForRead;
    job.maxResponseBytes = request->getMaxResponseSize();
    m_pWorker->post(job);

    ++m_nPendingCount;
    attachToScheduler()->resumeTarget(this);
}

void CCHttpClient::dispatchResponseCallbacks(float delta) {
    CC_UNUSED_PARAM(delta);
    HttpOutcome outcome;
    if (!m_pWorker || !m_pWorker->takeOutcome(outcome))
        return;

    CCHttpResponse* response = new CCHttpResponse(outcome.request);
    outcome.request->release(); // the reference send() took; the response holds the request now
    response->setSucceed(outcome.succeeded);
    response->setResponseCode(outcome.responseCode);
    response->setResponseData(std::move(outcome.data));
    response->setResponseHeader(std::move(outcome.header));
    response->setErrorBuffer(outcome.error.c_str());
    if (outcome.refused)
        CCLOG("http: request to %s failed: %s", outcome.request->getUrl(), outcome.error.c_str());

    if (--m_nPendingCount == 0)
        attachToScheduler()->pauseTarget(this);

    CCHttpRequest* request = response->getHttpRequest();
    CCObject* target = request->getTarget();
    SEL_HttpResponse selector = request->getSelector();
    if (target && selector)
        (target->*selector)(this, response);
    response->release();
}

NS_CC_EXT_END
