// The platform bridge's store links and the share screenshot.
#include <fstream>
#include <string>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "Bridge.h"
#include "Config.h"
#include "ShellPanelSupport.h"

USING_NS_CC;

namespace {

// ------------------------------------------------------------------------------------------------ rate,
// recommend

class BridgeStoreTest : public onetap_test::ShellPanelFixture {};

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
            EXPECT_EQ(url.size() - std::string(row.id).size() - 3, url.rfind(std::string("/id") + row.id));
        }
    }
}

// ------------------------------------------------------------------------------------------------ screenshot

bool fileStartsWithPng(const std::string& path) {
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
    std::string screenshotPath() {
        return CCFileUtils::sharedFileUtils()->getWritablePath() + "screenshot.png";
    }
    void writeStaleFile() {
        std::ofstream(screenshotPath(), std::ios::binary) << "stale";
        ASSERT_TRUE(fileExists(screenshotPath()));
    }
};

TEST_F(ScreenshotTest, ReplacesAnEarlierFileWithThePngOfTheRunningScene) {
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

} // namespace
