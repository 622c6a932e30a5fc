// Particle systems from property lists: keys, emission and duration, removal, reset, visibility,
// seeded replays, position types, blending and the embedded texture.
#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "EffectsTestSupport.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/ShellTestSupport.h"
#include "base/CCFileUtils.h"
#include "effects/CCMotionStreak.h"
#include "effects/CCParticleSystemQuad.h"
#include "nodes/CCScene.h"
#include "render/CCImage.h"
#include "render/CCTexture2D.h"
#include "render/CCTextureCache.h"

using namespace cocos2d;
using effects_test::DrawCall;

namespace {

// Ordered plist key/value pairs; writePlist writes them in this order.
typedef std::vector<std::pair<std::string, std::string>> Keys;

// Standard base64: each group of three bytes forms 24 bits, which are split high bits first into
// four 6-bit indices into the alphabet.
std::string base64(const std::string& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // The loop runs only while a full three-byte group remains; the tail of 1 or 2 bytes is
    // handled below.
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned int n = ((unsigned char)bytes[i] << 16) | ((unsigned char)bytes[i + 1] << 8) |
                         (unsigned char)bytes[i + 2];
        for (int k = 3; k >= 0; --k) {
            out += alphabet[(n >> (6 * k)) & 63];
        }
    }
    // The tail is zero-extended to 24 bits. Two leftover bytes give three characters and one '=',
    // and one byte gives two characters and "==".
    if (i < bytes.size()) {
        unsigned int n = (unsigned char)bytes[i] << 16;
        if (i + 1 < bytes.size()) {
            n |= (unsigned char)bytes[i + 1] << 8;
        }
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

/** windowBits 31 writes a gzip stream, 15 a zlib stream. */
std::string compress(const std::string& bytes, int windowBits) {
    z_stream stream = {};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // The output buffer is the input size plus 1024, enough for a single Z_FINISH call on the
    // small inputs used here; it is then trimmed to total_out.
    std::string out(bytes.size() + 1024, '\0');
    stream.next_in = (Bytef*)bytes.data();
    stream.avail_in = (uInt)bytes.size();
    stream.next_out = (Bytef*)&out[0];
    stream.avail_out = (uInt)out.size();
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

class CCParticleSystemTest : public effects_test::RecordingTest {
protected:
    void SetUp() override {
        effects_test::RecordingTest::SetUp();
        // Log lines such as those from failing texture loads are swallowed during each test;
        // TearDown removes the sink with NULL.
        ccSetLogSink(ignoreLog);
    }
    void TearDown() override {
        // Purging the texture cache after the pool pop keeps a texture loaded in one test from
        // being found by a lookup in the next.
        CCPoolManager::sharedPoolManager()->pop();
        CCTextureCache::purgeSharedTextureCache();
        ccSetLogSink(NULL);
        effects_test::RecordingTest::TearDown();
    }
    static void ignoreLog(const char*) {}

    /** The PNG bytes of a w x h opaque white image. */
    std::string pngBytes(int w, int h) {
        // RGBA pixels with every byte 255 form an opaque white image. It is saved to the temp
        // folder and read back as the file's raw bytes.
        std::vector<unsigned char> pixels((size_t)w * h * 4, 255);
        CCImage image;
        EXPECT_TRUE(
            image.initWithImageData(pixels.data(), (int)pixels.size(), CCImage::kFmtRawData, w, h, 8));
        std::string file = m_dir.path("made.png");
        EXPECT_TRUE(image.saveToFile(file.c_str(), false));
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    /**
     * A gravity-mode plist: one particle per 1/8 s (16 particles, 2 s life), no motion, no
     * variance, size 10, opaque red; extra keys override.
     */
    std::string writePlist(const std::string& name, const Keys& overrides) {
        // maxParticles 16 over a lifespan of 2 gives an emission rate of 16 / 2 = 8 per second, as
        // ReadsTheListedKeys shows the rate is derived that way. duration −1 keeps emitting.
        // none.png does not exist, so there is no texture unless a case provides one.
        Keys keys = {
            {"maxParticles", "16"},         {"particleLifespan", "2"},   {"duration", "-1"},
            {"emitterType", "0"},           {"startParticleSize", "10"}, {"finishParticleSize", "-1"},
            {"startColorRed", "1"},         {"startColorAlpha", "1"},    {"finishColorRed", "1"},
            {"finishColorAlpha", "1"},      {"blendFuncSource", "770"},  {"blendFuncDestination", "1"},
            {"textureFileName", "none.png"}};
        // An override replaces the value of a matching key already in the list; otherwise it is
        // appended.
        for (const auto& o : overrides) {
            bool replaced = false;
            for (auto& k : keys) {
                if (k.first == o.first) {
                    k.second = o.second;
                    replaced = true;
                }
            }
            if (!replaced) {
                keys.push_back(o);
            }
        }
        std::string body = "<dict>";
        for (const auto& k : keys) {
            // Only the two texture keys are written as <string>; every other value is written as
            // <real>, so numeric overrides must be numbers.
            bool text = k.first == "textureFileName" || k.first == "textureImageData";
            body += "<key>" + k.first + "</key>" + (text ? "<string>" : "<real>") + k.second +
                    (text ? "</string>" : "</real>");
        }
        body += "</dict>";
        return m_dir.writeFile(name, onetap_test::plistDocument(body));
    }

    CCParticleSystemQuad* make(const Keys& overrides) {
        // The returned path of the written plist goes straight to create. Every make call
        // overwrites p.plist.
        CCParticleSystemQuad* system = CCParticleSystemQuad::create(writePlist("p.plist", overrides).c_str());
        EXPECT_TRUE(system != NULL);
        return system;
    }

    onetap_test::TempResourceDir m_dir;
};

TEST_F(CCParticleSystemTest, ReadsTheListedKeys) {
    CCParticleSystemQuad* system = make({{"maxParticles", "30"},
                                         {"particleLifespan", "1.5"},
                                         {"emissionRate", "999"},
                                         {"positionType", "2"},
                                         {"duration", "0.75"},
                                         {"angle", "90"},
                                         {"angleVariance", "10"},
                                         {"sourcePositionx", "160"},
                                         {"sourcePositiony", "240"},
                                         {"sourcePositionVariancex", "7"},
                                         {"gravityx", "3"},
                                         {"gravityy", "-4"},
                                         {"speed", "100"},
                                         {"startColorGreen", "0.5"},
                                         {"finishParticleSize", "2"}});
    EXPECT_EQ(30u, system->getTotalParticles());
    EXPECT_FLOAT_EQ(20.0f, system->getEmissionRate()) << "maxParticles / lifespan, emissionRate ignored";
    EXPECT_EQ(kCCPositionTypeFree, system->getPositionType()) << "positionType ignored";
    EXPECT_FLOAT_EQ(0.75f, system->getDuration());
    EXPECT_FLOAT_EQ(90.0f, system->getAngle());
    EXPECT_FLOAT_EQ(10.0f, system->getAngleVar());
    EXPECT_TRUE(system->getPosition().equals(ccp(160, 240))) << "the source position places the node";
    EXPECT_TRUE(system->getSourcePosition().equals(CCPointZero));
    EXPECT_FLOAT_EQ(7.0f, system->getPosVar().x);
    EXPECT_TRUE(system->getGravity().equals(ccp(3, -4)));
    EXPECT_FLOAT_EQ(100.0f, system->getSpeed());
    EXPECT_FLOAT_EQ(0.5f, system->getStartColor().g);
    EXPECT_FLOAT_EQ(2.0f, system->getEndSize());
    EXPECT_TRUE(system->isBlendAdditive());
    EXPECT_TRUE(system->isActive());
    EXPECT_FALSE(system->isAutoRemoveOnFinish());
    EXPECT_TRUE(system->getAnchorPoint().equals(CCPointZero));
}

TEST_F(CCParticleSystemTest, EmitsAtTheRateAndStopsAfterTheDuration) {
    // Rate 8/s: a particle each time the counter passes 1/8 s. duration 0.75 s, life 2 s, dt 0.5 s.
    CCParticleSystemQuad* system = make({{"duration", "0.75"}});
    const struct {
        unsigned int count;
        bool active;
        const char* why;
    } steps[] = {
        {3, true, "0.5 s owed: 3 intervals strictly passed"},
        {7, false, "1.0 s: 4 more, then past the duration"},
        {7, false, "no emission once stopped"},
        {4, false, "the first 3 reach 2 s of age"},
        {0, false, "the rest die"},
    };
    for (const auto& step : steps) {
        // A particle made in an update is aged by that same update's dt. The three from the first
        // update therefore reach 2 s at the fourth update, and the four from the second at the
        // fifth. The interval that ends exactly at 0.5 s is not strictly passed, so it carries
        // into the second update.
        system->update(0.5f);
        EXPECT_EQ(step.count, system->getParticleCount()) << step.why;
        EXPECT_EQ(step.active, system->isActive()) << step.why;
    }
}

TEST_F(CCParticleSystemTest, AutoRemovesItselfOnceStoppedAndEmpty) {
    CCNode* parent = CCNode::create();
    CCParticleSystemQuad* system = make({{"duration", "0.75"}});
    system->setAutoRemoveOnFinish(true);
    parent->addChild(system);
    // The extra retain keeps the system alive after it removes itself from the parent, so its
    // getParent can still be checked; it is released at the end.
    system->retain();
    for (int i = 0; i < 4; ++i) {
        system->update(0.5f);
        EXPECT_EQ(parent, system->getParent());
    }
    // The fifth update leaves the system inactive with no particles, and that is when it leaves
    // the parent.
    system->update(0.5f);
    EXPECT_EQ(NULL, system->getParent());
    EXPECT_EQ(0u, parent->getChildrenCount());
    system->release();
}

TEST_F(CCParticleSystemTest, ResetKillsTheLivingAndStartsAgain) {
    CCParticleSystemQuad* system = make({{"duration", "0.75"}});
    system->update(0.5f);
    system->update(0.5f);
    ASSERT_FALSE(system->isActive());
    // resetSystem makes the system active again with elapsed 0 after stopping.
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(0.0f, system->getElapsed());
    system->update(0.5f);
    EXPECT_EQ(3u, system->getParticleCount()) << "7 old ones gone, 3 new";
}

TEST_F(CCParticleSystemTest, ParticlesAgeOnlyWhileVisible) {
    // Life 0.5 s: with dt 0.5 a visible system's particles die in the update that made them.
    for (bool visible : {true, false}) {
        CCParticleSystemQuad* system = make({{"particleLifespan", "0.5"}, {"maxParticles", "4"}});
        system->setVisible(visible);
        system->update(0.5f);
        // Both runs make 3 particles in the 0.5 s step. Visible ones are aged 0.5 in that update
        // and die at their 0.5 s life, while hidden ones are not aged and stay.
        EXPECT_EQ(visible ? 0u : 3u, system->getParticleCount()) << visible;
    }
}

TEST_F(CCParticleSystemTest, VariancesDrawFromSeededRand) {
    Keys keys = {{"particleLifespanVariance", "0.5"},
                 {"sourcePositionVariancex", "20"},
                 {"speed", "50"},
                 {"speedVariance", "40"},
                 {"angleVariance", "180"},
                 {"startParticleSizeVariance", "5"}};
    std::vector<tCCParticle> runs[2];
    for (auto& run : runs) {
        // Reseeding before each run makes rand() give the same sequence, so both runs must produce
        // identical particles, while the values within one run still differ.
        srand(42);
        CCParticleSystemQuad* system = make(keys);
        system->update(0.5f);
        run = system->getParticles();
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    ASSERT_GT(runs[0].size(), 1u);
    bool differ = false;
    for (size_t i = 0; i < runs[0].size(); ++i) {
        EXPECT_EQ(runs[0][i].pos.x, runs[1][i].pos.x);
        EXPECT_EQ(runs[0][i].size, runs[1][i].size);
        EXPECT_EQ(runs[0][i].timeToLive, runs[1][i].timeToLive);
        // A size variance of 5 around the start size of 10 keeps every size between 5 and 15.
        EXPECT_LE(std::fabs(runs[0][i].size - 10), 5.0f);
        differ = differ || runs[0][i].size != runs[0][0].size;
    }
    EXPECT_TRUE(differ) << "each particle draws its own values";
}

TEST_F(CCParticleSystemTest, PositionTypeDecidesWhetherParticlesFollowTheNode) {
    // One particle born at the system's position (100, 0); then the system or its parent moves.
    const struct {
        tCCPositionType type;
        bool moveParent; // else the system moves by 50
        float drawnX;    // world x of the particle afterwards
    } cases[] = {
        {kCCPositionTypeFree, false, 100},     {kCCPositionTypeFree, true, 100},
        {kCCPositionTypeRelative, false, 100}, {kCCPositionTypeRelative, true, 150},
        {kCCPositionTypeGrouped, false, 150},  {kCCPositionTypeGrouped, true, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << (c.moveParent ? " parent" : " system"));
        CCNode* parent = CCNode::create();
        CCParticleSystemQuad* system = make({{"maxParticles", "1"}, {"particleLifespan", "8"}});
        system->setPositionType(c.type);
        parent->addChild(system);
        // The system is placed after being added, so the particle's birth point is (100, 0) in the
        // parent's space.
        system->setPosition(ccp(100, 0));
        // addParticle makes a particle at once; with maxParticles 1, a second call fails.
        ASSERT_TRUE(system->addParticle());
        ASSERT_FALSE(system->addParticle()) << "full";
        if (c.moveParent) {
            parent->setPosition(ccp(50, 0));
        } else {
            system->setPosition(ccp(150, 0));
        }
        // Free keeps the particle at its world birth point whatever moves. Relative ignores the
        // system's own move but follows the parent. Grouped follows both moves. The width of 10 is
        // the start size.
        std::vector<DrawCall> calls = drawCalls(parent);
        ASSERT_EQ(1u, calls.size());
        // Vertices 0 to 3 are the single particle's quad, and the midpoint of its x bounds is
        // where the particle is drawn.
        effects_test::Bounds b = effects_test::boundsOf(calls[0].vertices, 0, 4);
        EXPECT_NEAR(c.drawnX, (b.minX + b.maxX) / 2, 1e-3f);
        EXPECT_NEAR(10.0f, b.maxX - b.minX, 1e-3f);
    }
}

TEST_F(CCParticleSystemTest, QuadsAreSquaresTurnedClockwiseInParticleColour) {
    // A rotation of 90 at both start and end holds the quad at a quarter turn, and green 0.5
    // truncates to byte 127.
    CCParticleSystemQuad* system = make({{"maxParticles", "1"},
                                         {"rotationStart", "90"},
                                         {"rotationEnd", "90"},
                                         {"startColorGreen", "0.5"},
                                         {"finishColorGreen", "0.5"}});
    system->setPosition(CCPointZero);
    system->addParticle();
    std::vector<DrawCall> calls = drawCalls(system);
    ASSERT_EQ(1u, calls.size());
    const std::vector<ccV2F_C4B_T2F>& v = calls[0].vertices;
    ASSERT_EQ(4u, v.size());
    ASSERT_EQ(6u, calls[0].indices.size());
    // Bottom-left corner (-5, -5) turned 90 degrees clockwise lands at (-5, 5).
    EXPECT_NEAR(-5.0f, v[0].vertices.x, 1e-4f);
    EXPECT_NEAR(5.0f, v[0].vertices.y, 1e-4f);
    EXPECT_EQ(255, v[0].colors.r);
    EXPECT_EQ(127, v[0].colors.g);
    EXPECT_EQ(255, v[0].colors.a);
    // The default blend keys give additive blending, which ReadsTheListedKeys also reports as
    // isBlendAdditive.
    EXPECT_EQ((GLenum)GL_SRC_ALPHA, calls[0].blend.src);
    EXPECT_EQ((GLenum)GL_ONE, calls[0].blend.dst);
}

// A file named by textureFileName beside the plist is used first. Otherwise textureImageData is
// decoded from base64, unzipped as gzip or zlib, and read as an image, and a failure at any step
// makes create return NULL. With no texture file and no data, the system is still created, without
// a texture.
TEST_F(CCParticleSystemTest, TextureComesFromTheFileBesideThePlistElseFromEmbeddedData) {
    std::string png = pngBytes(4, 2);
    // The plist is also written into sub/, so finding spark.png shows that the name is resolved
    // against the plist's folder.
    std::filesystem::create_directories(m_dir.path("sub"));
    m_dir.writeFile("sub/spark.png", png);
    const struct {
        const char* name;
        std::string textureFile;
        std::string embedded;
        bool created;
        float width; // 0 = no texture
    } cases[] = {
        {"file next to the plist", "spark.png", "", true, 4},
        {"gzip + base64", "none.png", base64(compress(png, 31)), true, 4},
        {"zlib + base64", "none.png", base64(compress(png, 15)), true, 4},
        {"no texture at all", "none.png", "", true, 0},
        {"not base64", "none.png", "!!!!", false, 0},
        {"not compressed", "none.png", base64(png), false, 0},
        {"not an image", "none.png", base64(compress("hello", 31)), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Keys keys = {{"textureFileName", c.textureFile}};
        if (!c.embedded.empty()) {
            keys.push_back({"textureImageData", c.embedded});
        }
        std::string plist = writePlist("sub/p.plist", keys);
        CCParticleSystemQuad* system = CCParticleSystemQuad::create(plist.c_str());
        ASSERT_EQ(c.created, system != NULL);
        if (system) {
            CCTexture2D* texture = system->getTexture();
            EXPECT_EQ(c.width, texture ? texture->getContentSize().width : 0.0f);
        }
        // Purging between cases keeps a texture loaded by one case from answering a later case's
        // lookup.
        CCTextureCache::purgeSharedTextureCache();
    }
    // A plist path that does not exist also makes create return NULL.
    EXPECT_EQ(NULL, CCParticleSystemQuad::create(m_dir.path("missing.plist").c_str()));
}

// Additive blending is source alpha plus one. Non-additive blending is one plus
// one-minus-source-alpha without a texture. With a texture built from raw RGBA data, non-additive
// becomes source alpha plus one-minus-source-alpha.
TEST_F(CCParticleSystemTest, BlendAdditiveFollowsTheTextureAlphaKind) {
    CCParticleSystemQuad* system = make({});
    system->setBlendAdditive(true);
    EXPECT_EQ((GLenum)GL_SRC_ALPHA, system->getBlendFunc().src);
    EXPECT_EQ((GLenum)GL_ONE, system->getBlendFunc().dst);
    system->setBlendAdditive(false);
    EXPECT_EQ((GLenum)GL_ONE, system->getBlendFunc().src) << "no texture counts as premultiplied";
    EXPECT_EQ((GLenum)GL_ONE_MINUS_SRC_ALPHA, system->getBlendFunc().dst);

    CCTexture2D* straight = new CCTexture2D();
    unsigned char pixel[4] = {255, 255, 255, 255};
    ASSERT_TRUE(straight->initWithData(pixel, kCCTexture2DPixelFormat_RGBA8888, 1, 1, CCSizeMake(1, 1)));
    system->setTexture(straight);
    straight->release();
    // The blend is read after setBlendAdditive(false) is called again with the texture in place.
    system->setBlendAdditive(false);
    EXPECT_EQ((GLenum)GL_SRC_ALPHA, system->getBlendFunc().src);
    EXPECT_EQ((GLenum)GL_ONE_MINUS_SRC_ALPHA, system->getBlendFunc().dst);
}

TEST_F(CCParticleSystemTest, SystemsAndStreaksUpdateThemselvesOnlyInTheRunningScene) {
    onetap_test::HeadlessHarness engine;
    engine.setUp();
    std::string plist = writePlist("p.plist", {});
    CCScene* scene = CCScene::create();
    CCParticleSystemQuad* inScene = CCParticleSystemQuad::create(plist.c_str());
    CCParticleSystemQuad* offScene = CCParticleSystemQuad::create(plist.c_str());
    CCMotionStreak* streak = CCMotionStreak::create(1, 1, 10, ccc3(255, 255, 255), "nosuch.png");
    // offScene has no parent holding it, so this retain keeps it alive while frames run.
    offScene->retain();
    scene->addChild(inScene);
    // The streak is in the scene, and its head is set once before running, so one point is
    // expected.
    scene->addChild(streak);
    streak->setPosition(ccp(10, 10));
    engine.director()->runWithScene(scene);
    // The scene starts running at the end of the first frame; then 3 updates of 0.25 s at a rate of
    // 8/s (a particle each time 1/8 s is strictly passed): 1, 2 and 2 particles.
    engine.stepFrames(4, 0.25f);
    EXPECT_EQ(5u, inScene->getParticleCount());
    // Only nodes in the running scene update themselves: the system left outside it never emits.
    EXPECT_EQ(0u, offScene->getParticleCount());
    EXPECT_EQ(1u, streak->getPointCount());
    offScene->release();
    engine.tearDown();
}

} // namespace
