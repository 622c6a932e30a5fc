// CCHttpClient against a real HTTP server on loopback: replies, failures, time-outs, main-thread
// delivery through the scheduler, and a process exit that does not wait for a request in flight.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "tests/support/LoopbackHttpServer.h"
#include "cocos-ext.h"

USING_NS_CC;
USING_NS_CC_EXT;
using onetap_test::LoopbackHttpServer;

namespace {

/** One delivered reply, as the callback saw it. */
struct Delivery {
    std::string tag;
    int code;
    bool succeeded;
    std::string body;
    std::string error;
    bool onMainThread;
    bool insideFrame;
    unsigned int frame;
};

std::thread::id s_mainThread;
bool s_insideFrame = false;
unsigned int s_frameIndex = 0;
std::vector<Delivery> s_deliveries;

// Redirects the client follows before it gives up.
const int s_maxRedirectsFollowed = 3;

// Seconds: the bound of a wait that only proves something ends, well below the client's own time-outs
// (30 s to connect, 60 s for the transfer) and far above what a busy machine takes.
const double s_endsWithin = 20;

/** Callback target; records into s_deliveries so a test can release it early. */
class Recorder : public CCObject {
public:
    void onResponse(CCHttpClient* client, CCHttpResponse* response) {
        EXPECT_EQ(client, CCHttpClient::getInstance());
        std::vector<char>* data = response->getResponseData();
        Delivery delivery;
        delivery.tag = response->getHttpRequest()->getTag();
        delivery.code = response->getResponseCode();
        delivery.succeeded = response->isSucceed();
        delivery.body.assign(data->begin(), data->end());
        delivery.error = response->getErrorBuffer();
        delivery.onMainThread = std::this_thread::get_id() == s_mainThread;
        delivery.insideFrame = s_insideFrame;
        delivery.frame = s_frameIndex;
        s_deliveries.push_back(delivery);
    }
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        s_mainThread = std::this_thread::get_id();
        s_deliveries.clear();
        CCDirector::sharedDirector()->startAnimation();
        m_recorder = new Recorder();
        CCHttpClient::getInstance()->setTimeoutForConnect(30);
        CCHttpClient::getInstance()->setTimeoutForRead(60);
    }

    void TearDown() override {
        m_recorder->release();
        CCHttpClient::getInstance()->setTimeoutForConnect(30);
        CCHttpClient::getInstance()->setTimeoutForRead(60);
    }

    /** Sends a request answered by m_recorder and drops the local reference. */
    void send(const std::string& url, const char* tag,
              CCHttpRequest::HttpRequestType type = CCHttpRequest::kHttpGet, const std::string& body = "",
              size_t maxResponseSize = CCHttpRequest::kDefaultMaxResponseSize) {
        CCHttpRequest* request = new CCHttpRequest();
        request->setMaxResponseSize(maxResponseSize);
        request->setUrl(url.c_str());
        request->setRequestType(type);
        request->setTag(tag);
        if (!body.empty())
            request->setRequestData(body.data(), static_cast<unsigned int>(body.size()));
        request->setResponseCallback(m_recorder, httpresponse_selector(Recorder::onResponse));
        CCHttpClient::getInstance()->send(request);
        request->release();
    }

