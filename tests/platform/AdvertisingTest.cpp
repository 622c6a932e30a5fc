// Advertising on the simulated networks: the banner's place, the interstitials' load, show, reload and
// retry chains on the test clock, the second network's texts, and the full-window pause.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "games/pin/HelloWorld_AA.h"
#include "games/pin/PinGameRecord.h"
#include "platform/AppController.h"
#include "platform/MainThreadQueue.h"
#include "platform/OverlayPanel.h"
#include "platform/RootViewController.h"
#include "platform/SimulatedAdNetworks.h"
#include "render/CCSDLRenderDevice.h"
#include "shell/Bridge.h"
#include "shell/Config.h"
#include "shell/GameRegistry.h"
#include "shell/Settings.h"
#include "tests/platform/PlatformTestSupport.h"

USING_NS_CC;

namespace {

using onetap_test::LogCapture;

class AdvertisingTest : public onetap_test::ScriptedAdsFixture {};

// The banner's frame is in window coordinates with y growing downwards, so a strip of the banner's
// height whose top is at H - h fills the last h rows. The width is the literal 640 of the
// fixture's window. Showing the banner a second time must not move it or make a second one.
TEST_F(AdvertisingTest, TheBannerSitsAtTheWindowsBottomAndIsNeverMadeAgain) {
    // Launches with no scripted loads for either network.
    launchAds({}, {});
    CCLayerColor* banner = m_banner->bannerNode();
    ASSERT_TRUE(banner);
    const float H = view()->getFrameSize().height;
    const float h = SimulatedBannerNetwork::kBannerHeight;
    const ViewRect expected{0, H - h, 640, h};

    controller()->displayAdmob();
    controller()->displayAdmob();
    EXPECT_EQ(expected, m_banner->bannerFrame());
    // The node itself uses the engine's bottom-up coordinates, where the window's bottom edge is y
    // 0.
    EXPECT_FLOAT_EQ(0, banner->getPositionY()) << "the frame's bottom edge is the window's";
    EXPECT_TRUE(banner->isVisible());

    controller()->hideAdmob();
    EXPECT_FALSE(banner->isVisible());
    controller()->displayAdmob();
    // Hiding and showing again reuses the node made the first time.
    EXPECT_EQ(banner, m_banner->bannerNode()) << "the same banner";
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(expected, m_banner->bannerFrame());
}

// Rows up from the window's bottom edge, in the drawn frame, whose pixels at both edges and next to the
// middle are the banner's colour; -1 when the bottom row is not.
int bannerRowsAtTheBottom(CCSDLRenderDevice* window) {
    // Filled by readPixels with four bytes per pixel, RGBA.
    std::vector<unsigned char> rgba;
    // A failed read gives the same -1 as a frame without a banner row.
    if (!window->readPixels(rgba))
        return -1;
    const int width = window->getFrameWidth(), height = window->getFrameHeight();
    const auto isBanner = [&](int x, int row) {
        // The size_t cast keeps row * width from overflowing int. The loop below takes the
        // buffer's last row as the window's bottom edge, so rows are stored top-down.
        const unsigned char* pixel = &rgba[(static_cast<size_t>(row) * width + x) * 4];
        // Alpha is not compared; only the banner's RGB has to match exactly.
        return pixel[0] == 255 && pixel[1] == 200 && pixel[2] == 40;
    };
    int rows = 0;
    // Stops at the first row where any of the three samples (x 0, x width / 8, the last column) is
    // not banner colour. For example, with 50 matching rows above the bottom edge, rows ends at
    // 50; if every row matches, it ends at height.
    for (int row = height - 1; row >= 0; --row, ++rows) {
        if (!isBanner(0, row) || !isBanner(width / 8, row) || !isBanner(width - 1, row))
            break;
    }
    return rows == 0 ? -1 : rows;
}

TEST_F(AdvertisingTest, TheDrawnStripIsFlushWithTheBottomEdgeAndFullWidthAtEveryDesignSize) {
    launchAds({}, {});
    // The scene has to be running and animated, or stepFrames would draw nothing to read back.
    startAnimatedScene();
    const struct {
        float width, height;
        ResolutionPolicy policy;
    } designs[] = {
        {640, 960, kResolutionNoBorder},    {750, 1334, kResolutionNoBorder},
        {800, 1280, kResolutionNoBorder},   {432, 768, kResolutionNoBorder},
        {640, 1136, kResolutionNoBorder},   {750, 1334, kResolutionFixedWidth},
        {640, 960, kResolutionFixedHeight}, {640, 960, kResolutionShowAll},
    };
    for (const auto& design : designs) {
        SCOPED_TRACE(std::to_string(design.width) + " x " + std::to_string(design.height) + " policy " +
                     std::to_string(design.policy));
        // Each design size and policy is set on the same GL view, one after the other, without
        // relaunching.
        director()->getOpenGLView()->setDesignResolutionSize(design.width, design.height, design.policy);
        stepFrames(1);
        // The strip is measured in window pixels, so its height must equal kBannerHeight whatever
        // the design size or policy.
        EXPECT_EQ(SimulatedBannerNetwork::kBannerHeight, bannerRowsAtTheBottom(controller()->window()));
    }
}

TEST_F(AdvertisingTest, ABannerThatHasReceivedNoAdDrawsNothing) {
    const struct {
        const char* what;
        bool serving;
        bool loads;
    } cases[] = {
        {"networks off", false, true},
        {"the load failed", true, false},
    };
    startAnimatedScene();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The constructor's flag is whether the network serves at all; a fresh network is made for
        // each case.
        auto banner = std::make_shared<SimulatedBannerNetwork>(c.serving);
        // The default outcome applies to every load that has no outcome pushed for it; the failing
        // case reports error code 3.
        banner->bannerScript().setDefault(c.loads ? SimulatedLoad::ready() : SimulatedLoad::failure(3));
        PlatformServices::instance().setBannerAds(banner);
        // Setting advertising up again picks up the network just installed.
        controller()->setUpAdvertising(currentSettings());
        // Sixty seconds of the test clock gives any load or retry time to report before the frame
        // is drawn.
        advance(60);
        stepFrames(1);
        EXPECT_FALSE(banner->bannerNode()->isVisible());
        EXPECT_EQ(-1, bannerRowsAtTheBottom(controller()->window()));
        // Puts the fixture's own network back, so the next case and the teardown find it.
        PlatformServices::instance().setBannerAds(m_banner);
    }
}

