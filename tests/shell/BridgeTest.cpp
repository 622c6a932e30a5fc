// The platform bridge's store links and the share screenshot.
#include <fstream>
#include <string>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "shell/Bridge.h"
#include "shell/Config.h"
#include "tests/shell/ShellPanelSupport.h"
#include "render/CCSDLRenderDevice.h"

// Brings the cocos2d names into scope so CCUserDefault, CCPoint, CCImage and the rest can be used
// unqualified.
USING_NS_CC;

namespace {

// ------------------------------------------------------------------------------------------------ rate,
// recommend

class BridgeStoreTest : public onetap_test::ShellPanelFixture {};

// Even when openURL reports failure, the rating flag must already be set, and exactly one openURL
// call must carry the review link that ends in g_appStoreId.
TEST_F(BridgeStoreTest, RateAppRecordsTheRatingEvenWhenTheStoreCannotOpen) {
    m_recorder->setOpenUrlResult(false);
    rateApp();
    EXPECT_TRUE(CCUserDefault::sharedUserDefault()->getBoolForKey("hasrate100"));
    const auto opened = m_recorder->callsNamed("openURL");
    ASSERT_EQ(1u, opened.size());
    const std::string url = opened[0].args[0];
    EXPECT_EQ(0u, url.find("itms-apps://"));
    EXPECT_NE(std::string::npos,
              url.find("/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=" +
                       std::string(g_appStoreId)));
}

TEST_F(BridgeStoreTest, RecommendedAppOpensOnlyForAUsableIdAndRecordsTheVisit) {
    struct Row {
        int index;
        const char* id;
        bool opens;
        const char* key; // set when it opens
    };
    // For indices outside 0 and 1, the id goes into both slots, so a refusal there can only come
    // from the index check and not from an empty slot. For rows that do not open, the key column
    // names the flag that must stay false.
    const Row rows[] = {
        {0, "12345", false, "goRecommend_100"}, // five characters: no app
        {0, "", false, "goRecommend_100"},
        {0, "123456", true, "goRecommend_100"},
        {1, "9876543210", true, "goRecommend2_100"},
        {2, "9876543210", false, "goRecommend2_100"}, // there are two apps only
        {-1, "9876543210", false, "goRecommend_100"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "index " << row.index << ", id \"" << row.id << "\"");
        // Both visit flags, the recorded calls and both id slots are cleared before each row, so
        // no row can pass on what an earlier row left behind.
        CCUserDefault::sharedUserDefault()->setBoolForKey("goRecommend_100", false);
        CCUserDefault::sharedUserDefault()->setBoolForKey("goRecommend2_100", false);
        m_recorder->clear();
        g_recommendAppIds[0] = g_recommendAppIds[1] = "";
        if (row.index == 0 || row.index == 1) {
            g_recommendAppIds[row.index] = row.id;
        } else {
            g_recommendAppIds[0] = g_recommendAppIds[1] = row.id;
        }
        openRecommendedApp(row.index);
        EXPECT_EQ(row.opens, CCUserDefault::sharedUserDefault()->getBoolForKey(row.key));
        const auto opened = m_recorder->callsNamed("openURL");
        ASSERT_EQ(row.opens ? 1u : 0u, opened.size());
        if (row.opens) {
            const std::string url = opened[0].args[0];
            EXPECT_EQ(0u, url.find("itms-apps://"));
            EXPECT_NE(std::string::npos, url.find("/us/app/"));
            // The id must end the URL. For id "123456", "/id123456" is 9 characters, so rfind must
            // return url.size() - 6 - 3, the start of the last nine characters.
            EXPECT_EQ(url.size() - std::string(row.id).size() - 3, url.rfind(std::string("/id") + row.id));
        }
    }
}

// ------------------------------------------------------------------------------------------------ screenshot

bool fileStartsWithPng(const std::string& path) {
    // A missing file or one shorter than four bytes leaves `in` false, so it counts as not a PNG;
    // otherwise the first four bytes must be 0x89 followed by "PNG".
    std::ifstream in(path, std::ios::binary);
    char head[4] = {};
    in.read(head, 4);
    return in && head[0] == '\x89' && head[1] == 'P' && head[2] == 'N' && head[3] == 'G';
}

bool fileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

class ScreenshotTest : public onetap_test::ShellPanelFixture {
protected:
    // The screenshot is expected in the writable directory that CCFileUtils reports.
    std::string screenshotPath() {
        return CCFileUtils::sharedFileUtils()->getWritablePath() + "screenshot.png";
    }
    void writeStaleFile() {
        // Writes five non-PNG bytes, so a later PNG check cannot pass on a leftover file and an
        // existence check can tell whether the file was removed.
        std::ofstream(screenshotPath(), std::ios::binary) << "stale";
        ASSERT_TRUE(fileExists(screenshotPath()));
    }
};

TEST_F(ScreenshotTest, ReplacesAnEarlierFileWithThePngOfTheRunningScene) {
    // A scene must be running before saveScreenshot has anything to capture.
    runTinyGame(10);
    writeStaleFile();
    saveScreenshot();
    EXPECT_TRUE(fileStartsWithPng(screenshotPath()));
}

TEST_F(ScreenshotTest, LeavesNoStaleImageWhenItCannotTakeOne) {
    writeStaleFile();
    saveScreenshot(); // no running scene: nothing to take
    EXPECT_FALSE(fileExists(screenshotPath()));
}

/** A taller screen than the design (no-border crops the design's left and right edges), with pixels. */
class ScreenshotOnTallScreenTest : public ScreenshotTest {
protected:
    // The frame is 640 x 1136 against a 640 x 960 design. No-border scales by 1136/960 ≈ 1.183, so
    // only 640/1.183 ≈ 541 design points fit across, leaving (640 - 541)/2 ≈ 50 points cropped on
    // each side.
    onetap_test::HeadlessOptions options() const override {
        onetap_test::HeadlessOptions options;
        options.frameWidth = 640;
        options.frameHeight = 1136;
        return options;
    }
    // The headless render device is installed after the base fixture is set up and has the frame's
    // size, so the capture has real pixels to read.
    void SetUp() override {
        ScreenshotTest::SetUp();
        m_device = CCSDLRenderDevice::createHeadless(640, 1136);
        CCRenderDevice::setCurrent(m_device);
    }
    void TearDown() override {
        // The current device is cleared before it is deleted, so nothing is left pointing at freed
        // memory while the base fixture tears down.
        CCRenderDevice::setCurrent(NULL);
        delete m_device;
        ScreenshotTest::TearDown();
    }

