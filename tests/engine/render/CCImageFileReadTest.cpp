// An image file is read like every other resource: only a regular file within the encoded bound, checked
// before a byte is read, so a FIFO, a device or a huge file is refused at once with one line naming it.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "../base/BaseTestSupport.h"
#include "render/CCImage.h"
#include "render/CCImageLimits.h"
#include "render/CCTextureCache.h"
#include "tests/support/LogCapture.h"

USING_NS_CC;

namespace {
class CCImageFileReadTest : public base_test::BaseFixture {
protected:
    void TearDown() override {
        CCTextureCache::purgeSharedTextureCache();
        base_test::BaseFixture::TearDown();
    }
};
} // namespace

TEST_F(CCImageFileReadTest, OnlyARegularImageWithinTheBoundIsReadWithOneLineNamingIt) {
    const std::string shipped = std::string(ONETAP_RESOURCE_DIR) + "/white.png";
    ASSERT_EQ(0, symlink(shipped.c_str(), (m_resourceDir + "/linked.png").c_str()));
    ASSERT_EQ(0, symlink("/dev/zero", (m_resourceDir + "/zero.png").c_str()));
    ASSERT_EQ(0, mkfifo((m_resourceDir + "/fifo.png").c_str(), 0600));
    // NOTE: sparse, so the test writes nothing; the bound is checked on the size before reading.
    ASSERT_EQ(0, truncate(writeResource("over.png", "").c_str(), kCCImageMaxEncodedBytes + 1));
    ASSERT_EQ(0, mkdir((m_resourceDir + "/folder.png").c_str(), 0700));
    const struct {
        const char* name;
        const char* why; // NULL: read and decoded
    } cases[] = {
        {"linked.png", NULL},
        {"fifo.png", "not a regular file"}, // NOTE: would block forever if opened for reading
        {"zero.png", "not a regular file"},
        {"folder.png", "not a regular file"},
        {"over.png", "over the size limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            onetap_test::LogCapture log;
            CCImage image;
            EXPECT_EQ(c.why == NULL, image.initWithImageFile(c.name));
            if (c.why) {
                EXPECT_EQ(0, image.getDataLen());
                ASSERT_EQ(1u, log.lines().size());
                EXPECT_NE(std::string::npos, log.lines()[0].find(c.name)) << log.lines()[0];
                EXPECT_NE(std::string::npos, log.lines()[0].find(c.why)) << log.lines()[0];
            }
        }
        if (c.why) { // what sprites, sheets, particles and font pages load through
            EXPECT_EQ(NULL, CCTextureCache::sharedTextureCache()->addImage(c.name));
        }
    }
}
