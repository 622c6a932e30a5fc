/*
 * Provides test doubles and a fixture for the photo tests. TestPhotoLayer receives a picked photo
 * either directly or, for the face-age game, under a tagged holder node. CountingFaceClient
 * records each detection and returns a preset reply. The free helpers make one-colour images and
 * PNG files and read them back. PhotoFixture installs the client on top of the scripted-ads
 * fixture and clears the global face flags. Its TearDown waits for the pick and analysis workers
 * before restoring the game id, so no worker writes shared state after the reset.
 */
#include "tests/platform/PhotoTestSupport.h"

#include <fstream>
#include <iterator>

#include "platform/MainThreadQueue.h"
#include "shell/FaceResults.h"
#include "shell/GameStart.h"

USING_NS_CC;

namespace onetap_test {

// The layer is autoreleased, so it lives only once a scene adds it as a child. The holder exists
// only when withHolder is set, and photo() finds it by its tag.
TestPhotoLayer* TestPhotoLayer::create(int gameId, bool withHolder) {
    TestPhotoLayer* layer = new TestPhotoLayer();
    layer->init();
    layer->autorelease();
    layer->m_gameId = gameId;
    if (withHolder)
        layer->addChild(CCNode::create(), 0, kFaceAgePhotoHolderTag);
    return layer;
}

// Any earlier photo is detached and cleaned up first, so the layer never holds two. m_photo stays
// valid only because the layer keeps it as a child.
void TestPhotoLayer::setPickedPhoto(CCSprite* photo) {
    if (m_photo)
        m_photo->removeFromParentAndCleanup(true);
    m_photo = photo;
    addChild(photo, 3);
}

CCSprite* TestPhotoLayer::photo() {
    // The holder is consulted only for the face-age game id; without a holder the directly set
    // photo is returned. If the holder's tagged child is missing or is not a sprite, the result is
    // NULL.
    CCNode* holder = m_gameId == kFaceAgeGameId ? getChildByTag(kFaceAgePhotoHolderTag) : NULL;
    if (holder)
        return dynamic_cast<CCSprite*>(holder->getChildByTag(kPickedPhotoTag));
    return m_photo;
}

FaceDetectReply CountingFaceClient::detect(const std::string& jpeg) {
    ++calls;
    // Detection may run on a worker, hence the atomics; this flag latches true once any call lands
    // on the main thread.
    if (MainThreadQueue::isMainThread())
        calledOnMainThread = true;
    lastJpeg = jpeg;
    return reply;
}

PhotoImage solidPhoto(int width, int height, unsigned char red, unsigned char green, unsigned char blue) {
    PhotoImage image;
    image.width = width;
    image.height = height;
    // The size is computed in size_t before multiplying, at 4 bytes per RGBA pixel; for example,
    // 50x40 gives 8000 bytes.
    image.rgba.resize(size_t(width) * height * 4);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = red;
        image.rgba[i + 1] = green;
        image.rgba[i + 2] = blue;
        image.rgba[i + 3] = 255;
    }
    return image;
}

std::string writePng(const std::string& path, const PhotoImage& image) {
    std::vector<unsigned char> pixels(image.rgba.begin(), image.rgba.end());
    CCImage encoded;
    // The raw format with width and height expects exactly width*height*4 RGBA bytes. Passing
    // false to saveToFile keeps the alpha channel, and returning the path lets calls nest inside
    // fileBytes.
    encoded.initWithImageData(pixels.data(), static_cast<int>(pixels.size()), CCImage::kFmtRawData,
                              image.width, image.height);
    encoded.saveToFile(path.c_str(), false);
    return path;
}

std::string fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses keep this from parsing as a function declaration. A file that failed
    // to open yields no characters, so the result is empty.
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void PhotoFixture::SetUp() {
    ScriptedAdsFixture::SetUp();
    // The empty scripts leave every ad load at its default ready outcome.
    launchAds({}, {});
    m_client = std::make_shared<CountingFaceClient>();
    PlatformServices::instance().setFaceClient(m_client);
    // The game id is saved before any test changes it; TearDown puts it back.
    m_savedGameId = g_currentGameId;
    g_faceResults.clear();
    g_faceResultReady = g_faceDetectFailed = g_photoPickerFailed = 0;
}

void PhotoFixture::TearDown() {
    // Both waits come before the globals are reset, since a late worker could otherwise set a flag
    // after the reset.
    controller()->waitForPickedPhotos();
    controller()->waitForFaceAnalyses();
    g_currentGameId = m_savedGameId;
    g_faceResults.clear();
    g_faceResultReady = g_faceDetectFailed = g_photoPickerFailed = 0;
    ScriptedAdsFixture::TearDown();
}

void PhotoFixture::handOver(const PickedPhoto& photo) {
    controller()->imagePickerDidFinishPicking(photo);
    // The worker's placing is posted to the main-thread queue, so it runs only when the queue is
    // drained.
    controller()->waitForPickedPhotos();
    MainThreadQueue::instance().drain();
}

void PhotoFixture::showScene(CCScene* scene) {
    // replaceScene needs a running scene, so the first scene is started with runWithScene instead;
    // the single frame lets the new scene take over.
    if (director()->getRunningScene())
        director()->replaceScene(scene);
    else
        director()->runWithScene(scene);
    stepFrames(1);
}

void PhotoFixture::showGameLayer(int layerGameId, int currentGameId, bool withHolder) {
    CCScene* scene = CCScene::create();
    m_layer = TestPhotoLayer::create(layerGameId, withHolder);
    scene->addChild(m_layer, 0, kPickedPhotoLayerTag);
    showScene(scene);
    // A negative value, which is the default -1, means the layer's own game id.
    g_currentGameId = currentGameId >= 0 ? currentGameId : layerGameId;
}

} // namespace onetap_test