TEST_F(AdvertisingTest, AFailedInterstitialIsAskedAgainEvery60SecondsOnOneChainUntilOneLoads) {
    LogCapture log;
    // Three loads in order: failures with codes 2 and 3, then a ready ad.
    launchAds({SimulatedLoad::failure(2), SimulatedLoad::failure(3), SimulatedLoad::ready()}, {});
    // The launch itself already made the first request.
    EXPECT_EQ(1, m_banner->interstitialLoadCount());
    EXPECT_TRUE(log.contains("interstitial:didFailToReceiveAdWithError: "));

    // A second failure report while a retry waits starts no second chain.
    controller()->interstitialDidFailToReceiveAd(AdError{5, "again"});
    // One second before the retry is due, so the count must not have moved.
    advance(59);
    EXPECT_EQ(1, m_banner->interstitialLoadCount());
    advance(1);
    EXPECT_EQ(2, m_banner->interstitialLoadCount()) << "one retry at 60 s";
    // The retry at 60 s gets the code 3 failure, so nothing can be shown yet.
    EXPECT_EQ(0, controller()->canShowAdmob());
    advance(60);
    // The third request, 120 s after launch, gets the ready ad.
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
    // The overlay is shown as the root view controller's top modal.
    EXPECT_EQ(m_banner->interstitialOverlay(), viewController()->topModal());
    EXPECT_EQ(0, controller()->canShowAdmob());
    // A request while the shown interstitial is up must not start a load.
    controller()->requestInterstitial();
    advance(1);
    EXPECT_EQ(1, m_banner->interstitialLoadCount()) << "a used interstitial loads no more";

    // Two frames: the pause happens only once the overlay has been drawn.
    stepFrames(2);
    EXPECT_FALSE(director()->isAnimating()) << "the full-window ad pauses the game once drawn";

    // Queued before the tap, so the load started by the dismissal succeeds.
    m_banner->interstitialScript().push(SimulatedLoad::ready());
    const CCPoint close = m_banner->interstitialOverlay()->getButtonCenter(0);
    tap(close.x, close.y);
    EXPECT_EQ(NULL, m_banner->interstitialOverlay());
    EXPECT_EQ(0, viewController()->modalCount());
    EXPECT_TRUE(director()->isAnimating()) << "the game comes back";
    EXPECT_EQ(2, m_banner->interstitialLoadCount()) << "the dismissal loads a fresh interstitial";
    // The load has already been requested, but it counts as loaded only after the clock runs the
    // work due now.
    advance(0);
    EXPECT_EQ(1, controller()->canShowAdmob());
}

