// The desktop's URL handler as the store links reach it: a handler that cannot start or that fails is
// said in one line naming the page, and the press keeps what it stores.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "cocos2d.h"
#include "platform/DesktopServices.h"
#include "platform/MainThreadQueue.h"
#include "platform/StoreLinks.h"
#include "platform/UrlHandler.h"
#include "shell/Bridge.h"
#include "shell/Config.h"
#include "tests/platform/PlatformTestSupport.h"

USING_NS_CC;

namespace {

class UrlHandlerTest : public onetap_test::LaunchedFixture {
protected:
    /** The store links go to program as the desktop's URL handler. */
    void useHandler(const std::string& program) {
        PlatformServices::instance().setUrlOpener(std::make_shared<DesktopUrlOpener>(
            "", [program](const std::string& page) { return startUrlHandler(program, page); }));
    }

    /** A handler script that ends with status. */
    std::string handlerEndingWith(int status) {
        const std::string name = "handler-" + std::to_string(status);
        const std::string script =
            m_files.writeFile(name, "#!/bin/sh\nexit " + std::to_string(status) + "\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        return script;
    }

    /** Runs the main-thread queue (on the real clock) until nothing waits, for at most twenty seconds. */
    void drainUntilIdle() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (MainThreadQueue::instance().pendingCount() > 0 && std::chrono::steady_clock::now() < limit) {
            MainThreadQueue::instance().drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    onetap_test::TempResourceDir m_files;
};

TEST_F(UrlHandlerTest, AHandlerThatDoesNotOpenTheReviewPageIsSaidWithThePageAndTheRatingStaysStored) {
    const std::string page =
        std::string("https://") + g_defaultStoreWebHost + "/app/id" + g_appStoreId + "?action=write-review";
    const struct {
        const char* name;
        std::string program;
        const char* says; // "" : nothing is said
    } rows[] = {
        {"a handler that is not there", m_files.path("no-such-handler"), "could not be started"},
        {"a handler that fails", handlerEndingWith(3), "ended with status 3"},
        {"a handler that opens the page", handlerEndingWith(0), ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CCUserDefault::sharedUserDefault()->setBoolForKey(g_keyHasRate, false);
        useHandler(row.program);
        onetap_test::LogCapture log;
        rateApp();
        drainUntilIdle();
        EXPECT_TRUE(CCUserDefault::sharedUserDefault()->getBoolForKey(g_keyHasRate));
        EXPECT_EQ(*row.says != 0, log.contains(page + " was not opened"));
        if (*row.says) {
            EXPECT_TRUE(log.contains(row.says));
            EXPECT_TRUE(log.contains(row.program));
        }
    }
}

} // namespace
