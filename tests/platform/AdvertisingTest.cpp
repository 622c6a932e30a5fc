// Advertising on the simulated networks: the banner's place, the interstitials' load, show, reload and
// retry chains on the test clock, the second network's texts, and the full-window pause.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "platform/AppController.h"
#include "platform/MainThreadQueue.h"
#include "platform/OverlayPanel.h"
#include "platform/RootViewController.h"
#include "platform/SimulatedAdNetworks.h"
#include "shell/Bridge.h"
#include "shell/Config.h"
#include "shell/Settings.h"
#include "tests/platform/PlatformTestSupport.h"

USING_NS_CC;

namespace {

using onetap_test::LogCapture;

class AdvertisingTest : public onetap_test::ScriptedAdsFixture {};

TEST_F(AdvertisingTest, TheBannerSitsAtTheWindowsBottomAndIsNeverMadeAgain) {
    launchAds({}, {});
    CCLayerColor* banner = m_banner->bannerNode();
    ASSERT_TRUE(banner);
    const float H = director()->getVisibleSize().height;
    const float h = SimulatedBannerNetwork::kBannerHeight;
    const ViewRect expected{0, H - h, 640, h};

    controller()->displayAdmob();
    controller()->displayAdmob();
    EXPECT_EQ(expected, m_banner->bannerFrame());
    EXPECT_FLOAT_EQ(0, banner->getPositionY()) << "the frame's bottom edge is the window's";
    EXPECT_TRUE(banner->isVisible());

    controller()->hideAdmob();
    EXPECT_FALSE(banner->isVisible());
    controller()->displayAdmob();
    EXPECT_EQ(banner, m_banner->bannerNode()) << "the same banner";
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(expected, m_banner->bannerFrame());

    // The next screen sets another design size: drawn on it, the banner spans its bottom edge, its
    // caption in the middle.
    director()->getOpenGLView()->setDesignResolutionSize(750, 1125, kResolutionNoBorder);
    banner->visit();
    const CCSize visible = director()->getVisibleSize();
    EXPECT_FLOAT_EQ(visible.width, banner->getContentSize().width);
    EXPECT_FLOAT_EQ(director()->getVisibleOrigin().y, banner->getPositionY());
    CCNode* caption = static_cast<CCNode*>(banner->getChildren()->objectAtIndex(0));
    EXPECT_FLOAT_EQ(visible.width / 2, caption->getPositionX());
}

TEST_F(AdvertisingTest, AFailedInterstitialIsAskedAgainEvery60SecondsOnOneChainUntilOneLoads) {
    LogCapture log;
    launchAds({SimulatedLoad::failure(2), SimulatedLoad::failure(3), SimulatedLoad::ready()}, {});
    EXPECT_EQ(1, m_banner->interstitialLoadCount());
    EXPECT_TRUE(log.contains("interstitial:didFailToReceiveAdWithError: "));

    // A second failure report while a retry waits starts no second chain.
    controller()->interstitialDidFailToReceiveAd(AdError{5, "again"});
    advance(59);
    EXPECT_EQ(1, m_banner->interstitialLoadCount());
    advance(1);
    EXPECT_EQ(2, m_banner->interstitialLoadCount()) << "one retry at 60 s";
    EXPECT_EQ(0, controller()->canShowAdmob());
    advance(60);
    EXPECT_EQ(3, m_banner->interstitialLoadCount());
    EXPECT_EQ(1, controller()->canShowAdmob());
    EXPECT_TRUE(log.contains("interstitial received"));
    advance(600);
    EXPECT_EQ(3, m_banner->interstitialLoadCount()) << "a loaded interstitial is not asked again";
}

TEST_F(AdvertisingTest, AShownInterstitialPausesTheGameLoadsNoMoreAndItsDismissalLoadsANewOne) {
    launchAds({SimulatedLoad::ready()}, {});
    ASSERT_EQ(1, controller()->canShowAdmob());
    startAnimatedScene();

    controller()->showInterstitial();
    ASSERT_TRUE(m_banner->interstitialOverlay());
    EXPECT_EQ(m_banner->interstitialOverlay(), viewController()->topModal());
    EXPECT_EQ(0, controller()->canShowAdmob());
    controller()->requestInterstitial();
    advance(1);
    EXPECT_EQ(1, m_banner->interstitialLoadCount()) << "a used interstitial loads no more";

    stepFrames(2);
    EXPECT_FALSE(director()->isAnimating()) << "the full-window ad pauses the game once drawn";

    m_banner->interstitialScript().push(SimulatedLoad::ready());
    const CCPoint close = m_banner->interstitialOverlay()->getButtonCenter(0);
    tap(close.x, close.y);
    EXPECT_EQ(NULL, m_banner->interstitialOverlay());
    EXPECT_EQ(0, viewController()->modalCount());
    EXPECT_TRUE(director()->isAnimating()) << "the game comes back";
    EXPECT_EQ(2, m_banner->interstitialLoadCount()) << "the dismissal loads a fresh interstitial";
    advance(0);
    EXPECT_EQ(1, controller()->canShowAdmob());
}

TEST_F(AdvertisingTest, SecondNetworkLoadErrorsHaveTheirTexts) {
    const struct {
        int code;
        const char* interstitial;
        const char* moreApps;
        const char* rewarded;
    } rows[] = {
        {0, "internal error", "internal error", "internal error"},
        {6, "no ad found", "Apps not found", "no ad found"},
        {8, "unknown error", "unknown error", "unknown error"},
        {9, "missing location parameter", "unknown error", "missing location parameter"},
        {42, "unknown error", "unknown error", "unknown error"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(std::string("Failed to load Interstitial, ") + row.interstitial + " !",
                  secondNetworkLoadErrorText(SecondNetworkLoad::Interstitial, row.code));
        EXPECT_EQ(std::string("Failed to load More Apps, ") + row.moreApps + " !",
                  secondNetworkLoadErrorText(SecondNetworkLoad::MoreApps, row.code));
        EXPECT_EQ(std::string("Failed to load Rewarded Video, ") + row.rewarded + " !",
                  secondNetworkLoadErrorText(SecondNetworkLoad::RewardedVideo, row.code));
    }

    LogCapture log;
    controller()->didFailToLoadMoreApps(9);
    controller()->didFailToLoadRewardedVideo("Game Over", 6);
    controller()->didCompleteRewardedVideo("Game Over", 5);
    EXPECT_TRUE(log.contains("Failed to load More Apps, unknown error !"));
    EXPECT_TRUE(log.contains("Failed to load Rewarded Video, no ad found !"));
    EXPECT_TRUE(log.contains("completed rewarded video view at location Game Over with reward amount 5"));
}

TEST_F(AdvertisingTest, TheSecondNetworkRetriesAfter30SecondsAndCachesAgainAfterAShow) {
    LogCapture log;
    launchAds({}, {SimulatedLoad::failure(6), SimulatedLoad::ready()});
    EXPECT_TRUE(log.contains("Failed to load Interstitial, no ad found !"));
    EXPECT_EQ(0, controller()->canShowCB());
    advance(29);
    EXPECT_EQ(1, m_second->cacheRequestCount());
    advance(1);
    EXPECT_EQ(2, m_second->cacheRequestCount());
    ASSERT_EQ(1, controller()->canShowCB());
    EXPECT_TRUE(log.contains("interstitial cached at location Game Over"));

    controller()->showCB();
    ASSERT_TRUE(m_second->interstitialOverlay());
    EXPECT_TRUE(log.contains("Did display interstitial"));
    EXPECT_TRUE(log.contains("Pause audio"));
    m_second->script().push(SimulatedLoad::ready());
    m_second->closeInterstitial();
    EXPECT_TRUE(log.contains("dismissed interstitial at location Game Over"));
    advance(0);
    EXPECT_EQ(1, controller()->canShowCB()) << "cached again after the show";

    m_second->setCachesAfterShow(false);
    controller()->showCB();
    m_second->closeInterstitial();
    advance(10);
    EXPECT_EQ(0, controller()->canShowCB());
}

TEST_F(AdvertisingTest, AFullScreenAdAskedFromAWorkerIsShownOnTheMainThread) {
    launchAds({SimulatedLoad::ready()}, {});
    ASSERT_EQ(1, controller()->canShowAdmob());
    std::thread worker([]() { showFullScreenAd(); });
    worker.join();
    EXPECT_EQ(NULL, m_banner->interstitialOverlay()) << "nothing shown from the worker itself";
    MainThreadQueue::instance().drain();
    EXPECT_TRUE(m_banner->interstitialOverlay());
}

TEST_F(AdvertisingTest, NetworksThatAreSwitchedOffNeverServe) {
    PlatformServices::instance().setBannerAds(std::make_shared<SimulatedBannerNetwork>(false));
    PlatformServices::instance().setSecondAds(std::make_shared<SimulatedSecondNetwork>(false));
    controller()->setUpAdvertising(currentSettings());
    advance(600);
    EXPECT_EQ(0, controller()->canShowAdmob());
    EXPECT_EQ(0, controller()->canShowCB());
    controller()->showInterstitial();
    controller()->showCB();
    EXPECT_EQ(0, viewController()->modalCount());
}

} // namespace