    /** One frame of 1/60 s; returns how long it took in seconds. */
    double frame() {
        auto start = std::chrono::steady_clock::now();
        ++s_frameIndex;
        s_insideFrame = true;
        CCDirector::sharedDirector()->runOneFrame(1.0f / 60);
        s_insideFrame = false;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    /** Runs frames (sleeping a little between them) until n replies arrived or the time is up. */
    bool pumpUntil(size_t n, double timeoutSeconds) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
        while (s_deliveries.size() < n && std::chrono::steady_clock::now() < deadline) {
            m_longestFrame = std::max(m_longestFrame, frame());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return s_deliveries.size() >= n;
    }

    LoopbackHttpServer m_server;
    Recorder* m_recorder = nullptr;
    double m_longestFrame = 0;
};

// ------------------------------------------------------------------------------------------------

TEST_F(HttpClientTest, RepliesKeepCodeBodyAndTagAndSucceedOnlyOn200) {
    const std::string bodyWithNul("line1\0line2", 11);
    struct Case {
        const char* path;
        int status;
        std::string body;
        bool succeeded;
    } cases[] = {
        {"/ok", 200, bodyWithNul, true},      {"/empty", 200, "", true},
        {"/missing", 404, "not here", false}, {"/broken", 500, "oops", false},
        {"/created", 201, "made", false},
    };
    for (const Case& c : cases)
        m_server.setReply(c.path, c.status, c.body);
    for (const Case& c : cases) {
        char tag[32];
        std::strcpy(tag, c.path);
        send(m_server.url(c.path), tag);
        tag[0] = 'X'; // the request keeps its own copy
    }

    ASSERT_TRUE(pumpUntil(5, s_endsWithin));
    for (size_t i = 0; i < 5; ++i) {
        const Case& c = cases[i];
        const Delivery& d = s_deliveries[i]; // one worker, first in first out
        SCOPED_TRACE(c.path);
        EXPECT_EQ(d.tag, c.path);
        EXPECT_EQ(d.code, c.status);
        EXPECT_EQ(d.succeeded, c.succeeded);
        EXPECT_EQ(d.body, c.body); // exact bytes, no NUL added
        EXPECT_EQ(d.error.empty(), c.succeeded);
        EXPECT_TRUE(d.onMainThread);
        EXPECT_TRUE(d.insideFrame);
        if (i > 0) {
            EXPECT_GT(d.frame, s_deliveries[i - 1].frame); // at most one reply per frame
        }
    }
}

TEST_F(HttpClientTest, PostSendsItsBody) {
    m_server.setReply("/submit", 200, "thanks");
    send(m_server.url("/submit"), "post", CCHttpRequest::kHttpPost, std::string("a=1&b=\0x", 8));

    ASSERT_TRUE(pumpUntil(1, s_endsWithin));
    EXPECT_TRUE(s_deliveries[0].succeeded);
    EXPECT_EQ(s_deliveries[0].body, "thanks");
    ASSERT_EQ(m_server.requests().size(), 1u);
    EXPECT_EQ(m_server.requests()[0].method, "POST");
    EXPECT_EQ(m_server.requests()[0].body, std::string("a=1&b=\0x", 8));
}

TEST_F(HttpClientTest, RefusedConnectionGivesCodeMinusOneAndAnError) {
    send("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::unusedPort()) + "/", "refused");

    ASSERT_TRUE(pumpUntil(1, s_endsWithin));
    EXPECT_EQ(s_deliveries[0].code, -1);
    EXPECT_FALSE(s_deliveries[0].succeeded);
    EXPECT_FALSE(s_deliveries[0].error.empty());
    EXPECT_TRUE(s_deliveries[0].onMainThread);
    EXPECT_TRUE(s_deliveries[0].body.empty());
}

TEST_F(HttpClientTest, SilentServerTimesOutWithoutBlockingFrames) {
    m_server.setNeverAnswer(true);
    CCHttpClient::getInstance()->setTimeoutForRead(1);
    auto start = std::chrono::steady_clock::now();
    send(m_server.url("/silent"), "silent");

    ASSERT_TRUE(pumpUntil(1, s_endsWithin));
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(s_deliveries[0].code, -1);
    EXPECT_FALSE(s_deliveries[0].succeeded);
    EXPECT_FALSE(s_deliveries[0].error.empty());
    EXPECT_TRUE(s_deliveries[0].onMainThread);
    EXPECT_GE(waited, 0.9);
    EXPECT_LT(waited, s_endsWithin); // the time-out set here, not the client's default
    EXPECT_LT(m_longestFrame, 0.9);  // a frame that held the wait would last the whole time-out
    EXPECT_EQ(m_server.requestCount("/silent"), 1);
}

TEST_F(HttpClientTest, RepliesBeyondTheLimitsFailWithoutStallingAFrame) {
    LoopbackHttpServer::Reply endless;
    endless.body = std::string(64 * 1024, 'x');
    endless.endlessBody = true;
    m_server.setReply("/endless", endless);
    m_server.setReply("/big", 200, std::string(CCHttpRequest::kDefaultMaxResponseSize + 1, 'y'));
    m_server.setReply("/sixteen", 200, "0123456789abcdef");
    LoopbackHttpServer::Reply loop;
    loop.status = 302;
    loop.location = m_server.url("/loop");
    m_server.setReply("/loop", loop);
    LoopbackHttpServer::Reply away = loop;
    away.location =
        "http://localhost:" + std::to_string(m_server.port()) + "/sixteen"; // same server, other host
    m_server.setReply("/away", away);
    LoopbackHttpServer::Reply hop = loop;
    hop.location = "/sixteen";
    m_server.setReply("/hop", hop);

    struct Case {
        const char* path;
        size_t limit;
        bool succeeded;
        const char* errorMentions;
    } cases[] = {
        {"/endless", CCHttpRequest::kDefaultMaxResponseSize, false, "beyond"},
        {"/big", CCHttpRequest::kDefaultMaxResponseSize, false, "beyond"},
        {"/sixteen", 15, false, "beyond"},
        {"/sixteen", 16, true, ""},
        {"/loop", CCHttpRequest::kDefaultMaxResponseSize, false, "redirects"},
        {"/away", CCHttpRequest::kDefaultMaxResponseSize, false, "another scheme or host"},
        {"/hop", CCHttpRequest::kDefaultMaxResponseSize, true, ""},
    };
    const size_t count = sizeof(cases) / sizeof(cases[0]);
    for (const Case& c : cases)
        send(m_server.url(c.path), c.path, CCHttpRequest::kHttpGet, "", c.limit);

    ASSERT_TRUE(pumpUntil(count, 30.0));
    for (size_t i = 0; i < count; ++i) {
        const Case& c = cases[i];
        const Delivery& d = s_deliveries[i];
        SCOPED_TRACE(std::string(c.path) + " limit " + std::to_string(c.limit));
        EXPECT_EQ(c.succeeded, d.succeeded);
        EXPECT_LE(d.body.size(), c.limit);
        if (c.succeeded)
            EXPECT_EQ("0123456789abcdef", d.body);
        else
            EXPECT_NE(std::string::npos, d.error.find(c.errorMentions)) << d.error;
    }
    EXPECT_EQ(1 + s_maxRedirectsFollowed, m_server.requestCount("/loop"));
    EXPECT_EQ(0u + 3, static_cast<size_t>(m_server.requestCount("/sixteen"))); // two direct, one by /hop
    EXPECT_LT(m_longestFrame, s_endsWithin); // no frame waited for a transfer to end
}

TEST_F(HttpClientTest, CallbackTargetIsRetainedByTheRequest) {
    m_server.setReply("/ok", 200, "fine");
    m_recorder->retain(); // TearDown's release
    send(m_server.url("/ok"), "retained");
    m_recorder->release(); // the caller lets go; the request still holds the target

    ASSERT_TRUE(pumpUntil(1, s_endsWithin));
    EXPECT_EQ(s_deliveries[0].body, "fine");
}

TEST_F(HttpClientTest, PausedDirectorHoldsRepliesBack) {
    m_server.setReply("/ok", 200, "later");
    send(m_server.url("/ok"), "paused");
    ASSERT_TRUE(m_server.waitForRequests(1, s_endsWithin));
    CCDirector::sharedDirector()->pause();
    for (int i = 0; i < 30; ++i) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(s_deliveries.empty());

    CCDirector::sharedDirector()->resume();
    EXPECT_TRUE(pumpUntil(1, s_endsWithin));
}

TEST_F(HttpClientTest, FirstReplyOfAClientWaitsOneFrameForTheTimer) {
    m_server.setReply("/ok", 200, "ok");
    CCHttpClient::destroyInstance();
    struct Round {
        const char* name;
        int framesWithoutReply; // frames run once the reply is ready, before it is delivered
    } rounds[] = {
        {"first reply: the timer's first visit only starts it", 1},
        {"later reply: delivered in the next frame", 0},
    };
    int sent = 0;
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.name);
        s_deliveries.clear();
        send(m_server.url("/ok"), "timed");
        // The worker takes a request only once it has filed the reply before it: when the server has the
        // follower, the timed reply is ready, however long the worker took.
        send(m_server.url("/ok"), "follower");
        sent += 2;
        ASSERT_TRUE(m_server.waitForRequests(sent, s_endsWithin));
        for (int i = 0; i < round.framesWithoutReply; ++i) {
            frame();
            EXPECT_TRUE(s_deliveries.empty());
        }
        frame();
        ASSERT_EQ(s_deliveries.size(), 1u);
        EXPECT_EQ(s_deliveries[0].tag, "timed");
        ASSERT_TRUE(pumpUntil(2, s_endsWithin)); // nothing is pending when the next round sends
    }
}