// Each row maps one error code to the text for each of the three load kinds. The kinds differ:
// code 6 is "Apps not found" for More Apps only, code 9 is known to Interstitial and Rewarded
// Video but not to More Apps, and codes 8 and 42 fall through to "unknown error".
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
        // Every text has the form "Failed to load <kind>, <text> !".
        EXPECT_EQ(std::string("Failed to load Interstitial, ") + row.interstitial + " !",
                  secondNetworkLoadErrorText(SecondNetworkLoad::Interstitial, row.code));
        EXPECT_EQ(std::string("Failed to load More Apps, ") + row.moreApps + " !",
                  secondNetworkLoadErrorText(SecondNetworkLoad::MoreApps, row.code));
        EXPECT_EQ(std::string("Failed to load Rewarded Video, ") + row.rewarded + " !",
                  secondNetworkLoadErrorText(SecondNetworkLoad::RewardedVideo, row.code));
    }

    LogCapture log;
    // The controller's callbacks log the same texts as the table, so code 9 on More Apps logs
    // "unknown error".
    controller()->didFailToLoadMoreApps(9);
    controller()->didFailToLoadRewardedVideo("Game Over", 6);
    controller()->didCompleteRewardedVideo("Game Over", 5);
    EXPECT_TRUE(log.contains("Failed to load More Apps, unknown error !"));
    EXPECT_TRUE(log.contains("Failed to load Rewarded Video, no ad found !"));
    EXPECT_TRUE(log.contains("completed rewarded video view at location Game Over with reward amount 5"));
}

TEST_F(AdvertisingTest, TheSecondNetworkRetriesAfter30SecondsAndCachesAgainAfterAShow) {
    LogCapture log;
    // Only the second network is scripted: a code 6 failure, then a ready load.
    launchAds({}, {SimulatedLoad::failure(6), SimulatedLoad::ready()});
    EXPECT_TRUE(log.contains("Failed to load Interstitial, no ad found !"));
    EXPECT_EQ(0, controller()->canShowCB());
    // The retry is due 30 s after the failure, so at 29 s only the launch's request has been made.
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
    // Queued before the close, so the cache request that follows the show succeeds.
    m_second->script().push(SimulatedLoad::ready());
    m_second->closeInterstitial();
    EXPECT_TRUE(log.contains("dismissed interstitial at location Game Over"));
    // Runs the work due now, which delivers the cache result.
    advance(0);
    EXPECT_EQ(1, controller()->canShowCB()) << "cached again after the show";

    // From here the network makes no new cache after a show, so ten seconds later there is still
    // nothing to show.
    m_second->setCachesAfterShow(false);
    controller()->showCB();
    m_second->closeInterstitial();
    advance(10);
    EXPECT_EQ(0, controller()->canShowCB());
}

