// Sprite sheets in the four plist formats, trimmed and rotated frames drawn, animation plists in
// formats 1 and 2, and CCAnimate stepping through them.
#include "RenderTestSupport.h"

#include "actions/CCAnimate.h"
#include "base/CCArray.h"
#include "base/CCPointExtension.h"
#include "render/CCAnimation.h"
#include "render/CCSprite.h"
#include "render/CCSpriteFrame.h"

USING_NS_CC;

namespace {

// Each plist is built by concatenating strings: this wraps a body in the XML and plist header and
// one top-level dict, so the body must be a run of key lines.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body +
           "</dict>\n</plist>\n";
}

// The value goes in raw, so it must already be a complete element: one built by str, num or dict,
// or a literal such as <true/> or <array/>.
std::string key(const std::string& k, const std::string& value) {
    return "<key>" + k + "</key>" + value + "\n";
}
std::string str(const std::string& s) {
    return "<string>" + s + "</string>";
}
// Sizes and offsets are written as <real> even when they are whole numbers; the format numbers are
// written as <integer> inline instead.
std::string num(const std::string& n) {
    return "<real>" + n + "</real>";
}
std::string dict(const std::string& body) {
    return "<dict>\n" + body + "</dict>";
}

// Sheet 32 x 16: a.png red (0,0,8,8); b.png green (8,0,8,8); c.png is a 16 x 8 image, left half blue and
// right half yellow, stored turned 90 degrees clockwise at (16,0,8,16).
ccColor4B sheetColour(int x, int y) {
    // Top-left 8 x 8 is red, which is a.png's rect in every format.
    if (x < 8 && y < 8) {
        return ccc4(255, 0, 0, 255);
    }
    if (x < 16 && y < 8) {
        return ccc4(0, 255, 0, 255);
    }
    // Columns 16 to 23 hold c.png turned clockwise into an 8 x 16 strip. Its left half ends up on
    // top (rows 0 to 7, blue) and its right half below (rows 8 to 15, yellow).
    if (x >= 16 && x < 24) {
        return y < 8 ? ccc4(0, 0, 255, 255) : ccc4(255, 255, 0, 255);
    }
    // Everything else is fully transparent, so a pixel drawn from outside a frame's rect shows up
    // as black over a black frame.
    return ccc4(0, 0, 0, 0);
}

// Format 0 uses flat keys and has no c.png and no metadata. SetUp writes sheet0.png beside the
// plist, and the test expects a 32-wide texture from it. originalHeight is -10, yet the test
// expects an original height of 10.
const std::string kSheetFormat0 = plist(key(
    "frames",
    dict(key("a.png", dict(key("x", num("0")) + key("y", num("0")) + key("width", num("8")) +
                           key("height", num("8")) + key("offsetX", num("1")) + key("offsetY", num("-1")) +
                           key("originalWidth", num("10")) + key("originalHeight", num("-10")))) +
         key("b.png", dict(key("x", num("8")) + key("y", num("0")) + key("width", num("8")) +
                           key("height", num("8")) + key("offsetX", num("0")) + key("offsetY", num("0")) +
                           key("originalWidth", num("8")) + key("originalHeight", num("8")))))));

// Formats 1 and 2 share the frame, offset and sourceSize strings. Only format 2 adds rotated flags
// and c.png. c.png's frame gives the unturned 16 x 8 size even though it covers 8 x 16 on the
// sheet.
std::string sheetFormat12(int format) {
    std::string rotated = format == 2 ? key("rotated", "<true/>") : "";
    std::string c =
        format == 2 ? key("c.png", dict(key("frame", str("{{16,0},{16,8}}")) + key("offset", str("{0,0}")) +
                                        key("sourceSize", str("{16,8}")) + rotated))
                    : "";
    return plist(key("frames",
                     dict(key("a.png", dict(key("frame", str("{{0,0},{8,8}}")) +
                                            key("offset", str("{1,-1}")) + key("sourceSize", str("{10,10}")) +
                                            (format == 2 ? key("rotated", "<false/>") : ""))) +
                          key("b.png", dict(key("frame", str("{{8,0},{8,8}}")) + key("offset", str("{0,0}")) +
                                            key("sourceSize", str("{8,8}")))) +
                          c)) +
                 key("metadata", dict(key("format", "<integer>" + std::to_string(format) + "</integer>") +
                                      key("textureFileName", str("sheet.png")))));
}

