// Render textures: drawing into them 1 point = 1 pixel, drawing them, and saving an RGB PNG of the
// design rectangle into the documents folder.
#include "RenderTestSupport.h"

#include <SDL_image.h>

#include "base/CCFileUtils.h"
#include "base/CCPointExtension.h"
#include "nodes/CCDirector.h"
#include "nodes/CCScene.h"
#include "render/CCRenderTexture.h"
#include "render/CCSprite.h"

USING_NS_CC;

class CCRenderTextureTest : public render_test::RenderTest {};

TEST_F(CCRenderTextureTest, CapturesTheWholeDesignRectangleAndSavesAnUprightRgbPng) {
    // NoBorder crops the design rectangle on screen; the capture still holds all of it.
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    CCDirector::sharedDirector()->setOpenGLView(view);
    view->setDesignResolutionSize(160, 480, kResolutionNoBorder); // frame 320 x 480: scale 2, crops y
    m_device->setViewport(view->getViewPortRect().origin.x, view->getViewPortRect().origin.y,
                          view->getScaleX(), view->getScaleY());
    CCSize design = CCDirector::sharedDirector()->getWinSize();
    ASSERT_FLOAT_EQ(160, design.width);

    CCScene* scene = CCScene::create();
    CCSprite* top = CCSprite::createWithTexture(render_test::solidTexture(10, 10, ccc4(255, 0, 0, 255)));
    top->setAnchorPoint(ccp(0, 1));
    top->setPosition(ccp(0, design.height)); // top-left corner: cropped on screen
    scene->addChild(top);
    CCSprite* bottom = CCSprite::createWithTexture(render_test::solidTexture(10, 10, ccc4(0, 0, 255, 128)));
    bottom->setAnchorPoint(ccp(1, 0));
    bottom->setPosition(ccp(design.width, 0)); // bottom-right corner, half transparent
    scene->addChild(bottom);

    CCRenderTexture* capture = CCRenderTexture::create((int)design.width, (int)design.height);
    ASSERT_TRUE(capture != NULL);
    m_device->beginFrame(ccc4(0, 0, 0, 255));
    capture->beginWithClear(1, 1, 1, 1);
    scene->visit();
    capture->end();
    m_device->endFrame();
    ASSERT_TRUE(capture->saveToFile("capture.png", kCCImageFormatPNG));

    std::string saved = CCFileUtils::sharedFileUtils()->getWritablePath() + "capture.png";
    EXPECT_EQ(m_dir + "/Documents/capture.png", saved);
    SDL_Surface* raw = IMG_Load(saved.c_str());
    ASSERT_TRUE(raw != NULL);
    EXPECT_FALSE(SDL_ISPIXELFORMAT_ALPHA(raw->format->format)); // RGB, no alpha
    SDL_FreeSurface(raw);

    CCImage image;
    ASSERT_TRUE(image.initWithImageFile(saved.c_str()));
    EXPECT_EQ(160, image.getWidth());
    EXPECT_EQ(480, image.getHeight());
    auto pixel = [&](int x, int y) { // y down, as in the file
        const unsigned char* p = image.getData() + ((size_t)y * image.getWidth() + x) * 4;
        render_test::Pixel result = {p[0], p[1], p[2], p[3]};
        return result;
    };
    EXPECT_RGB_NEAR(pixel(2, 2), 255, 0, 0);         // top-left: upright
    EXPECT_RGB_NEAR(pixel(157, 477), 127, 127, 255); // half blue over white
    EXPECT_RGB_NEAR(pixel(80, 240), 255, 255, 255);  // the clear colour
}

TEST_F(CCRenderTextureTest, BeginKeepsEarlierDrawingAndTheSpriteShowsIt) {
    CCRenderTexture* canvas = CCRenderTexture::create(40, 40);
    ASSERT_TRUE(canvas != NULL);
    CCSprite* dot = CCSprite::createWithTexture(render_test::solidTexture(10, 10, ccc4(0, 255, 0, 255)));
    dot->setPosition(ccp(5, 5));
    canvas->begin();
    dot->visit();
    canvas->end();
    dot->setPosition(ccp(35, 35));
    canvas->begin(); // no clear: the first dot stays
    dot->visit();
    canvas->end();

    canvas->setPosition(ccp(100, 100)); // the sprite is centred on the node
    renderFrame(canvas);
    EXPECT_RGB_NEAR(at(85, 85), 0, 255, 0);
    EXPECT_RGB_NEAR(at(115, 115), 0, 255, 0);
    EXPECT_RGB_NEAR(at(100, 100), 0, 0, 0); // transparent middle

    // Drawing into the texture left the screen's mapping alone.
    CCSprite* after = CCSprite::createWithTexture(render_test::solidTexture(4, 4, ccc4(255, 0, 0, 255)));
    after->setPosition(ccp(200, 300));
    renderFrame(after);
    EXPECT_RGB_NEAR(at(200, 300), 255, 0, 0);
}

TEST_F(CCRenderTextureTest, BadSizesAndFormatsAreRefused) {
    EXPECT_TRUE(CCRenderTexture::create(0, 10) == NULL);
    EXPECT_TRUE(CCRenderTexture::create(10, -1) == NULL);
    CCRenderTexture* canvas = CCRenderTexture::create(8, 8);
    EXPECT_FALSE(canvas->saveToFile("x.png", (tCCImageFormat)7));
    EXPECT_FALSE(canvas->saveToFile("x.bmp", kCCImageFormatPNG)); // the type follows the extension
    EXPECT_TRUE(canvas->saveToFile("x.jpg", kCCImageFormatPNG));
}
