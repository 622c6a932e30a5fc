// The full-screen advertisement rule of the platform bridge: which network, by readiness and flags,
// and the turns the two networks take.
#include <string>

#include <gtest/gtest.h>

#include "shell/Bridge.h"
#include "shell/Config.h"
#include "tests/support/PlatformRecorder.h"

using onetap_test::PlatformRecorder;

namespace {

/** What showFullScreenAd showed: "banner", "second" or "-" (nothing). */
std::string shownBy(const PlatformRecorder& recorder) {
    const bool banner = recorder.count("showInterstitial") > 0;
    const bool second = recorder.count("showCachedInterstitial") > 0;
    if (banner && second) {
        return "both";
    }
    return banner ? "banner" : (second ? "second" : "-");
}

struct AdRow {
    bool secondReady;
    bool bannerReady;
    int admob;
    int cb;
    const char* shown[3]; // three calls in a row
};

class FullScreenAdTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetConfigToDefaults();
        resetFullScreenAdAlternation();
    }
    void TearDown() override { resetConfigToDefaults(); }

    PlatformRecorder m_recorder;
};

TEST_F(FullScreenAdTest, ChoosesTheNetworkByReadinessAndFlags) {
    const AdRow rows[] = {
        // both ready: the flags decide, alternating when both allow (banner network first)
        {true, true, 1, 1, {"banner", "second", "banner"}},
        {true, true, 1, 0, {"banner", "banner", "banner"}},
        {true, true, 0, 1, {"second", "second", "second"}},
        {true, true, 0, 0, {"-", "-", "-"}},
        {true, true, 2, 2, {"-", "-", "-"}}, // a flag counts only as exactly 1
        {true, true, 2, 1, {"second", "second", "second"}},
        // one ready: that one, whatever the flags
        {false, true, 0, 0, {"banner", "banner", "banner"}},
        {true, false, 0, 0, {"second", "second", "second"}},
        {true, false, 1, 0, {"second", "second", "second"}},
        // none ready
        {false, false, 1, 1, {"-", "-", "-"}},
    };
    for (const AdRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "second ready " << row.secondReady << ", banner ready "
                                        << row.bannerReady << ", admob " << row.admob << ", cb " << row.cb);
        resetFullScreenAdAlternation();
        g_configAdmob = row.admob;
        g_configCb = row.cb;
        m_recorder.setSecondNetworkCached(row.secondReady);
        m_recorder.setInterstitialReady(row.bannerReady);
        for (int call = 0; call < 3; ++call) {
            m_recorder.clear();
            showFullScreenAd();
            EXPECT_EQ(row.shown[call], shownBy(m_recorder)) << "call " << call + 1;
        }
    }
}

TEST_F(FullScreenAdTest, AsksTheSecondNetworkFirstAndShowsAtLocationGameOver) {
    m_recorder.setSecondNetworkCached(true);
    g_configAdmob = 0;
    g_configCb = 1;
    showFullScreenAd();
    ASSERT_EQ(3u, m_recorder.calls().size());
    EXPECT_EQ("hasCachedInterstitial", m_recorder.calls()[0].name);
    EXPECT_EQ("isInterstitialReady", m_recorder.calls()[1].name);
    EXPECT_EQ((onetap_test::PlatformCall{"showCachedInterstitial", {"Game Over"}}), m_recorder.calls()[2]);
}

TEST_F(FullScreenAdTest, AlternationMovesOnlyOnAnAlternatingChoice) {
    g_configAdmob = 1;
    g_configCb = 1;
    m_recorder.setInterstitialReady(true);
    m_recorder.setSecondNetworkCached(true);
    showFullScreenAd(); // banner, the second network is next
    m_recorder.setSecondNetworkCached(false);
    showFullScreenAd(); // only the banner network ready: no turn taken
    m_recorder.setSecondNetworkCached(true);
    m_recorder.clear();
    showFullScreenAd();
    EXPECT_EQ("second", shownBy(m_recorder));
}

} // namespace