    CCSDLRenderDevice* m_device = nullptr;
};

// Regression: the image was taken from the design origin, so it showed a strip the screen crops off on
// the left and lost the same width on the right.
TEST_F(ScreenshotOnTallScreenTest, HoldsWhatIsOnScreen) {
    ASSERT_TRUE(m_device);
    onetap_test::TinyGame* game = runTinyGame(10);
    const CCPoint origin = director()->getVisibleOrigin();
    const CCSize visible = director()->getVisibleSize();
    ASSERT_GT(origin.x, 40); // 640 x 960 on 640 x 1136: about 50 points cropped on each side
    // A red strip along the visible left edge; everything else black.
    CCLayerColor* strip = CCLayerColor::create(ccc4(255, 0, 0, 255), 20, visible.height);
    // Placed at the visible origin, the strip covers the first 20 points of what is on screen, not
    // design x 0, which is about 50 points further left.
    strip->setPosition(origin);
    game->addChild(strip);
    // One frame must be drawn so the strip is in the framebuffer before the capture.
    stepFrames(1);

    saveScreenshot();
    CCImage image;
    ASSERT_TRUE(image.initWithImageFile(screenshotPath().c_str()));
    EXPECT_EQ(static_cast<int>(visible.width), image.getWidth());
    EXPECT_EQ(static_cast<int>(visible.height), image.getHeight());
    // Channels per pixel are derived from the buffer size, for example 4 for RGBA, so the test
    // does not depend on the format CCImage decodes to.
    const int channels = image.getDataLen() / (image.getWidth() * image.getHeight());
    // Takes the middle row at column 5. That column falls inside the 20-wide strip only if the
    // image's left edge is the visible origin.
    const unsigned char* pixel = image.getData() + (image.getHeight() / 2 * image.getWidth() + 5) * channels;
    EXPECT_GT(pixel[0], 200); // red at the image's left edge
    EXPECT_LT(pixel[1], 50);
}

} // namespace
