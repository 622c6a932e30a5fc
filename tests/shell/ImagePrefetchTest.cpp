// Images decoded ahead on a worker thread: once adopted they are the texture cache's, pixel for pixel
// what the cache would have loaded itself, and they never replace a texture the cache already holds.
#include <gtest/gtest.h>

#include <vector>

#include "shell/ImagePrefetch.h"
#include "tests/support/HeadlessFixture.h"

USING_NS_CC;

namespace {

class ImagePrefetchTest : public onetap_test::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        adoptPrefetchedImages(); // one an earlier test's game scene started
        cache()->removeAllTextures();
    }
    static CCTextureCache* cache() { return CCTextureCache::sharedTextureCache(); }
};

std::vector<unsigned char> pixelsOf(CCTexture2D* texture) {
    const unsigned char* pixels = texture->getPixelData();
    return std::vector<unsigned char>(pixels,
                                      pixels + texture->getPixelsWide() * texture->getPixelsHigh() * 4);
}

TEST_F(ImagePrefetchTest, AdoptedImagesAreWhatTheCacheLoadsAndMissingOnesStayOut) {
    prefetchImages({"kuang.png", "no-such-image.png"});
    adoptPrefetchedImages();

    CCTexture2D* prefetched = cache()->textureForKey("kuang.png");
    ASSERT_TRUE(prefetched);
    EXPECT_FALSE(cache()->textureForKey("no-such-image.png"));
    const std::vector<unsigned char> prefetchedPixels = pixelsOf(prefetched);
    const bool prefetchedPremultiplied = prefetched->hasPremultipliedAlpha();

    cache()->removeAllTextures();
    CCTexture2D* loaded = cache()->addImage("kuang.png");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(prefetchedPremultiplied, loaded->hasPremultipliedAlpha());
    EXPECT_TRUE(pixelsOf(loaded) == prefetchedPixels) << "the prefetched image must draw the same";
}

TEST_F(ImagePrefetchTest, CachedTextureIsKept) {
    adoptPrefetchedImages(); // none under way: nothing happens
    CCTexture2D* cached = cache()->addImage("redbtnbg.png");
    ASSERT_TRUE(cached);

    prefetchImages({"redbtnbg.png"});
    adoptPrefetchedImages();
    EXPECT_EQ(cached, cache()->textureForKey("redbtnbg.png"));
}

} // namespace
