// The face analysis: a real HTTP request to a loopback service, the reply read into the face list on
// the main thread, the "Fail" alert, and a full-screen ad after every analysis.
#include <gtest/gtest.h>

#include <memory>

#include "platform/AppController.h"
#include "platform/CurlFaceClient.h"
#include "platform/FaceReply.h"
#include "platform/MainThreadQueue.h"
#include "platform/OverlayPanel.h"
#include "platform/RootViewController.h"
#include "shell/FaceResults.h"
#include "shell/Localization.h"
#include "tests/platform/PhotoTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"

USING_NS_CC;

namespace {

using onetap_test::LogCapture;
using onetap_test::LoopbackHttpServer;

// The request test searches the request target, the request body and every log line for these two
// strings, so each must be distinctive enough not to turn up there by chance.
const char* const s_key = "face-key-0123456789";
const char* const s_secret = "face_secret_ABCDEFGHIJ";

// Each face checks one reading rule. The first has a fractional age, 23.6, which must read 23. The
// second has a fractional width of 5.5 and the gender "Female". The third has no position at all,
// which must read as zeros. Its gender "male " carries a trailing space, so it must not count as
// male.
const char* const s_threeFaces = R"({"face":[
  {"position":{"width":10,"height":12,"center":{"x":20,"y":30}},"attribute":{"age":{"value":23.6},"gender":{"value":"Male"}}},
  {"position":{"width":5.5,"height":6,"center":{"x":50,"y":60}},"attribute":{"age":{"value":40},"gender":{"value":"Female"}}},
  {"attribute":{"age":{"value":7},"gender":{"value":"male "}}}
]})";

// Concatenates `text` `times` times and returns the result. A count of zero or less gives an empty
// string. It builds the 20000 unclosed `{"face":` openings in the depth row.
std::string repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// Each test starts with two earlier face records and a stored "num" of 2. A failed analysis must
// leave both untouched, and a successful one must replace both.
class FaceAnalysisTest : public onetap_test::PhotoFixture {
protected:
    void SetUp() override {
        PhotoFixture::SetUp();
        // The failure test expects `g_faceResults[0]->m_age` to stay 11, the value seeded in this
        // first record.
        g_faceResults.push_back(std::make_unique<MyFaceResult>(1, 1, 1, 1, 0, 11));
        g_faceResults.push_back(std::make_unique<MyFaceResult>(2, 2, 2, 2, 1, 22));
        // "num" follows the size of the face list. It reads 3 after the three-face reply and stays
        // 2 after any failure.
        CCUserDefault::sharedUserDefault()->setIntegerForKey("num", 2);
    }

    // The timeout defaults to 20 seconds. The failure rows pass 1, so the never-answering row ends
    // in about a second.
    void useService(const std::string& url, double timeoutSeconds = 20) {
        PlatformServices::instance().setFaceClient(
            std::make_shared<CurlFaceClient>(url, s_key, s_secret, timeoutSeconds));
    }

    // Picks a photo for the face-age game and lets the analysis end on the main thread.
    void analyse() {
        // Every analysis here goes through the face-age game's layer, as a real pick would.
        showGameLayer(kFaceAgeGameId);
        PickedPhoto photo;
        photo.image = onetap_test::solidPhoto(40, 30);
        // The globals are snapshotted before the hand-over. The checks after `waitForFaceAnalyses`
        // then prove the worker wrote nothing itself: its result reaches the globals only when
        // `advance(0)` runs the main-thread queue.
        const int ready = g_faceResultReady;
        const int failed = g_faceDetectFailed;
        const size_t count = g_faceResults.size();
        handOver(photo);
        controller()->waitForFaceAnalyses();
        EXPECT_EQ(ready, g_faceResultReady) << "nothing written before the main thread runs";
        EXPECT_EQ(failed, g_faceDetectFailed);
        EXPECT_EQ(count, g_faceResults.size());
        advance(0);
    }

