#include "extensions/network/HttpClient.h"

#include <curl/curl.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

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
    int connectTimeout; // seconds
    int readTimeout;    // seconds
};

/** What the worker found, turned into a CCHttpResponse on the main thread. */
struct HttpOutcome {
    CCHttpRequest* request;
    bool succeeded;
    int responseCode;
    std::vector<char> data;
    std::vector<char> header;
    std::string error;
};

/** How often a running transfer looks at the stop flag when nothing else wakes it. */
const int s_pollSliceMs = 100;

size_t appendToVector(char* bytes, size_t size, size_t count, void* userData) {
    std::vector<char>* target = static_cast<std::vector<char>*>(userData);
    target->insert(target->end(), bytes, bytes + size * count);
    return size * count;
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
        outcome = m_outcomes.front();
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
            m_outcomes.push_back(outcome);
            m_pCurrent = NULL;
        }
    }

    bool stopping() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_bStopping;
    }

    HttpOutcome perform(HttpJob& job) {
        HttpOutcome outcome;
        outcome.request = job.request;
        outcome.succeeded = false;
        outcome.responseCode = -1;

        if (job.type == CCHttpRequest::kHttpUnkown) {
            outcome.error = "unknown request type";
            return outcome;
        }

        char errorBuffer[CURL_ERROR_SIZE] = {0};
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(job.connectTimeout));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(job.readTimeout));
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendToVector);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &outcome.data);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, appendToVector);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &outcome.header);

        struct curl_slist* headerList = NULL;
        for (const std::string& line : job.headers)
            headerList = curl_slist_append(headerList, line.c_str());
        if (headerList)
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);

        switch (job.type) {
        case CCHttpRequest::kHttpGet:
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            break;
        case CCHttpRequest::kHttpPost:
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            break;
        case CCHttpRequest::kHttpPut:
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
        case CCHttpRequest::kHttpDelete:
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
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
        curl_multi_remove_handle(m_pMulti, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);

        outcome.responseCode = httpCode > 0 ? static_cast<int>(httpCode) : -1;
        if (abandoned) {
            outcome.error = "request abandoned";
        } else if (result != CURLE_OK) {
            outcome.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(result);
        } else if (httpCode != 200) {
            outcome.error = "HTTP response code " + std::to_string(httpCode);
        } else {
            outcome.succeeded = true;
        }
        return outcome;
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
    response->setResponseData(&outcome.data);
    response->setResponseHeader(&outcome.header);
    response->setErrorBuffer(outcome.error.c_str());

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
