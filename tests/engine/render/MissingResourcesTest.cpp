// A missing, empty or corrupt image or plist gives a log line and NULL or an empty result, never a crash.
#include "RenderTestSupport.h"

#include "render/CCSprite.h"
#include "render/CCSpriteBatchNode.h"

// Checks that images and plists that are absent, empty or unreadable never crash the loaders. The
// sprite, batch node, texture cache and image entry points return NULL for them, and the sprite
// frame and animation caches add nothing. Each bad name is tried in a loop with the captured log
// cleared first, so every name must produce its own log line. The fixture files are written into
// the per-test directory that the RenderTest base makes in SetUp and removes in TearDown.
USING_NS_CC;

class MissingResourcesTest : public render_test::RenderTest {};

TEST_F(MissingResourcesTest, ImagesThatCannotBeLoadedGiveNull) {
    // The contents start with the standard PNG signature followed by text, so the file looks like
    // a PNG but has no body that can be decoded.
    render_test::writeFile(path("corrupt.png"), "\x89PNG\r\n\x1a\n not really a png");
    render_test::writeFile(path("empty.png"), "");
    // Besides the three files in the temp dir, an empty name and a relative name that exists
    // nowhere are tried.
    const std::string names[] = {path("missing.png"), path("corrupt.png"), path("empty.png"), "",
                                 "nowhere.jpg"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Clearing the log per name means the check at the end of the loop body proves that this
        // name logged something, not an earlier one.
        render_test::capturedLog().clear();
        EXPECT_TRUE(CCSprite::create(name.c_str()) == NULL);
        EXPECT_TRUE(CCSprite::create(name.c_str(), CCRect(0, 0, 4, 4)) == NULL);
        EXPECT_TRUE(CCSpriteBatchNode::create(name.c_str()) == NULL);
        EXPECT_TRUE(CCTextureCache::sharedTextureCache()->addImage(name.c_str()) == NULL);
        EXPECT_FALSE(render_test::capturedLog().empty());
    }
    CCImage image;
    // A null buffer of length zero and three bytes in no image format must both make
    // initialisation fail rather than crash.
    EXPECT_FALSE(image.initWithImageData(NULL, 0));
    EXPECT_FALSE(image.initWithImageData((void*)"abc", 3));
    // Null inputs to the texture and frame factories give NULL as well.
    EXPECT_TRUE(CCSprite::createWithTexture(NULL) == NULL);
    EXPECT_TRUE(CCSprite::createWithSpriteFrame(NULL) == NULL);
}

TEST_F(MissingResourcesTest, PlistsThatCannotBeReadAddNothing) {
    // The tags are opened but never closed, so the XML cannot be parsed.
    render_test::writeFile(path("broken.plist"), "<plist><dict><key>frames</key><dict>");
    // This sheet is well formed, but its texture file does not exist, so its one frame x.png must
    // not be registered.
    render_test::writeFile(
        path("notexture.plist"),
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict><key>x.png</key>"
        "<dict><key>frame</key><string>{{0,0},{1,1}}</string></dict></dict><key>metadata</key><dict>"
        "<key>format</key><integer>1</integer><key>textureFileName</key><string>gone.png</string>"
        "</dict></dict></plist>");
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    CCAnimationCache* animations = CCAnimationCache::sharedAnimationCache();
    const std::string names[] = {path("missing.plist"), path("broken.plist"), path("notexture.plist"), ""};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        render_test::capturedLog().clear();
        frames->addSpriteFramesWithFile(name.c_str());
        animations->addAnimationsWithFile(name.c_str());
        EXPECT_FALSE(render_test::capturedLog().empty());
    }
    // After all four names, x.png is still missing from the frame cache. Creating a sprite by that
    // name fails and logs the name.
    EXPECT_TRUE(frames->spriteFrameByName("x.png") == NULL);
    EXPECT_TRUE(CCSprite::createWithSpriteFrameName("x.png") == NULL);
    EXPECT_TRUE(render_test::logMentions("x.png"));
}