// a.png's textureRect size is 99 x 99, yet the test expects an 8 x 8 rect. So in format 3 the
// rect's size must come from spriteSize and only its origin from textureRect. c.png also carries
// the alias c_alias.
const std::string kSheetFormat3 = plist(
    key("frames",
        dict(key("a.png", dict(key("textureRect", str("{{0,0},{99,99}}")) + key("spriteSize", str("{8,8}")) +
                               key("spriteOffset", str("{1,-1}")) + key("spriteSourceSize", str("{10,10}")) +
                               key("textureRotated", "<false/>") + key("aliases", "<array/>"))) +
             key("b.png", dict(key("textureRect", str("{{8,0},{8,8}}")) + key("spriteSize", str("{8,8}")) +
                               key("spriteOffset", str("{0,0}")) + key("spriteSourceSize", str("{8,8}")) +
                               key("textureRotated", "<false/>") + key("aliases", "<array/>"))) +
             key("c.png", dict(key("textureRect", str("{{16,0},{16,8}}")) + key("spriteSize", str("{16,8}")) +
                               key("spriteOffset", str("{0,0}")) + key("spriteSourceSize", str("{16,8}")) +
                               key("textureRotated", "<true/>") +
                               key("aliases", "<array>" + str("c_alias") + "</array>"))))) +
    key("metadata", dict(key("format", "<integer>3</integer>") + key("textureFileName", str("sheet.png")))));

// Before each test the fixture writes both images and all four sheet plists. sheet.png is the name
// that the metadata of formats 1 to 3 points at.
class CCSpriteFrameCacheTest : public render_test::RenderTest {
protected:
    void SetUp() override {
        render_test::RenderTest::SetUp();
        render_test::writePng(path("sheet.png"), 32, 16, sheetColour);
        render_test::writePng(path("sheet0.png"), 32, 16, sheetColour);
        render_test::writeFile(path("sheet0.plist"), kSheetFormat0);
        render_test::writeFile(path("sheet1.plist"), sheetFormat12(1));
        render_test::writeFile(path("sheet2.plist"), sheetFormat12(2));
        render_test::writeFile(path("sheet3.plist"), kSheetFormat3);
    }

    // The cache is a process-wide singleton, so frames added in one test can still be present in
    // the next unless removed.
    CCSpriteFrameCache* frames() { return CCSpriteFrameCache::sharedSpriteFrameCache(); }
};

} // namespace

TEST_F(CCSpriteFrameCacheTest, EveryFormatGivesTheSameFrames) {
    for (int format = 0; format <= 3; ++format) {
        SCOPED_TRACE(format);
        // Emptying the cache first makes each format's frames come only from its own plist.
        // Without it, a.png and b.png from an earlier format would pass the checks regardless.
        frames()->removeSpriteFrames();
        frames()->addSpriteFramesWithFile(path("sheet" + std::to_string(format) + ".plist").c_str());

        CCSpriteFrame* a = frames()->spriteFrameByName("a.png");
        ASSERT_TRUE(a != NULL);
        EXPECT_TRUE(a->getRect().equals(CCRect(0, 0, 8, 8)));
        EXPECT_TRUE(a->getOffset().equals(ccp(1, -1)));
        EXPECT_FLOAT_EQ(10, a->getOriginalSize().width);
        EXPECT_FLOAT_EQ(10, a->getOriginalSize().height);
        EXPECT_FALSE(a->isRotated());
        ASSERT_TRUE(a->getTexture() != NULL);
        EXPECT_EQ(32u, a->getTexture()->getPixelsWide());

        CCSpriteFrame* b = frames()->spriteFrameByName("b.png");
        ASSERT_TRUE(b != NULL);
        EXPECT_TRUE(b->getRect().equals(CCRect(8, 0, 8, 8)));

        CCSpriteFrame* c = frames()->spriteFrameByName("c.png");
        // Only formats 2 and 3 describe c.png, and both mark it rotated with the unturned 16 x 8
        // rect.
        if (format >= 2) {
            ASSERT_TRUE(c != NULL);
            EXPECT_TRUE(c->isRotated());
            EXPECT_TRUE(c->getRect().equals(CCRect(16, 0, 16, 8)));
        } else {
            EXPECT_TRUE(c == NULL);
        }
    }
    // After the loop the cache holds format 3's frames, which are the only ones with aliases.
    EXPECT_TRUE(frames()->spriteFrameByName("c_alias") != NULL); // format 3 alias
    EXPECT_TRUE(frames()->spriteFrameByName("nothing.png") == NULL);
}

