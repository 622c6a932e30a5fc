// A small demo scene drawn headless through the director: a colour layer, images from resources/,
// tinted rotating sprites, a sprite-sheet frame and labels, saved as a PNG (into $ONETAP_DEMO_DIR when
// set, to look at; otherwise into the test's temp dir) and spot-checked.
// ctest-label: slow
#include "RenderTestSupport.h"

#include "base/CCPointExtension.h"
#include "nodes/CCDirector.h"
#include "nodes/CCLayer.h"
#include "nodes/CCScene.h"
#include "render/CCSprite.h"
#include "text/CCLabelBMFont.h"
#include "text/CCLabelTTF.h"
#include "effects/CCParticleSystemQuad.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

USING_NS_CC;

class DemoSceneTest : public render_test::RenderTest {
public: // handed to drawInSoftwareAndGL by the tests
    /** Runs scene (as the director's first or next) for frames frames and reads the last into m_pixels. */
    void showScene(CCScene* scene, int frames);
    /** Builds the demo scene, runs it for a second and reads the frame into m_pixels. */
    void drawDemoScene();
    /**
     * Images drawn smaller and larger than their texels on a plain background (as a design wider
     * than the frame draws them), a few frames, read into m_pixels.
     */
    void drawScaledImages();
    /**
     * Draws with draw on the software renderer (the headless default) into *software, then on the
     * offscreen GL renderer into m_pixels; *gl false where there is no GL renderer.
     */
    void drawInSoftwareAndGL(void (DemoSceneTest::*draw)(), std::vector<unsigned char>* software, bool* gl);
};

namespace {

const ccColor4B kPlainBackground = {236, 240, 241, 255};

// Pixels of a and b whose colours differ by more than `levels` in some channel.
size_t differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int levels) {
    size_t differing = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs((int)a[i + c] - (int)b[i + c]));
        differing += worst > levels ? 1 : 0;
    }
    return differing;
}

} // namespace

void DemoSceneTest::drawScaledImages() {
    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(CCEGLView::sharedOpenGLView());
    CCEGLView::sharedOpenGLView()->setDesignResolutionSize((float)kFrameW, (float)kFrameH,
                                                           kResolutionShowAll);
    CCScene* scene = CCScene::create();
    scene->addChild(CCLayerColor::create(kPlainBackground));
    const struct {
        const char* file;
        float x, y, scale;
    } images[] = {{"hex1.png", 60, 400, 640.0f / 750}, {"hex2.png", 160, 400, 0.51f},
                  {"hex3.png", 250, 400, 0.3f},        {"startbtn.png", 160, 280, 0.6f},
                  {"hex4.png", 80, 125, 1.7f},         {"tavroball.png", 225, 125, 2.3f}};
    for (const auto& image : images) {
        CCSprite* sprite = CCSprite::create(image.file);
        ASSERT_TRUE(sprite != NULL) << image.file;
        sprite->setPosition(ccp(image.x, image.y));
        sprite->setScale(image.scale);
        scene->addChild(sprite);
    }
    showScene(scene, 3);
}

void DemoSceneTest::drawInSoftwareAndGL(void (DemoSceneTest::*draw)(), std::vector<unsigned char>* software,
                                        bool* gl) {
    ASSERT_EQ(m_device->getRendererName(), "software");
    (this->*draw)();
    ASSERT_FALSE(HasFatalFailure());
    *software = m_pixels;

    *gl = switchToGLDevice();
    ASSERT_TRUE(m_device != NULL);
    if (*gl) {
        (this->*draw)();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(m_pixels.size(), software->size());
    }
}

void DemoSceneTest::drawDemoScene() {
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(view);
    view->setDesignResolutionSize(640, 960, kResolutionShowAll);

    CCScene* scene = CCScene::create();
    scene->addChild(CCLayerColor::create(ccc4(236, 240, 241, 255)));

    // A row of tinted, rotated, scaled squares.
    CCTexture2D* white = render_test::solidTexture(40, 40, ccc4(255, 255, 255, 255));
    const ccColor3B tints[] = {{231, 76, 60}, {46, 204, 113}, {52, 152, 219}, {241, 196, 15}, {155, 89, 182}};
    for (int i = 0; i < 5; ++i) {
        CCSprite* square = CCSprite::createWithTexture(white);
        square->setColor(tints[i]);
        square->setPosition(ccp(120 + i * 100, 760));
        square->setRotation(i * 15.0f);
        square->setScale(1.0f + i * 0.2f);
        square->setOpacity((GLubyte)(255 - i * 30));
        scene->addChild(square);
    }

    // Images from the game's resources, one flipped.
    CCSprite* button = CCSprite::create("startbtn.png");
    ASSERT_TRUE(button != NULL);
    button->setPosition(ccp(320, 480));
    scene->addChild(button);
    CCSprite* ball = CCSprite::create("tavroball.png");
    ASSERT_TRUE(ball != NULL);
    ball->setPosition(ccp(160, 300));
    ball->setScale(2);
    scene->addChild(ball);
    CCSprite* flipped = CCSprite::create("tavroball.png");
    flipped->setPosition(ccp(480, 300));
    flipped->setScale(2);
    flipped->setFlipX(true);
    flipped->setColor(ccc3(255, 120, 120));
    scene->addChild(flipped);

    // Labels.
    CCLabelTTF* title = CCLabelTTF::create("onetap render demo", "Arial", 40);
    ASSERT_TRUE(title != NULL);
    title->setColor(ccc3(44, 62, 80));
    title->setPosition(ccp(320, 900));
    scene->addChild(title);
    CCLabelBMFont* stage = CCLabelBMFont::create("12", "stagelabel.fnt");
    if (stage) {
        stage->setPosition(ccp(320, 140));
        scene->addChild(stage);
    }

    // A fountain of plain squares (no texture file): a second of emission before the shot.
    const std::string fountainPlist = path("fountain.plist");
    std::ofstream(fountainPlist)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
           "<key>maxParticles</key><integer>60</integer><key>particleLifespan</key><real>1.5</real>"
           "<key>duration</key><integer>-1</integer><key>angle</key><integer>90</integer>"
           "<key>angleVariance</key><integer>25</integer><key>speed</key><integer>260</integer>"
           "<key>gravityy</key><integer>-300</integer><key>startParticleSize</key><integer>14</integer>"
           "<key>finishParticleSize</key><integer>4</integer><key>startColorRed</key><real>0.9</real>"
           "<key>startColorGreen</key><real>0.3</real><key>startColorBlue</key><real>0.2</real>"
           "<key>startColorAlpha</key><real>1</real><key>finishColorBlue</key><real>0.8</real>"
           "<key>finishColorAlpha</key><real>0.4</real><key>blendFuncSource</key><integer>770</integer>"
           "<key>blendFuncDestination</key><integer>771</integer><key>emitterType</key><integer>0</integer>"
           "</dict></plist>";
    srand(7);
    CCParticleSystemQuad* fountain = CCParticleSystemQuad::create(fountainPlist.c_str());
    ASSERT_TRUE(fountain != NULL);
    fountain->setPosition(ccp(320, 560));
    scene->addChild(fountain);

    showScene(scene, 60);
    EXPECT_GT(fountain->getParticleCount(), 20u);
}