TEST_F(HttpClientTest, DestroyInstanceDropsPendingRequestsWithoutWaitingForThem) {
    m_server.setNeverAnswer(true);
    send(m_server.url("/hang"), "dropped");
    ASSERT_TRUE(m_server.waitForRequests(1, s_endsWithin));
    auto start = std::chrono::steady_clock::now();
    CCHttpClient::destroyInstance();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), s_endsWithin);

    // A fresh client works, and the dropped request never calls back.
    m_server.setNeverAnswer(false);
    m_server.setReply("/ok", 200, "again");
    send(m_server.url("/ok"), "fresh");
    ASSERT_TRUE(pumpUntil(1, s_endsWithin));
    EXPECT_EQ(s_deliveries[0].tag, "fresh");
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(s_deliveries.size(), 1u);
}

/** Seconds on the machine-wide monotonic clock, comparable between processes. */
double monotonicSeconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

// A request stuck on a silent server must not hold the process exit for its 60 s time-out.
TEST_F(HttpClientTest, ProcessExitsWithoutWaitingForARequestInFlight) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    m_server.setNeverAnswer(true);
    // The child (this test run again in a new process) notes when it starts to exit, so the check
    // measures the exit alone, not the child's start-up.
    std::string stampPath = "/tmp/onetap-http-exit-" + std::to_string(getpid());
    std::remove(stampPath.c_str());
    EXPECT_EXIT(
        {
            send(m_server.url("/hang"), "hang");
            // Exit only once the request really is on the wire (code 3 otherwise).
            bool inFlight = m_server.waitForRequests(1, s_endsWithin);
            std::string childStampPath = "/tmp/onetap-http-exit-" + std::to_string(getppid());
            if (FILE* stamp = std::fopen(childStampPath.c_str(), "w")) {
                std::fprintf(stamp, "%.6f", monotonicSeconds());
                std::fclose(stamp);
            }
            std::exit(inFlight ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
    double exitStarted = 0;
    FILE* stamp = std::fopen(stampPath.c_str(), "r");
    ASSERT_NE(stamp, nullptr);
    ASSERT_EQ(std::fscanf(stamp, "%lf", &exitStarted), 1);
    std::fclose(stamp);
    std::remove(stampPath.c_str());
    EXPECT_LT(monotonicSeconds() - exitStarted, s_endsWithin);
}

} // namespace