TEST_F(CCSpriteFrameCacheTest, ExistingNamesAndLoadedSheetsAreKept) {
    CCSpriteFrame* mine = CCSpriteFrame::createWithTexture(
        render_test::solidTexture(4, 4, ccc4(1, 2, 3, 255)), CCRect(0, 0, 4, 4));
    // mine is a 4 x 4 frame from another texture, so pointer equality shows that loading sheet1
    // did not replace a name that was already taken.
    frames()->addSpriteFrame(mine, "a.png");
    frames()->addSpriteFramesWithFile(path("sheet1.plist").c_str());
    EXPECT_EQ(mine, frames()->spriteFrameByName("a.png"));

    frames()->removeSpriteFrameByName("b.png");
    frames()->addSpriteFramesWithFile(path("sheet2.plist").c_str()); // another sheet: adds b back
    EXPECT_TRUE(frames()->spriteFrameByName("b.png") != NULL);
}

TEST_F(CCSpriteFrameCacheTest, TrimmedAndRotatedFramesDrawUpright) {
    frames()->addSpriteFramesWithFile(path("sheet2.plist").c_str());
    CCNode* root = CCNode::create();
    // A rotated frame still reports its upright size (16 x 8) as content size. Scaled by 4 from
    // (100, 100) it spans x 100 to 164 and y 100 to 132, in the same axes that at() reads.
    CCSprite* rotated = CCSprite::createWithSpriteFrameName("c.png");
    ASSERT_TRUE(rotated != NULL);
    EXPECT_FLOAT_EQ(16, rotated->getContentSize().width);
    EXPECT_FLOAT_EQ(8, rotated->getContentSize().height);
    rotated->setAnchorPoint(CCPointZero);
    rotated->setPosition(ccp(100, 100));
    rotated->setScale(4); // 64 x 32
    root->addChild(rotated);

    CCSprite* trimmed = CCSprite::createWithSpriteFrameName("a.png");
    ASSERT_TRUE(trimmed != NULL);
    EXPECT_FLOAT_EQ(10, trimmed->getContentSize().width);
    trimmed->setAnchorPoint(CCPointZero);
    trimmed->setPosition(ccp(200, 100));
    // The 8 x 8 rect is centred in the 10 x 10 box at (1, 1), then moved by the offset (1, -1) to
    // (2, 0). Scaled by 4 that gives x 208 to 240 and y 100 to 132.
    trimmed->setScale(4); // the 8 x 8 rect sits at (2, 0) of the 10 x 10 box: x 208..240, y 100..132
    root->addChild(trimmed);
    renderFrame(root);

    EXPECT_RGB_NEAR(at(110, 116), 0, 0, 255);   // left half: blue
    EXPECT_RGB_NEAR(at(150, 116), 255, 255, 0); // right half: yellow
    // This point is inside the 10 x 10 box but left of the drawn rect, so nothing is drawn there.
    EXPECT_RGB_NEAR(at(204, 110), 0, 0, 0);
    EXPECT_RGB_NEAR(at(212, 104), 255, 0, 0);
    EXPECT_RGB_NEAR(at(212, 136), 0, 0, 0);

    // Flipping a rotated frame swaps its halves along the upright x axis, not the sheet's.
    rotated->setFlipX(true);
    renderFrame(root);
    EXPECT_RGB_NEAR(at(110, 116), 255, 255, 0);
    EXPECT_RGB_NEAR(at(150, 116), 0, 0, 255);
}