    // The "Fail" alert among the overlays, or NULL.
    OverlayPanel* failAlert() const {
        // Scans every modal, not only the top one, so the alert is found whatever else is stacked
        // with it.
        for (int i = 0; i < viewController()->modalCount(); ++i) {
            OverlayPanel* panel = dynamic_cast<OverlayPanel*>(viewController()->modalAt(i));
            if (panel && panel->getTitle() == "Fail")
                return panel;
        }
        return NULL;
    }

    // The shared server is used by the single-request tests. The failure table makes a fresh one
    // per row.
    LoopbackHttpServer m_server;
};

TEST_F(FaceAnalysisTest, ThreeFacesReplaceTheListInOrder) {
    m_server.setReply("/detect", 200, s_threeFaces);
    useService(m_server.url("/detect"));
    analyse();

    ASSERT_EQ(3u, g_faceResults.size());
    EXPECT_EQ(1, g_faceResultReady);
    EXPECT_EQ(0, g_faceDetectFailed);
    // The stored count is rewritten to the new list size: 2 before, 3 after.
    EXPECT_EQ(3, CCUserDefault::sharedUserDefault()->getIntegerForKey("num"));
    const MyFaceResult& first = *g_faceResults[0];
    EXPECT_FLOAT_EQ(10, first.m_width);
    EXPECT_FLOAT_EQ(12, first.m_height);
    EXPECT_FLOAT_EQ(20, first.m_centerX);
    EXPECT_FLOAT_EQ(30, first.m_centerY);
    EXPECT_EQ(23, first.m_age) << "23.6 reads 23";
    EXPECT_EQ(1, first.m_isMale);
    EXPECT_EQ(0, g_faceResults[1]->m_isMale) << "Female";
    EXPECT_EQ(40, g_faceResults[1]->m_age);
    // Only the exact text "Male" counts, so "Female" and "male " both read 0.
    EXPECT_EQ(0, g_faceResults[2]->m_isMale) << "\"male \" has five characters";
    EXPECT_FLOAT_EQ(0, g_faceResults[2]->m_width) << "no position reads 0";
    EXPECT_EQ(NULL, failAlert());
    EXPECT_TRUE(m_banner->interstitialOverlay()) << "a full-screen ad after the analysis";
}

// The flood has 150 faces with ages 0 to 149. The kept list is `kMaxFaceResults` long and ends at
// age 99, so the first hundred are kept in reply order and the rest dropped.
TEST(FaceReplyTest, AFloodOfFacesKeepsTheFirstHundredAndNestingCountsOnlyToTheBound) {
    std::string many = R"({"face":[)";
    // Each face is `{"attribute":{"age":{"value":i}}}`, with a comma before every face but the
    // first.
    for (int i = 0; i < 150; ++i)
        many += (i ? "," : "") + std::string(R"({"attribute":{"age":{"value":)") + std::to_string(i) + "}}}";
    many += "]}";
    std::vector<MyFaceResult> faces;
    ASSERT_EQ(FaceReplyKind::Faces, parseFaceReply(many.data(), many.size(), faces));
    ASSERT_EQ(kMaxFaceResults, faces.size());
    EXPECT_EQ(99, faces.back().m_age);

    // Deep but within the bound: the faces still count.
    const std::string deepFace = R"({"face":[{"attribute":{"age":{"value":5}},"extra":)" +
                                 std::string(50, '[') + std::string(50, ']') + "}]}";
    // The face's "extra" member is 50 nested arrays, and the reply still parses as faces. The
    // vector still holds the hundred earlier results. `faces[0]` reading 5 rather than 0 shows the
    // parse replaces its contents instead of appending.
    ASSERT_EQ(FaceReplyKind::Faces, parseFaceReply(deepFace.data(), deepFace.size(), faces));
    EXPECT_EQ(5, faces[0].m_age);
}