void DemoSceneTest::showScene(CCScene* scene, int frames) {
    CCDirector* director = CCDirector::sharedDirector();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    for (int frame = 0; frame < frames; ++frame)
        director->runOneFrame(1.0f / 60);
    ASSERT_TRUE(m_device->readPixels(m_pixels));
}

TEST_F(DemoSceneTest, DrawsTheDemoSceneToAPng) {
    drawDemoScene();
    ASSERT_FALSE(HasFatalFailure());

    const char* demoDir = getenv("ONETAP_DEMO_DIR");
    std::string out = (demoDir && *demoDir ? std::string(demoDir) : m_dir) + "/demo_scene.png";
    CCImage frame;
    ASSERT_TRUE(frame.initWithImageData(m_pixels.data(), (int)m_pixels.size(), CCImage::kFmtRawData, kFrameW,
                                        kFrameH, 8));
    ASSERT_TRUE(frame.saveToFile(out.c_str(), true));

    // Background, the first (red) square, and a dark title pixel somewhere in the title's band.
    EXPECT_RGB_NEAR(frameAt(5, 240), 236, 240, 241);
    EXPECT_RGB_NEAR(frameAt(60, 100), 231, 76, 60);
    bool titleInk = false;
    for (int x = 60; x < 260 && !titleInk; ++x) {
        for (int y = 20; y < 40 && !titleInk; ++y) {
            render_test::Pixel p = frameAt(x, y);
            titleInk = p.r < 150 && p.g < 150;
        }
    }
    EXPECT_TRUE(titleInk);
}

// The software renderer (the headless default) against the offscreen GL renderer, where there is one:
// premultiplied images, scaled and rotated sprites, labels and blended particles come out nearly the
// same. Edges of rotated shapes and of nearest-sampled rotated images account for what differs.
TEST_F(DemoSceneTest, SoftwareAndGLDrawTheDemoSceneAlike) {
    std::vector<unsigned char> software;
    bool gl = false;
    drawInSoftwareAndGL(&DemoSceneTest::drawDemoScene, &software, &gl);
    ASSERT_FALSE(HasFatalFailure());
    if (!gl)
        GTEST_SKIP() << "no GL renderer here";

    const size_t differing = differingPixels(software, m_pixels, 8), pixels = software.size() / 4;
    const double share = (double)differing / (double)pixels;
    std::printf("demo scene: %.2f %% of pixels differ by more than 8 levels\n", share * 100);
    EXPECT_LT(share, 0.02);
}

// Images drawn smaller than their texels (the hexagon puzzle's tiles, its 750-wide design drawn 640
// wide) or larger: the software renderer filters their texels as GL does, so their edges come out
// alike rather than stair-stepped.
TEST_F(DemoSceneTest, SoftwareAndGLFilterScaledImagesAlike) {
    std::vector<unsigned char> software;
    bool gl = false;
    drawInSoftwareAndGL(&DemoSceneTest::drawScaledImages, &software, &gl);
    ASSERT_FALSE(HasFatalFailure());
    if (!gl)
        GTEST_SKIP() << "no GL renderer here";

    // Against the pixels the images cover; 15 levels is about 6 %.
    const std::vector<unsigned char> background =
        render_test::fillPixels(kFrameW, kFrameH, [](int, int) { return kPlainBackground; });
    const size_t covered = differingPixels(m_pixels, background, 2);
    const size_t differing = differingPixels(software, m_pixels, 15);
    ASSERT_GT(covered, 10000u);
    const double share = (double)differing / (double)covered;
    std::printf("scaled images: %.2f %% of their pixels differ by more than 15 levels\n", share * 100);
    EXPECT_LT(share, 0.01);
}