TEST_F(CCSpriteFrameCacheTest, AnimationPlistsInBothFormats) {
    // The format 2 plist loads its sheet (sheet3.plist, with the alias) before format 1 names its frames.
    std::string format1 = plist(
        key("animations", dict(key("walk", dict(key("frames", "<array>" + str("a.png") + str("missing.png") +
                                                                  str("b.png") + "</array>") +
                                                key("delay", num("0.1")))) +
                               key("ghost", dict(key("frames", "<array>" + str("missing.png") + "</array>") +
                                                 key("delay", num("0.1")))))));
    std::string format2 = plist(
        key("properties", dict(key("format", "<integer>2</integer>") +
                               key("spritesheets", "<array>" + str(path("sheet3.plist")) + "</array>"))) +
        key("animations",
            dict(key(
                "run",
                dict(key("frames", "<array>" +
                                       dict(key("spriteframe", str("a.png")) + key("delayUnits", num("1"))) +
                                       dict(key("spriteframe", str("c_alias")) + key("delayUnits", num("2")) +
                                            key("notification", dict(key("step", str("2"))))) +
                                       "</array>") +
                     key("delayPerUnit", num("0.2")) + key("loops", "<integer>3</integer>") +
                     key("restoreOriginalFrame", "<true/>"))))));
    render_test::writeFile(path("anim1.plist"), format1);
    render_test::writeFile(path("anim2.plist"), format2);

    CCAnimationCache* cache = CCAnimationCache::sharedAnimationCache();
    // anim2 is loaded first because its spritesheets entry loads sheet3.plist. That provides
    // a.png, b.png and c_alias, which anim1 names but never loads.
    cache->addAnimationsWithFile(path("anim2.plist").c_str());
    cache->addAnimationsWithFile(path("anim1.plist").c_str());

    CCAnimation* walk = cache->animationByName("walk");
    ASSERT_TRUE(walk != NULL);
    // walk lists three names; missing.png is skipped, leaving 2 frames at 0.1 each, a duration of
    // 0.2. Format 1 has no loops or restore keys, so the defaults 1 and false apply.
    EXPECT_EQ(2u, walk->getFrames()->count()); // the unknown frame is skipped
    EXPECT_FLOAT_EQ(0.2f, walk->getDuration());
    EXPECT_EQ(1u, walk->getLoops());
    EXPECT_FALSE(walk->getRestoreOriginalFrame());
    EXPECT_TRUE(cache->animationByName("ghost") == NULL); // no usable frame
    EXPECT_TRUE(cache->animationByName("nothing") == NULL);

    CCAnimation* run = cache->animationByName("run");
    ASSERT_TRUE(run != NULL);
    // The delay units are 1 + 2 = 3, and at 0.2 per unit one pass lasts 0.6. The loops count of 3
    // is not part of getDuration here.
    EXPECT_FLOAT_EQ(3, run->getTotalDelayUnits());
    EXPECT_FLOAT_EQ(0.6f, run->getDuration());
    EXPECT_EQ(3u, run->getLoops());
    EXPECT_TRUE(run->getRestoreOriginalFrame());
    ASSERT_EQ(2u, run->getFrames()->count());
    CCAnimationFrame* second = static_cast<CCAnimationFrame*>(run->getFrames()->objectAtIndex(1));
    // Only the second frame has a notification dict, which becomes its user info. Its name c_alias
    // resolves to the rotated c.png.
    ASSERT_TRUE(second->getUserInfo() != NULL);
    EXPECT_TRUE(second->getSpriteFrame()->isRotated());
}

TEST_F(CCSpriteFrameCacheTest, AnimateShowsEachFrameFromItsShareOfTheLoop) {
    frames()->addSpriteFramesWithFile(path("sheet2.plist").c_str());
    CCSpriteFrame* a = frames()->spriteFrameByName("a.png");
    CCSpriteFrame* b = frames()->spriteFrameByName("b.png");
    CCSpriteFrame* c = frames()->spriteFrameByName("c.png");
    CCArray* list = CCArray::create(a, b, c, NULL);
    // Three frames at 0.1 each, looped twice, make 0.6 in all, as the duration check confirms.
    // Each frame owns a third of each 0.3 loop.
    CCAnimation* animation = CCAnimation::createWithSpriteFrames(list, 0.1f);
    animation->setLoops(2);
    animation->setRestoreOriginalFrame(true);

    CCSprite* sprite = CCSprite::create(); // empty: takes the frame's size at the first step
    CCAnimate* animate = CCAnimate::create(animation);
    ASSERT_TRUE(animate != NULL);
    EXPECT_FLOAT_EQ(0.6f, animate->getDuration());
    // The sprite is still empty here, with width 0. That empty frame is the one restored by stop
    // at the end.
    animate->startWithTarget(sprite);
    EXPECT_FLOAT_EQ(0, sprite->getContentSize().width);

    struct Step {
        float dt;
        CCSpriteFrame* shown;
    };
    // Elapsed times after each step are 0, 0.05, 0.11, 0.21, 0.31 and 0.81. Frame boundaries fall
    // at multiples of 0.1 within each 0.3 loop: 0.11 shows b, 0.21 shows c, and 0.31 starts loop
    // two with a.
    const Step steps[] = {
        {0.05f, a}, // first step: t = 0, frame 0
        {0.05f, a}, // 0.05 s: still a
        {0.06f, b}, // 0.11 s
        {0.10f, c}, // 0.21 s
        {0.10f, a}, // 0.31 s: second loop
        {0.50f, c}, // past the end: the remaining frames, ending on the last
    };
    for (const Step& step : steps) {
        animate->step(step.dt);
        EXPECT_TRUE(sprite->isFrameDisplayed(step.shown)) << "after dt " << step.dt;
    }
    EXPECT_TRUE(animate->isDone());
    // The last frame shown is c.png, whose upright width of 16 the sprite has taken on.
    EXPECT_FLOAT_EQ(16, sprite->getContentSize().width);
    animate->stop(); // restoreOriginalFrame: back to the empty frame
    EXPECT_FLOAT_EQ(0, sprite->getContentSize().width);

    // Creating an animate from a null animation yields null rather than an action.
    EXPECT_TRUE(CCAnimate::create(NULL) == NULL);
}