TEST_F(FaceAnalysisTest, EveryFailureKeepsTheListAndShowsTheFailAlertSayingWhatFailed) {
    struct Row {
        const char* name;
        int status;
        std::string body;
        bool refused;
        bool neverAnswers;
        const char* messageKey; // a reply without a face blames the photo, anything else the request
    };
    // An empty object counts as a reply with no face, just like an empty face array. The truncated
    // body is the three-face reply cut at 60 characters. The two deep rows go past the nesting
    // bound: 100000 open brackets, and 20000 unclosed face objects. Both must be blamed on the
    // request, not on the photo.
    const Row rows[] = {
        {"no face", 200, R"({"face": []})", false, false, "noface"},
        {"empty object", 200, "{}", false, false, "noface"},
        {"not JSON", 200, "<html>busy</html>", false, false, "facerequestfailed"},
        {"truncated", 200, std::string(s_threeFaces).substr(0, 60), false, false, "facerequestfailed"},
        {"HTTP 500", 500, s_threeFaces, false, false, "facerequestfailed"},
        {"refused", 200, "", true, false, "facerequestfailed"},
        {"time-out", 200, s_threeFaces, false, true, "facerequestfailed"},
        {"nested too deep", 200, std::string(100000, '['), false, false, "facerequestfailed"},
        {"faces nested too deep", 200, repeated(R"({"face":)", 20000), false, false, "facerequestfailed"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh server per row keeps the never-answer setting and recorded requests from
        // carrying into the next row.
        LoopbackHttpServer server;
        server.setReply("/detect", row.status, row.body);
        server.setNeverAnswer(row.neverAnswers);
        // The refused row points at a port no server listens on, so the connection itself fails.
        const std::string url =
            row.refused ? "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::unusedPort()) + "/detect"
                        : server.url("/detect");
        useService(url, 1);
        // The flag is set to 1 beforehand, so the check below sees the failure clear it to 0.
        g_faceResultReady = 1;
        analyse();

        ASSERT_EQ(2u, g_faceResults.size()) << "the earlier records stay";
        EXPECT_EQ(11, g_faceResults[0]->m_age);
        EXPECT_EQ(2, CCUserDefault::sharedUserDefault()->getIntegerForKey("num"));
        EXPECT_EQ(0, g_faceResultReady);
        EXPECT_EQ(1, g_faceDetectFailed);
        OverlayPanel* alert = failAlert();
        ASSERT_TRUE(alert);
        // The alert holds exactly one line: the localized text of the row's message key.
        EXPECT_EQ(std::vector<std::string>{localizedString(row.messageKey)}, alert->getLines());
        EXPECT_EQ("Fail", alert->getTitle());
        EXPECT_EQ("OK!", alert->getButtonCaption(0));
        EXPECT_TRUE(m_banner->interstitialOverlay()) << "a full-screen ad after every analysis";

        // Closing the alert and the ad, running the queue and clearing the failure flag return to
        // a clean screen. Without this, the next row's `failAlert` could find this row's alert.
        alert->pressButton(0);
        m_banner->closeInterstitial();
        advance(0);
        g_faceDetectFailed = 0;
    }
}

TEST_F(FaceAnalysisTest, WithoutAServiceThePhotoIsShownAndTheAlertSaysNoneIsSetUp) {
    // English texts are loaded because the alert line is compared word for word.
    loadLocalizedStrings(kLanguageEnglish);
    useService(""); // no endpoint: as a fresh install, with nothing set
    analyse();
    // The photo is shown even though the analysis cannot run.
    EXPECT_TRUE(m_layer->photo()) << "the photo is shown all the same";
    EXPECT_EQ(1, g_faceDetectFailed);
    EXPECT_EQ(0, g_faceResultReady);
    ASSERT_EQ(2u, g_faceResults.size()) << "the earlier records stay";
    OverlayPanel* alert = failAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(std::vector<std::string>{"Face analysis is not set up on this computer."}, alert->getLines());
    EXPECT_EQ("OK!", alert->getButtonCaption(0));
    EXPECT_TRUE(m_banner->interstitialOverlay()) << "as after any failed analysis";
}

TEST_F(FaceAnalysisTest, TheRequestCarriesTheJpegKeyAndSecretInItsBodyOnly) {
    LogCapture log;
    m_server.setReply("/detect", 200, s_threeFaces);
    useService(m_server.url("/detect"));
    analyse();

    ASSERT_EQ(1, m_server.requestCount("/detect"));
    const LoopbackHttpServer::Request request = m_server.requests()[0];
    EXPECT_EQ("POST", request.method);
    // The key and secret appear only in the POST body, never in the request target, which the next
    // loop also keeps out of the log.
    EXPECT_EQ(std::string::npos, request.target.find(s_key));
    EXPECT_EQ(std::string::npos, request.target.find(s_secret));
    EXPECT_NE(std::string::npos, request.body.find(s_key));
    EXPECT_NE(std::string::npos, request.body.find(s_secret));
    EXPECT_NE(std::string::npos, request.body.find("normal"));
    EXPECT_NE(std::string::npos, request.body.find("age,gender"));
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(std::string::npos, line.find(s_key)) << line;
        EXPECT_EQ(std::string::npos, line.find(s_secret)) << line;
    }

    // The image part: from its headers' end to the closing boundary.
    const size_t part = request.body.find("name=\"img\"");
    ASSERT_NE(std::string::npos, part);
    // `+ 4` skips the blank line that ends the image part's headers. The part then runs up to the
    // next boundary line.
    const size_t start = request.body.find("\r\n\r\n", part) + 4;
    const size_t end = request.body.find("\r\n--", start);
    PhotoImage sent;
    ASSERT_TRUE(decodePhoto(request.body.substr(start, end - start), sent));
    EXPECT_EQ(40, sent.width);
    EXPECT_EQ(30, sent.height);
    // JPEG is lossy, so the first colour byte of the decoded photo may be off by up to 8.
    EXPECT_NEAR(200, sent.rgba[0], 8) << "the photo's colour";
}