TEST_F(AdvertisingTest, AFullScreenAdAskedFromAWorkerIsShownOnTheMainThread) {
    launchAds({SimulatedLoad::ready()}, {});
    ASSERT_EQ(1, controller()->canShowAdmob());
    // join() makes sure the worker's call has returned before anything is checked.
    std::thread worker([]() { showFullScreenAd(); });
    worker.join();
    EXPECT_EQ(NULL, m_banner->interstitialOverlay()) << "nothing shown from the worker itself";
    // The worker's call only posted the show to the main-thread queue; draining it here runs the
    // show on this thread.
    MainThreadQueue::instance().drain();
    EXPECT_TRUE(m_banner->interstitialOverlay());
}

// The pin game shoots a pin on every press it gets: a press on the strip of a served banner is the
// banner's, any other press is the game's.
TEST_F(AdvertisingTest, AServedBannerTakesThePressesOnItsStripAndLeavesTheRestToTheGame) {
    const struct {
        const char* name;
        bool serving;
        bool hidden;
        bool onStrip;
        bool shoots;
    } cases[] = {
        {"on the served banner", true, false, true, false},
        {"above the served banner", true, false, false, true},
        {"where the hidden banner was", true, true, true, true},
        {"where a banner without an ad would be", false, false, true, true},
    };
    runGameLaunchSteps(); // the pin game's level list
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's own m_banner is replaced for each case, so the checks and the teardown use
        // this case's network.
        m_banner = std::make_shared<SimulatedBannerNetwork>(c.serving);
        PlatformServices::instance().setBannerAds(m_banner);
        launchAds({}, {});
        ASSERT_TRUE(startGameScene(kPinGameId, 1)); // its entry shows the banner
        stepFrames(1);
        controller()->runLoopIteration(); // a scene change may have cleared every touch delegate
        // Hiding after the frame and the run-loop iteration checks that a hidden banner stops
        // taking presses.
        if (c.hidden)
            controller()->hideAdmob();
        HelloWorld_AA* game =
            dynamic_cast<HelloWorld_AA*>(director()->getRunningScene()->getChildren()->objectAtIndex(0));
        ASSERT_TRUE(game);
        // The strip's box serves as the touch point, and its height has to be above 10 so that its
        // middle is clearly inside it.
        const CCRect strip = m_banner->bannerNode()->boundingBox();
        ASSERT_GT(strip.size.height, 10);
        // The press off the strip lands 40 points above the strip's top edge.
        const float y = c.onStrip ? strip.getMidY() : strip.getMaxY() + 40;
        // A shot takes one pin off the game's queue, so a press the game receives leaves one pin
        // fewer.
        const size_t queued = game->getQueue().size();
        // A full press, a short move and a release, all on the same row y.
        touchDown(0, 200, y);
        touchMove(0, 220, y);
        touchUp(0, 220, y);
        EXPECT_EQ(c.shoots ? queued - 1 : queued, game->getQueue().size());
    }
}

TEST_F(AdvertisingTest, NetworksThatAreSwitchedOffNeverServe) {
    // Both networks are made with serving off, so no script is needed.
    PlatformServices::instance().setBannerAds(std::make_shared<SimulatedBannerNetwork>(false));
    PlatformServices::instance().setSecondAds(std::make_shared<SimulatedSecondNetwork>(false));
    controller()->setUpAdvertising(currentSettings());
    // Ten minutes of the test clock, long enough for any retry chain to have run.
    advance(600);
    EXPECT_EQ(0, controller()->canShowAdmob());
    EXPECT_EQ(0, controller()->canShowCB());
    // Both show calls have to do nothing while their networks cannot serve, so no modal is opened.
    controller()->showInterstitial();
    controller()->showCB();
    EXPECT_EQ(0, viewController()->modalCount());
}

} // namespace
