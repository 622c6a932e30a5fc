// The configuration request over real HTTP on loopback: what is sent, and which replies apply.
#include "shell/AppDelegate.h"
#include "shell/Config.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Every value here differs from the defaults that FailedRequestsKeepTheDefaults checks (rate 0,
// adtimes 4, admob 1, cb 0, unlock 0), so each applied field shows; "maxunlock" lands in
// g_configUnlock.
const char* const s_reply = R"({"rate":1,"adtimes":2,"admob":0,"cb":1,"maxver":10,"maxunlock":1,)"
                            R"("recommendappid":"1234567","recommendappname":"Other"})";

// A second request sent after the configuration request: the client runs requests one at a time
// and delivers replies in completion order, so once the probe's reply is in, the configuration
// reply has been handled too.
class Probe : public CCObject {
public:
    void send(const std::string& url) {
        CCHttpRequest* request = new CCHttpRequest();
        request->setUrl(url.c_str());
        request->setRequestType(CCHttpRequest::kHttpGet);
        // The callback is bound to this, so the probe must stay alive until its reply is
        // dispatched; requestAndWait keeps it on its stack for the whole wait.
        request->setResponseCallback(this, httpresponse_selector(Probe::onResponse));
        CCHttpClient::getInstance()->send(request);
        // The release balances the new; the cocos2d-x client retains a request it is sent.
        request->release();
    }
    // Status and body are ignored, so any reply to the probe, even an error, marks it answered.
    void onResponse(CCHttpClient*, CCHttpResponse*) { m_answered = true; }
    bool answered() const { return m_answered; }

private:
    bool m_answered = false;
};

class ConfigRequestTest : public onetap_test::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        resetConfigToDefaults();
        g_isWorkTime = 0;
        director()->runWithScene(CCScene::create());
        m_server.setReply("/probe", 200, "");
    }
    void TearDown() override {
        CCHttpClient::destroyInstance();
        resetConfigToDefaults();
        // Cleared because the tests compare g_configUrl either to the built script URL or to the
        // empty string.
        g_configUrl.clear();
        HeadlessFixture::TearDown();
    }

    // Sends the configuration request, then the probe, and steps frames until the probe is in (giving up
    // after 20 s at least).
    void requestAndWait() {
        // The configuration request goes out before the probe; with one-at-a-time handling, that
        // order is what lets the probe's reply prove the first reply was handled.
        m_app.requestConfig();
        Probe probe;
        probe.send(m_server.url("/probe"));
        // Up to 4000 steps, each one frame plus a 5 ms sleep, so at least 20 s; stepping frames is
        // what lets the client's callbacks run on this thread.
        for (int i = 0; i < 4000 && !probe.answered(); ++i) {
            stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A fatal assertion in a helper returns only from the helper, so the caller's own checks
        // still run after a timeout.
        ASSERT_TRUE(probe.answered());
    }

    onetap_test::LoopbackHttpServer m_server;
    // Declared after m_server, so the server exists when its URL is read here; tests that need
    // another value shadow it with a local ScopedEnv.
    onetap_test::ScopedEnv m_configUrl{"ONETAP_CONFIG_URL", m_server.url("/").c_str()};
    onetap_test::ScopedEnv m_language{"ONETAP_LANGUAGE", "en"};
    AppDelegate m_app;
};

TEST_F(ConfigRequestTest, SendsOnePlainGetToTheScriptAndAppliesTheReply) {
    m_server.setReply("/qelnavo9.php", 200, s_reply);
    requestAndWait();

    const std::vector<onetap_test::LoopbackHttpServer::Request> requests = m_server.requests();
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ("GET", requests[0].method);
    EXPECT_EQ("/qelnavo9.php", requests[0].target);
    EXPECT_EQ(m_server.url("/qelnavo9.php"), g_configUrl);

    EXPECT_EQ(1, g_configRate);
    EXPECT_EQ(2, g_configAdTimes);
    EXPECT_EQ(0, g_configAdmob);
    EXPECT_EQ(1, g_configCb);
    EXPECT_EQ(1, g_configUnlock);
    EXPECT_EQ("1234567", g_recommendAppIds[0]);
    EXPECT_EQ("Other", g_recommendAppNames[0]);
}

TEST_F(ConfigRequestTest, FailedRequestsKeepTheDefaults) {
    struct Case {
        const char* what;
        int status;
        std::string body;
    };
    // The 500 and 404 cases carry a valid body, so the status alone must reject them; the rest
    // fail on the body: empty, cut to 40 characters, wrong JSON types, or an array.
    const Case cases[] = {
        {"server error with a valid body", 500, s_reply},
        {"not found", 404, s_reply},
        {"no-content code", 204, ""},
        {"empty body", 200, ""},
        {"truncated body", 200, std::string(s_reply).substr(0, 40)},
        {"mistyped body", 200, R"({"rate":"1","adtimes":[2],"admob":false,"cb":1.0})"},
        {"not an object", 200, "[1,2]"},
    };
    for (const Case& c : cases) {
        m_server.setReply("/qelnavo9.php", c.status, c.body);
        requestAndWait();
        EXPECT_EQ(0, g_configRate) << c.what;
        EXPECT_EQ(4, g_configAdTimes) << c.what;
        EXPECT_EQ(1, g_configAdmob) << c.what;
        EXPECT_EQ(0, g_configCb) << c.what;
        EXPECT_EQ(0, g_configUnlock) << c.what;
    }
    // Each case sends the configuration request and the probe, so 7 cases give 14 requests.
    EXPECT_EQ(2 * static_cast<int>(sizeof(cases) / sizeof(cases[0])), m_server.requestCount());
}

TEST_F(ConfigRequestTest, UnreachableServerKeepsTheDefaults) {
    // The test expects nothing to answer on this port, so the configuration request fails while
    // the probe still reaches m_server.
    onetap_test::ScopedEnv deadServer(
        "ONETAP_CONFIG_URL",
        ("http://127.0.0.1:" + std::to_string(onetap_test::LoopbackHttpServer::unusedPort())).c_str());
    requestAndWait();
    EXPECT_EQ(4, g_configAdTimes);
    EXPECT_EQ(1, g_configAdmob);
}

TEST_F(ConfigRequestTest, NoServerConfiguredSendsNothing) {
    // Neither the variable nor the settings give a base, so requestConfig sends nothing and leaves
    // g_configUrl empty.
    onetap_test::ScopedEnv noServer("ONETAP_CONFIG_URL", NULL);
    setConfigServerBaseUrl("");
    m_server.setReply("/qelnavo9.php", 200, s_reply);
    requestAndWait();
    EXPECT_EQ(1, m_server.requestCount()) << "only the probe";
    EXPECT_EQ("", g_configUrl);
    EXPECT_EQ(4, g_configAdTimes);
}

TEST_F(ConfigRequestTest, SettingsGiveTheServerWhenTheEnvironmentDoesNot) {
    onetap_test::ScopedEnv noEnvironment("ONETAP_CONFIG_URL", NULL);
    // Reset right after the request, before any expectation, so the setting does not reach later
    // tests.
    setConfigServerBaseUrl(m_server.url(""));
    m_server.setReply("/qelnavo9.php", 200, s_reply);
    requestAndWait();
    setConfigServerBaseUrl("");
    EXPECT_EQ(1, m_server.requestCount("/qelnavo9.php"));
    EXPECT_EQ(2, g_configAdTimes);
}

} // namespace