// The recording client notes whether `detect` ran on the main thread. The analysis must call it
// from a worker.
TEST_F(FaceAnalysisTest, TheRequestIsSentOffTheMainThread) {
    m_client->reply.delivered = true;
    m_client->reply.httpStatus = 200;
    m_client->reply.body = s_threeFaces;
    PlatformServices::instance().setFaceClient(m_client);
    analyse();
    EXPECT_EQ(1, m_client->calls);
    EXPECT_FALSE(m_client->calledOnMainThread);
    EXPECT_EQ(1, g_faceResultReady);
}

TEST_F(FaceAnalysisTest, QuittingAbandonsARequestTheServiceNeverAnswers) {
    LogCapture log;
    m_server.setNeverAnswer(true);
    useService(m_server.url("/detect"), 20);
    showGameLayer(kFaceAgeGameId);
    PickedPhoto photo;
    photo.image = onetap_test::solidPhoto(40, 30);
    handOver(photo);
    // Waits up to 10 seconds for the request to arrive, so the abandon happens while the request
    // is in flight.
    ASSERT_TRUE(m_server.waitForRequests(1, 10));

    controller()->abandonFaceAnalyses(); // the time-out is still 20 s away
    EXPECT_TRUE(log.contains("request failed: abandoned")) << "not timed out";
    // A request after quitting is not sent at all.
    EXPECT_FALSE(PlatformServices::instance().faceClient()->detect("jpeg").delivered);
    EXPECT_EQ(1, m_server.requestCount("/detect"));
}

// HTTPS is allowed to any host, plain HTTP only to this machine. A loopback address placed before
// "@", or as the start of a longer host name, does not count as this machine. Other schemes and an
// empty URL are refused. An empty secret disables the client.
TEST(CurlFaceClientTest, PlainHttpOnlyToThisMachineAndAnUnsetSecretDisablesTheClient) {
    const struct {
        const char* url;
        bool allowed;
    } rows[] = {
        {"https://faces.example/detect", true},
        {"http://127.0.0.1:8080/detect", true},
        {"http://localhost/detect", true},
        {"http://[::1]:9/x", true},
        {"http://faces.example/detect", false},
        {"http://127.0.0.1@faces.example/", false},
        {"http://127.0.0.1.faces.example/", false},
        {"ftp://127.0.0.1/", false},
        {"", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.allowed, CurlFaceClient::isAllowedEndpoint(row.url)) << row.url;
    EXPECT_FALSE(CurlFaceClient("https://faces.example/detect", "key", "", 1).isEnabled());
    EXPECT_TRUE(CurlFaceClient("https://faces.example/detect", "key", "secret", 1).isEnabled());
}

} // namespace
